/*
 * Turns layout JSON into tile records per layer, passing over bad parts instead of failing.
 * Unparsable text or a missing data array gives an empty result; after that, bad layers and
 * records are skipped and noted through Note. Values are checked only for being integers, not for
 * naming a real slot.
 */
#include "board/rules/LayoutText.h"

#include <algorithm>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/base/JsonLimits.h"
#include "platform/base/JsonText.h"

namespace tw {
namespace {

// A layer has 529 slots; a layer listing far more records than that is not a layout.
constexpr size_t kMaxRecordsPerLayer = 20000;

// Problems are joined into one line, so that a file gets one summary.
void Note(std::string* problem, const std::string& what) {
  if (!problem) return;
  if (!problem->empty()) *problem += "; ";
  *problem += what;
}

}  // namespace

Data ParseLayout(const std::string& text, int maxLayers, std::string* problem, int* layerCount) {
  Data out;
  if (layerCount) *layerCount = 0;
  std::string unreadable;
  const nlohmann::json doc = ParseBoundedJson(text, kJsonMaxDepth, kJsonMaxLevelBytes, &unreadable);
  if (doc.is_discarded()) {
    Note(problem, unreadable);
    return out;
  }
  const auto data = doc.is_object() ? doc.find("data") : doc.end();
  if (!doc.is_object() || data == doc.end() || !data->is_array()) {
    Note(problem, "no \"data\" array");
    return out;
  }
  // The clamp to 2^30 keeps the conversion to int from overflowing.
  const int count = static_cast<int>(std::min<size_t>(data->size(), 1u << 30));
  if (layerCount) *layerCount = count;
  int bad = 0;
  for (int i = 0; i < count && i < maxLayers; ++i) {
    LayerData layer;
    const nlohmann::json& entry = (*data)[static_cast<size_t>(i)];
    const auto tiles = entry.is_object() ? entry.find("tilesData") : entry.end();
    if (!entry.is_object() || tiles == entry.end() || !tiles->is_array()) {
      Note(problem, "layer " + std::to_string(i) + " has no \"tilesData\" array");
      // The empty layer is still added so that later ones keep their index: if layer 1 is bad,
      // layer 2 stays at position 2.
      out.data.push_back(std::move(layer));
      continue;
    }
    for (const nlohmann::json& rec : *tiles) {
      // Counts accepted records only, and a list of exactly 20000 good ones passes without a note.
      if (layer.tilesData.size() >= kMaxRecordsPerLayer) {
        Note(problem, "layer " + std::to_string(i) + " lists more than " + std::to_string(kMaxRecordsPerLayer) +
                          " tiles; the rest ignored");
        break;
      }
      // The values start empty, so a record that is no object, a missing key and a non-integer all
      // fail the same test below.
      std::optional<int> v[3];
      if (rec.is_object()) {
        const char* keys[3] = {"gridtype", "xpos", "ypos"};
        for (int k = 0; k < 3; ++k) {
          auto m = rec.find(keys[k]);
          if (m != rec.end()) v[k] = JsonInt32(*m);
        }
      }
      if (!v[0] || !v[1] || !v[2]) {
        ++bad;
        continue;
      }
      layer.tilesData.push_back(TileData{*v[0], *v[1], *v[2]});
    }
    out.data.push_back(std::move(layer));
  }
  if (bad > 0) Note(problem, std::to_string(bad) + " tile record(s) with a missing or non-integer value skipped");
  // Records past the last layer read are dropped; say so when any layer there lists tiles.
  size_t beyond = 0;
  // A negative maxLayers reads no layers, and the max keeps this index from going below 0. With 5
  // layers and maxLayers 3, layers 3 and 4 are counted, malformed records included. Without a
  // problem string the count has no use, so the loop is skipped.
  for (int i = std::max(maxLayers, 0); problem && i < count; ++i) {
    const nlohmann::json& entry = (*data)[static_cast<size_t>(i)];
    const auto tiles = entry.is_object() ? entry.find("tilesData") : entry.end();
    if (tiles != entry.end() && tiles->is_array()) beyond += tiles->size();
  }
  if (beyond > 0)
    Note(problem, std::to_string(beyond) + " tile record(s) beyond layer " + std::to_string(maxLayers) + " ignored");
  return out;
}

}  // namespace tw
