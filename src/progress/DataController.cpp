#include "progress/DataController.h"

#include <nlohmann/json.hpp>

#include "platform/base/JsonText.h"
#include "board/rules/LayoutText.h"
#include "board/rules/TileCoord.h"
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

// The entries of the array under key in the JSON file at path, each read by parse; what names the file in
// the log. A missing or malformed file gives no entries, and entries parse rejects are skipped and counted.
template <class T, class Parse>
std::vector<T> LoadEntries(const Resources& resources, const std::string& path, const std::string& what,
                           const std::string& key, Parse parse) {
  std::vector<T> out;
  const std::optional<std::string> text = resources.LoadText(path);
  if (!text) {
    LogLine("DataController", what + " " + path + " is missing");
    return out;
  }
  const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
  const auto list = doc.is_object() ? doc.find(key) : doc.end();
  if (!doc.is_object() || list == doc.end() || !list->is_array()) {
    LogLine("DataController",
            what + " " + path + (doc.is_discarded() ? " is not JSON" : " has no \"" + key + "\" array"));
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
  if (bad > 0) LogLine("DataController", what + " " + path + ": " + std::to_string(bad) + " malformed entries skipped");
  return out;
}

}  // namespace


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
    LogLine("DataController", "layout " + fileSystem.currentLevelFilePath + " is missing; the board is empty");
    return;
  }
  std::string problem;
  Data d = ParseLayout(*text, kLayers, &problem);
  if (!problem.empty()) LogLine("DataController", "layout " + fileSystem.currentLevelFilePath + ": " + problem);
  layersData = std::move(d.data);
}

std::vector<CategoryData> DataController::LoadCategoryData() const {
  if (!resources_) return {};
  return LoadEntries<CategoryData>(*resources_, fileSystem.ReadGameFile(), "catalog", "Categories",
                                   [](const nlohmann::json& e) -> std::optional<CategoryData> {
                                     const auto name = TextField(e, "name");
                                     const auto stars = IntField(e, "stars");
                                     const auto symbol = TextField(e, "symbolImage");
                                     if (!name || !stars || !symbol) return std::nullopt;
                                     return CategoryData{*name, *stars, *symbol};
                                   });
}

std::vector<LevelData> DataController::LoadLevelData() const {
  if (!resources_ || selectedCategoryName.empty()) return {};
  return LoadEntries<LevelData>(*resources_, fileSystem.GetCurrentCategoryJsonFile(selectedCategoryName),
                                "category file", "Levels", [](const nlohmann::json& e) -> std::optional<LevelData> {
                                  const auto symbol = TextField(e, "symbolImage");
                                  const auto stars = IntField(e, "stars");
                                  const auto dataPath = TextField(e, "dataPath");
                                  if (!symbol || !stars || !dataPath) return std::nullopt;
                                  return LevelData{*stars, *symbol, *dataPath};
                                });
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
