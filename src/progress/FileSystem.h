#pragma once
// The resource and file paths of the catalog, the category files, the level layouts and the saved game, with
// the paths built last, and the saved game file's operations. A value held by the data controller, so each
// game world has its own.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/DataFolder.h"

namespace tw {

class BackgroundWriter;
class Resources;

class FileSystem {
 public:
  std::string gamePath = "Gamedata/GameData";
  std::string currentCategoryFilePath;  // category resource path built last
  std::string currentLevelFilePath;     // layout path built last
  std::string playerPath = "Gamefile.json";  // "<data folder>/Gamefile.json"

  // Sets playerPath from the data folder path; the saved game file lives there from now on.
  void SetDataFolderPath(const std::string& dataFolderPath);

  // The catalog resource path.
  std::string ReadGameFile() const;
  // "Categories/<name>/Json/<name>"; stored in currentCategoryFilePath.
  std::string GetCurrentCategoryJsonFile(const std::string& name);
  // The layout text of a level, nothing when it does not exist; records the path.
  std::optional<std::string> ReadFromFile(int levelNumber, const std::string& categoryName,
                                                 const Resources& resources);

  // ---- the saved game file (playerPath) ----
  // Replaces the whole file with the text in one atomic write, on the writer's thread (the frame that saves
  // does not wait for the disk): a crash leaves the old file or the new one, never a mix. False, with one log
  // line, without a data folder; a write that fails logs one line. Reads and checks wait for writes asked
  // for before them.
  bool SaveData(const std::string& text) const;
  // The same, with the text made on the writer's thread (makeText must read nothing the game changes).
  bool SaveData(std::function<std::string()> makeText) const;
  // Waits until every write and deletion asked for so far has reached the disk.
  void Flush() const;
  // The file's whole text; nothing (with the reason) when it is missing, unreadable or far too large.
  std::optional<std::string> LoadData(std::string* problem = nullptr) const;
  bool CheckFile() const;
  void DeleteFile() const;

 private:
  std::optional<DataFolder> folder_;  // none until the data folder is known
  std::shared_ptr<BackgroundWriter> writer_;  // shared by copies, so that every copy sees one order of writes
};

}  // namespace tw
