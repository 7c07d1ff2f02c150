#include "progress/FileSystem.h"

#include "platform/Resources.h"

namespace tw {

void FileSystem::SetDataFolderPath(const std::string& dataFolderPath) {
  playerPath = dataFolderPath + "/Gamefile.json";
}

std::string FileSystem::ReadGameFile() const { return StripJson(gamePath); }

std::string FileSystem::GetCurrentCategoryJsonFile(const std::string& name) {
  currentCategoryFilePath = "Categories/" + name + "/Json/" + name;
  return StripJson(currentCategoryFilePath);
}

std::optional<std::string> FileSystem::ReadFromFile(int levelNumber, const std::string& categoryName,
                                                    const Resources& resources) {
  currentLevelFilePath = "Categories/" + categoryName + "/Levels/level_" + std::to_string(levelNumber);
  return resources.LoadText(StripJson(currentLevelFilePath));
}

}  // namespace tw
