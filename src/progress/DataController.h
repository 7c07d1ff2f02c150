#pragma once
// The single access point for the catalog, the selection and the level layouts.
#include <optional>
#include <string>
#include <vector>

#include "platform/SceneObject.h"

namespace tw {

class Preferences;
class Resources;

struct TileData {
  int gridtype = 0, xpos = 0, ypos = 0;
};
struct LayerData {
  std::vector<TileData> tilesData;
};
struct Data {
  std::vector<LayerData> data;
};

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

// Reads a layout text: at most maxLayers layers, bad records skipped. Fills problem with what was wrong
// (empty when the text was clean). Never throws.
Data ParseLayout(const std::string& text, int maxLayers, std::string* problem = nullptr,
                 int* layerCount = nullptr);

class DataController : public SceneObject {
 public:
  DataController(Preferences* prefs, const Resources* resources, std::string name = "DataController");
  ~DataController() override;

  // The first controller created; later ones leave it unchanged.
  static DataController* instance;

  std::string selectedCategoryName;
  int selectedLevel = 0;
  std::vector<LayerData> layersData;

  // The selection from the preferences store.
  void OnEnable() override;

  // ---- layouts ----
  int GetNumberOfLayers(int levelNumber, const std::string& categoryName) const;
  std::vector<TileData> LoadDatatiles(const std::optional<std::string>& layoutText, int layerIndex) const;
  std::vector<TileData> LoadDatatiles(int layerIndex, int levelNumber, const std::string& categoryName) const;
  void LoadGameData(int levelNumber, const std::string& categoryName);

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
