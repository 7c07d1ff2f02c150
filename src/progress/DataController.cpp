#include "progress/DataController.h"

#include <nlohmann/json.hpp>

#include "board/rules/LayoutChecks.h"
#include "board/rules/LayoutText.h"
#include "board/rules/TileCoord.h"
#include "platform/base/JsonLimits.h"
#include "platform/base/JsonText.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Resources.h"

namespace tw {
namespace {

// A field of a JSON object in its text or whole-number form; nothing when missing or of another form.
std::optional<std::string> TextField(const nlohmann::json& e, const char* key) {
  if (!e.is_object()) return std::nullopt;
  const auto m = e.find(key);
  return m != e.end() ? JsonTextForm(*m) : std::nullopt;
}
std::optional<int> IntField(const nlohmann::json& e, const char* key) {
  if (!e.is_object()) return std::nullopt;
  const auto m = e.find(key);
  return m != e.end() ? JsonInt32(*m) : std::nullopt;
}

// The entries of the array under key in a JSON text, each read by parse; where names the file in the log. A
// malformed text gives no entries, and entries parse rejects are skipped and counted.
template <class T, class Parse>
std::vector<T> ReadEntries(const std::string& text, const std::string& where, const std::string& key,
                           Parse parse) {
  std::vector<T> out;
  std::string problem;
  const nlohmann::json doc = ParseBoundedJson(text, kJsonMaxDepth, kJsonMaxCatalogBytes, &problem);
  if (doc.is_discarded()) {
    LogError("DataController", where + " is refused: " + problem);
    return out;
  }
  const auto list = doc.is_object() ? doc.find(key) : doc.end();
  if (!doc.is_object() || list == doc.end() || !list->is_array()) {
    LogError("DataController", where + " has no \"" + key + "\" array");
    return out;
  }
  if (list->empty()) {
    // Readable, and nothing to play: as worth a line as a file that cannot be read.
    LogError("DataController", where + " lists nothing: its \"" + key + "\" array is empty");
    return out;
  }
  int bad = 0;
  for (const nlohmann::json& e : *list) {
    if (std::optional<T> entry = parse(e)) {
      out.push_back(std::move(*entry));
    } else {
      ++bad;
    }
  }
  if (bad > 0) LogWarning("DataController", where + ": " + std::to_string(bad) + " malformed entries skipped");
  return out;
}

std::optional<std::string> LoadOrLog(const Resources& resources, const std::string& path, const std::string& where) {
  std::optional<std::string> text = resources.LoadText(path);
  if (!text) LogError("DataController", where + " is missing");
  return text;
}

// At most this many structural problems are spelled out in a layout's summary line.
constexpr size_t kProblemsShown = 3;

// The structural faults of a layout as read: the checks of the content tools, plus a count that pairs cannot
// clear. Beyond the slot count the pairwise checks would only be slow: that count alone is the fault.
std::vector<std::string> StructuralProblems(const std::vector<LayerData>& layers) {
  std::vector<TileCoord> tiles;
  for (size_t layer = 0; layer < layers.size(); ++layer)
    for (const TileData& t : layers[layer].tilesData)
      tiles.push_back(TileCoord{static_cast<int>(layer), t.gridtype, t.xpos, t.ypos});
  if (tiles.size() > static_cast<size_t>(kSlots))
    return {std::to_string(tiles.size()) + " tiles, more than the board's " + std::to_string(kSlots) + " slots"};
  std::vector<std::string> problems = LayoutProblems(tiles);
  if (tiles.size() % 2 != 0) problems.push_back("an odd number of tiles (" + std::to_string(tiles.size()) + ")");
  return problems;
}

}  // namespace

std::vector<CategoryData> ReadCategoryEntries(const std::string& text, const std::string& where) {
  return ReadEntries<CategoryData>(text, where, "Categories", [](const nlohmann::json& e) -> std::optional<CategoryData> {
    const auto name = TextField(e, "name");
    const auto stars = IntField(e, "stars");
    const auto symbol = TextField(e, "symbolImage");
    if (!name || !stars || !symbol) return std::nullopt;
    return CategoryData{*name, *stars, *symbol};
  });
}

std::vector<LevelData> ReadLevelEntries(const std::string& text, const std::string& where) {
  return ReadEntries<LevelData>(text, where, "Levels", [](const nlohmann::json& e) -> std::optional<LevelData> {
    const auto symbol = TextField(e, "symbolImage");
    const auto stars = IntField(e, "stars");
    const auto dataPath = TextField(e, "dataPath");
    if (!symbol || !stars || !dataPath) return std::nullopt;
    return LevelData{*stars, *symbol, *dataPath};
  });
}

DataController* DataController::instance = nullptr;

DataController::DataController(Preferences* prefs, const Resources* resources, std::string name)
    : SceneObject(std::move(name)), prefs_(prefs), resources_(resources) {
  if (!instance) instance = this;
}

DataController::~DataController() {
  if (instance == this) instance = nullptr;
}

void DataController::OnEnable() {
  if (!prefs_) return;
  selectedCategoryName = prefs_->GetString("CategoryName", "");
  selectedLevel = prefs_->GetInt("LevelIndex", 0);
  // Nothing chosen yet is a valid state; a stored choice must name a level the catalog has, or the player
  // would be sent to a board that cannot load.
  if ((selectedCategoryName.empty() && selectedLevel == 0) || !resources_) return;
  const std::vector<CategoryData> categories = LoadCategoryData();
  for (const CategoryData& c : categories)
    if (c.name == selectedCategoryName && selectedLevel >= 0 && selectedLevel <= c.stars / 3) return;
  // Without a readable catalog (already logged) there is nothing to judge the selection by, nor to fall back to.
  if (categories.empty()) return;
  const std::string stored = QuotedForLog(selectedCategoryName) + " level " + std::to_string(selectedLevel);
  selectedCategoryName = categories.front().name;
  selectedLevel = 1;
  LogWarning("DataController", "the stored selection " + stored + " is not in the catalog; starting at \"" +
                                   selectedCategoryName + "\" level 1");
}

int DataController::GetNumberOfLayers(int levelNumber, const std::string& categoryName) const {
  if (!resources_) return 0;
  const std::optional<std::string> text = fileSystem.ReadFromFile(levelNumber, categoryName, *resources_);
  if (!text) return 0;
  int count = 0;
  ParseLayout(*text, 0, nullptr, &count);
  return count;
}

std::vector<TileData> DataController::LoadDatatiles(const std::optional<std::string>& layoutText,
                                                    int layerIndex) const {
  if (!layoutText || layerIndex < 0) return {};
  Data d = ParseLayout(*layoutText, layerIndex + 1);
  if (layerIndex >= static_cast<int>(d.data.size())) return {};
  return std::move(d.data[static_cast<size_t>(layerIndex)].tilesData);
}

std::vector<TileData> DataController::LoadDatatiles(int layerIndex, int levelNumber,
                                                    const std::string& categoryName) const {
  if (!resources_) return {};
  return LoadDatatiles(fileSystem.ReadFromFile(levelNumber, categoryName, *resources_), layerIndex);
}

void DataController::LoadGameData(int levelNumber, const std::string& categoryName) {
  layersData.clear();
  if (!resources_) return;
  const std::optional<std::string> text = fileSystem.ReadFromFile(levelNumber, categoryName, *resources_);
  if (!text) {
    LogError("DataController", "layout " + fileSystem.currentLevelFilePath + " is missing; the board is empty");
    return;
  }
  std::string problem;
  int layerCount = 0;
  Data d = ParseLayout(*text, kLayers, &problem, &layerCount);
  if (problem.empty() && layerCount == 0) problem = "no layers; the board is empty";
  // One line per file: what could not be read, then the structural faults of what was read.
  if (const std::vector<std::string> faults = StructuralProblems(d.data); !faults.empty()) {
    std::string summary = std::to_string(faults.size()) + " structural problem(s): ";
    for (size_t i = 0; i < faults.size() && i < kProblemsShown; ++i) summary += (i ? ", " : "") + faults[i];
    if (faults.size() > kProblemsShown) summary += ", ...";
    problem += (problem.empty() ? "" : "; ") + summary;
  }
  if (!problem.empty()) LogWarning("DataController", "layout " + fileSystem.currentLevelFilePath + ": " + problem);
  layersData = std::move(d.data);
}

std::vector<CategoryData> DataController::LoadCategoryData() const {
  if (!resources_) return {};
  const std::string path = fileSystem.ReadGameFile();
  const std::optional<std::string> text = LoadOrLog(*resources_, path, "catalog " + path);
  return text ? ReadCategoryEntries(*text, "catalog " + path) : std::vector<CategoryData>{};
}

std::vector<LevelData> DataController::LoadLevelData() const {
  if (!resources_ || selectedCategoryName.empty()) return {};
  const std::string path = fileSystem.GetCurrentCategoryJsonFile(selectedCategoryName);
  const std::optional<std::string> text = LoadOrLog(*resources_, path, "category file " + path);
  return text ? ReadLevelEntries(*text, "category file " + path) : std::vector<LevelData>{};
}

void DataController::SaveCategoryData(const std::string& categoryName) {
  selectedCategoryName = categoryName;
  if (!prefs_) return;
  prefs_->SetString("CategoryName", categoryName);
  prefs_->Save();
}

void DataController::SaveLevelData(int levelNumber) {
  selectedLevel = levelNumber;
  if (!prefs_) return;
  prefs_->SetInt("LevelIndex", levelNumber);
  prefs_->Save();
}

bool DataController::IsThereSavedData() const { return !selectedCategoryName.empty() && selectedLevel != 0; }

}  // namespace tw
