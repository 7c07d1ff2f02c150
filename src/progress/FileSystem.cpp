/*
 * Builds resource paths for the catalog, categories and levels, and runs the saved game file
 * through a background writer. SetDataFolderPath has to come first for the saved game: until then
 * saves are refused, deletions do nothing and loads find no file. Saves and deletions go to one
 * writer, and reads flush it first, so they see the result of what was asked before them.
 */
#include "progress/FileSystem.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "platform/BackgroundWriter.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "progress/SavedGame.h"

namespace tw {

// The folder is made before the writer, which is constructed from it. Write failures surface only
// in this handler, long after SaveData has returned.
void FileSystem::SetDataFolderPath(const std::string& dataFolderPath) {
  playerPath = dataFolderPath + "/Gamefile.json";
  folder_.emplace(dataFolderPath);
  writer_ = std::make_shared<BackgroundWriter>(*folder_, [](const std::string&, const std::string& why) {
    LogError("FileSystem", "the game in progress is not saved: " + why);
  });
}

std::string FileSystem::ReadGameFile() const { return StripJson(gamePath); }

std::string FileSystem::GetCurrentCategoryJsonFile(const std::string& name) {
  currentCategoryFilePath = "Categories/" + name + "/Json/" + name;
  return StripJson(currentCategoryFilePath);
}

// The path is recorded before loading, so it names the layout tried even when there is none. Level
// 12 of "Fruit" gives "Categories/Fruit/Levels/level_12".
std::optional<std::string> FileSystem::ReadFromFile(int levelNumber, const std::string& categoryName,
                                                    const Resources& resources) {
  currentLevelFilePath = "Categories/" + categoryName + "/Levels/level_" + std::to_string(levelNumber);
  return resources.LoadText(StripJson(currentLevelFilePath));
}

bool FileSystem::SaveData(const std::string& text) const {
  // Captured by value, since the caller's string may be gone when the writer runs this.
  return SaveData([text] { return text; });
}

// True means the write was handed over, not that it succeeded.
bool FileSystem::SaveData(std::function<std::string()> makeText) const {
  if (!folder_ || !writer_) {
    LogError("FileSystem", "no data folder: the game in progress is not saved");
    return false;
  }
  writer_->Write(playerPath, std::move(makeText));
  return true;
}

void FileSystem::Flush() const {
  if (writer_) writer_->Flush();
}

std::optional<std::string> FileSystem::LoadData(std::string* problem) const {
  auto fail = [problem](const std::string& why) -> std::optional<std::string> {
    if (problem) *problem = why;
    return std::nullopt;
  };
  if (!CheckFile()) return fail("there is no saved game");  // waits for a write under way
  // The error code form reports a failure here without throwing, outside the try below.
  std::error_code ec;
  const auto size = std::filesystem::file_size(playerPath, ec);
  if (ec) return fail("the saved game cannot be read: " + ec.message());
  // Read whole, a file this large could only be something else put in its place.
  if (size > kSavedGameMaxBytes) return fail("the saved game is " + std::to_string(size) + " bytes, too large");
  try {
    // CheckFile returned true, so folder_ is set.
    return folder_->ReadAllText(playerPath);
  } catch (const std::exception& e) {
    return fail(e.what());
  }
}

bool FileSystem::CheckFile() const {
  Flush();
  return folder_ && folder_->Exists(playerPath);
}

void FileSystem::DeleteFile() const {
  // Goes through the writer too, so a save still under way cannot bring the file back afterwards.
  if (writer_) writer_->Delete(playerPath);
}

}  // namespace tw
