#pragma once
// The single access point for the catalog, the selection and the level layouts.
#include <optional>
#include <string>
#include <vector>

#include "board/LevelSource.h"
#include "board/rules/LayoutText.h"
#include "platform/SceneObject.h"
#include "progress/FileSystem.h"

namespace tw {

class Preferences;
class Resources;

struct CategoryData {
  std::string name;
  int stars = 0;
  std::string symbolImage;
};
struct LevelData {
  int stars = 0;
  std::string symbolImage;
  std::string dataPath;
};

// The entries of the catalog's "Categories" and of a category file's "Levels" from their text, in file order;
// malformed entries are skipped. where names the file in the log line that reports a refused text or
// skipped entries.
std::vector<CategoryData> ReadCategoryEntries(const std::string& text, const std::string& where);
std::vector<LevelData> ReadLevelEntries(const std::string& text, const std::string& where);

class DataController : public SceneObject, public LevelSource {
 public:
  DataController(Preferences* prefs, const Resources* resources, std::string name = "DataController");
  ~DataController() override;

  // The first controller created; later ones leave it unchanged.
  static DataController* instance;

  std::string selectedCategoryName;
  int selectedLevel = 0;
  std::vector<LayerData> layersData;
  // The content paths, and the ones built last. Mutable: building a path records it, also in a read.
  mutable FileSystem fileSystem;

  // The selection from the preferences store. A stored selection that the catalog does not have (a category
  // it does not list, a level beyond the category's count) falls back to level 1 of the first category, with
  // one log line; nothing stored leaves no selection.
  void OnEnable() override;

  // ---- layouts ----
  int GetNumberOfLayers(int levelNumber, const std::string& categoryName) const override;
  std::vector<TileData> LoadDatatiles(const std::optional<std::string>& layoutText, int layerIndex) const;
  std::vector<TileData> LoadDatatiles(int layerIndex, int levelNumber, const std::string& categoryName) const;
  void LoadGameData(int levelNumber, const std::string& categoryName) override;

  // What the board reads.
  const std::string& SelectedCategory() const override { return selectedCategoryName; }
  int SelectedLevel() const override { return selectedLevel; }
  const std::vector<LayerData>& LoadedLayers() const override { return layersData; }

  // ---- catalog and selection ----
  std::vector<CategoryData> LoadCategoryData() const;
  std::vector<LevelData> LoadLevelData() const;
  void SaveCategoryData(const std::string& categoryName);
  void SaveLevelData(int levelNumber);
  bool IsThereSavedData() const;

 private:
  Preferences* prefs_;
  const Resources* resources_;
};

}  // namespace tw
