/*
 * Builds the paths of the game's resources and reads, writes and deletes the one saved game file.
 * SetDataFolderPath must come first for the saved game: until then folder_ is empty, saving fails,
 * loading finds nothing and deleting does nothing. Standard exceptions from the folder's
 * operations are caught here and become a return value or a log line.
 */
#include "progress/FileSystem.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "progress/SavedGame.h"

namespace tw {

// The path and the folder are set together, so whenever folder_ holds a value playerPath is the
// full path inside it.
void FileSystem::SetDataFolderPath(const std::string& dataFolderPath) {
  playerPath = dataFolderPath + "/Gamefile.json";
  folder_.emplace(dataFolderPath);
}

std::string FileSystem::ReadGameFile() const { return StripJson(gamePath); }

std::string FileSystem::GetCurrentCategoryJsonFile(const std::string& name) {
  currentCategoryFilePath = "Categories/" + name + "/Json/" + name;
  return StripJson(currentCategoryFilePath);
}

std::optional<std::string> FileSystem::ReadFromFile(int levelNumber, const std::string& categoryName,
                                                    const Resources& resources) {
  // For level 7 of category "X" this is "Categories/X/Levels/level_7"; it is recorded even when no
  // such resource is found.
  currentLevelFilePath = "Categories/" + categoryName + "/Levels/level_" + std::to_string(levelNumber);
  return resources.LoadText(StripJson(currentLevelFilePath));
}

bool FileSystem::SaveData(const std::string& text) const {
  if (!folder_) {
    LogLine("FileSystem", "no data folder: the game in progress is not saved");
    return false;
  }
  try {
    folder_->WriteAllText(playerPath, text);
    return true;
  } catch (const std::exception& e) {
    LogLine("FileSystem", std::string("the game in progress is not saved: ") + e.what());
    return false;
  }
}

std::optional<std::string> FileSystem::LoadData(std::string* problem) const {
  auto fail = [problem](const std::string& why) -> std::optional<std::string> {
    if (problem) *problem = why;
    return std::nullopt;
  };
  // Passing this check also means folder_ holds a value, which the read below relies on.
  if (!CheckFile()) return fail("there is no saved game");
  std::error_code ec;
  // The error code form does not throw for a file that vanished after the check; the failure
  // becomes a reason instead. The size is tested before any of the text is read into memory.
  const auto size = std::filesystem::file_size(playerPath, ec);
  if (ec) return fail("the saved game cannot be read: " + ec.message());
  // Read whole, a file this large could only be something else put in its place.
  if (size > kSavedGameMaxBytes) return fail("the saved game is " + std::to_string(size) + " bytes, too large");
  try {
    return folder_->ReadAllText(playerPath);
  } catch (const std::exception& e) {
    return fail(e.what());
  }
}

// Without a data folder the answer is false, and the folder is not touched.
bool FileSystem::CheckFile() const { return folder_ && folder_->Exists(playerPath); }

void FileSystem::DeleteFile() const {
  if (!folder_) return;
  try {
    folder_->Delete(playerPath);
  } catch (const std::exception& e) {
    LogLine("FileSystem", e.what());
  }
}

}  // namespace tw
