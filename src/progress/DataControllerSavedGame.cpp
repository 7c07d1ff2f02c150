// The data controller's side of the saved game in progress: the file's records in and out.
#include "platform/Log.h"
#include "progress/DataController.h"
#include "progress/SavedGame.h"

namespace tw {
namespace {

// Drops the reason for a failure; LoadSavedData is the way to get it. The four part loaders below
// each parse the whole text again through this.
std::optional<SavedData> Read(const std::string& text) {
  std::string problem;
  return ReadSavedGame(text, problem);
}

}  // namespace

void DataController::SaveCurrentData(const std::vector<SavedtileData>& removed,
                                     const std::vector<SavedtileData>& board, float totalTime, float currentTime,
                                     float fillamount0, float fillamount1, float fillamount2,
                                     const std::optional<SavedLevel>& level) {
  SavedData saved(removed, board);
  saved.totalTime = totalTime;
  saved.currentTime = currentTime;
  saved.fillamount1 = fillamount0;
  saved.fillamount2 = fillamount1;
  saved.fillamount3 = fillamount2;
  saved.level = level;
  // The text is made on the writer's thread, from this copy: the frame only hands the records over.
  fileSystem.SaveData([saved = std::move(saved)] { return SavedGameText(saved); });
}

std::vector<SavedtileData> DataController::LoadCurrentRemovedTilesData(const std::string& text) const {
  std::optional<SavedData> saved = Read(text);
  // The parsed record is local and not const, so its list can be moved out instead of copied.
  return saved ? std::move(saved->removedtilesData) : std::vector<SavedtileData>{};
}

std::vector<SavedtileData> DataController::LoadCurrentEnabledTilesData(const std::string& text) const {
  std::optional<SavedData> saved = Read(text);
  return saved ? std::move(saved->enabledtilesData) : std::vector<SavedtileData>{};
}

float DataController::LoadCurrentTime(const std::string& text) const {
  const std::optional<SavedData> saved = Read(text);
  return saved ? saved->currentTime : 0.0f;
}

std::vector<float> DataController::LoadFillamounts(const std::string& text) const {
  const std::optional<SavedData> saved = Read(text);
  // An unreadable text gives an empty vector, not three zeros, so check the size before indexing.
  if (!saved) return {};
  return {saved->fillamount1, saved->fillamount2, saved->fillamount3};
}

void DataController::WriteGame(const SavedData& saved) {
  SaveCurrentData(saved.removedtilesData, saved.enabledtilesData, saved.totalTime, saved.currentTime, saved.fillamount1,
                  saved.fillamount2, saved.fillamount3, saved.level);
}

void DataController::DeleteGame() { fileSystem.DeleteFile(); }

std::optional<SavedData> DataController::LoadSavedData(std::string& problem) const {
  const std::optional<std::string> text = fileSystem.LoadData(&problem);
  if (!text) return std::nullopt;
  return ReadSavedGame(*text, problem);
}

std::optional<SavedLevel> DataController::SelectSavedLevel() {
  std::string problem;
  const std::optional<SavedData> saved = LoadSavedData(problem);
  // An unreadable file, an older one without its level, or a level the catalog no longer has: the selection
  // stays, and the level load finds out whether the file fits it (and says so once).
  if (!saved || !saved->level) return std::nullopt;
  const SavedLevel& level = *saved->level;
  // Returned before the catalog check and without touching the stored selection.
  if (level.isDaily) return level;
  if (!HasLevel(level.categoryName, level.levelIndex)) return std::nullopt;
  // Each save writes the preferences store, so a value that already matches is left alone.
  if (selectedCategoryName != level.categoryName) SaveCategoryData(level.categoryName);
  if (selectedLevel != level.levelIndex) SaveLevelData(level.levelIndex);
  // Nothing is returned after a successful selection too: a result means a daily challenge to
  // re-enter, not success.
  return std::nullopt;
}

bool DataController::HasLevel(const std::string& categoryName, int levelNumber) const {
  return UnknownLevel(categoryName, levelNumber).empty();
}

std::string DataController::UnknownLevel(const std::string& categoryName, int levelNumber) const {
  for (const CategoryData& c : LoadCategoryData()) {
    if (c.name != categoryName) continue;
    const int levels = c.stars / 3;
    if (levelNumber >= 1 && levelNumber <= levels) return "";
    return QuotedForLog(categoryName) + (levels > 0 ? " has levels 1 to " + std::to_string(levels) : " has no levels") +
           ", not " + std::to_string(levelNumber);
  }
  return "no category " + QuotedForLog(categoryName) + " in the catalog";
}

}  // namespace tw
