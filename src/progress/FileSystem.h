#pragma once
// Class-wide resource and file paths of the catalog, the category files, the level layouts and the saved
// game.
#include <optional>
#include <string>

namespace tw {

class Resources;

class FileSystem {
 public:
  static std::string gamePath;                 // "Gamedata/GameData"
  static std::string currentCategoryFilePath;  // category resource path built last
  static std::string currentLevelFilePath;     // layout path built last
  static std::string playerPath;               // "<data folder>/Gamefile.json"

  // Sets playerPath from the data folder path.
  static void SetDataFolderPath(const std::string& dataFolderPath);

  // The catalog resource path.
  static std::string ReadGameFile();
  // "Categories/<name>/Json/<name>"; stored in currentCategoryFilePath.
  static std::string GetCurrentCategoryJsonFile(const std::string& name);
  // The layout text of a level, nothing when it does not exist; records the path.
  static std::optional<std::string> ReadFromFile(int levelNumber, const std::string& categoryName,
                                                 const Resources& resources);
};

}  // namespace tw
