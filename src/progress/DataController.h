#pragma once
// The single access point for the catalog, the selection and the level layouts.
#include <optional>
#include <string>
#include <vector>

#include "board/LevelSource.h"
#include "board/SavedGameData.h"
#include "board/SavedGameStore.h"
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

class DataController : public SceneObject, public LevelSource, public SavedGameStore {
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

  // ---- the saved game in progress (DataControllerSavedGame.cpp) ----
  // Writes the records (copied; fills of bars 0, 1 and 2) and the level they belong to, replacing the file.
  void SaveCurrentData(const std::vector<SavedtileData>& removed, const std::vector<SavedtileData>& board,
                       float totalTime, float currentTime, float fillamount0, float fillamount1, float fillamount2,
                       const std::optional<SavedLevel>& level);
  // The parts of a saved game's text, empty (or 0) when the text cannot be read.
  std::vector<SavedtileData> LoadCurrentRemovedTilesData(const std::string& text) const;
  std::vector<SavedtileData> LoadCurrentEnabledTilesData(const std::string& text) const;
  float LoadCurrentTime(const std::string& text) const;
  std::vector<float> LoadFillamounts(const std::string& text) const;
  // The whole saved game from the file; nothing, with the reason, when it is missing or cannot be read.
  std::optional<SavedData> LoadSavedData(std::string& problem) const;
  // The same file as the board keeps it.
  void WriteGame(const SavedData& saved) override;
  std::optional<SavedData> ReadGame(std::string& problem) const override { return LoadSavedData(problem); }
  void DeleteGame() override;
  // The continue button: a saved regular level that the catalog has becomes the stored selection, so the
  // game page builds the level the file describes. A daily challenge's save is returned for the caller to
  // re-enter; anything else leaves the selection as it is.
  std::optional<SavedLevel> SelectSavedLevel();
  // Whether the catalog has this level.
  bool HasLevel(const std::string& categoryName, int levelNumber) const;
  // What the catalog lacks for this level, in words ("no category \"Nope\" in the catalog", "\"Welcome\" has
  // levels 1 to 25, not 99"); empty when it has the level.
  std::string UnknownLevel(const std::string& categoryName, int levelNumber) const;

 private:
  Preferences* prefs_;
  const Resources* resources_;
};

}  // namespace tw
