#pragma once
// The resource and file paths of the catalog, the category files, the level layouts and the saved game, with
// the paths built last. A value held by the data controller, so each game world has its own.
#include <optional>
#include <string>

namespace tw {

class Resources;

class FileSystem {
 public:
  std::string gamePath = "Gamedata/GameData";
  std::string currentCategoryFilePath;  // category resource path built last
  std::string currentLevelFilePath;     // layout path built last
  std::string playerPath = "Gamefile.json";  // "<data folder>/Gamefile.json"

  // Sets playerPath from the data folder path.
  void SetDataFolderPath(const std::string& dataFolderPath);

  // The catalog resource path.
  std::string ReadGameFile() const;
  // "Categories/<name>/Json/<name>"; stored in currentCategoryFilePath.
  std::string GetCurrentCategoryJsonFile(const std::string& name);
  // The layout text of a level, nothing when it does not exist; records the path.
  std::optional<std::string> ReadFromFile(int levelNumber, const std::string& categoryName,
                                                 const Resources& resources);
};

}  // namespace tw
