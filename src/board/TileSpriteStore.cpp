/*
 * Loads the tile bodies and six face sets from a JSON manifest and finds faces by set name and
 * index. Load fills the member vectors and then runs OnEnable, which copies them into the map that
 * the lookups by name read. An unknown set or an index out of range gives image 0, or a count of
 * 0, and not an error.
 */
#include "board/TileSpriteStore.h"

#include <algorithm>
#include <charconv>

#include <nlohmann/json.hpp>

#include "platform/Images.h"
#include "platform/Log.h"
#include "platform/base/Random.h"
#include "platform/Resources.h"

namespace tw {

// The order matters: Load and OnEnable pair these names by position with their own lists of the
// six vectors. The same strings are the manifest's keys.
const char* const TileSpriteStore::kSetNames[6] = {"mahjong", "fruits", "viking", "animals", "mexico", "christmas"};

bool TileSpriteStore::Load(const Resources& resources, Images& images, Random* random) {
  random_ = random;
  const std::optional<std::string> text = resources.LoadText("TileSpriteStore");
  if (!text) {
    LogError("TileSpriteStore", "manifest \"TileSpriteStore\" is missing; no faces or bodies");
    OnEnable();
    return false;
  }
  // With exceptions turned off, text that does not parse gives a discarded value, which is not an
  // object and so fails the check below.
  const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
  if (!doc.is_object()) {
    LogError("TileSpriteStore", "manifest \"TileSpriteStore\" is not a JSON object; no faces or bodies");
    OnEnable();
    return false;
  }
  std::string problem;
  // Keeps only the first problem, so the log gets one line, and returns 0 so that the rest still
  // loads.
  auto image = [&](const char* key) -> ImageId {
    auto it = doc.find(key);
    if (it == doc.end() || !it->is_string()) {
      if (problem.empty()) problem = std::string("\"") + key + "\" is not an image path";
      return 0;
    }
    return images.Load(it->get<std::string>());
  };
  yellowTileSprite = image("yellowTileSprite");
  whiteTileSprite = image("whiteTileSprite");
  std::vector<ImageId>* sets[6] = {&mahjong, &fruits, &viking, &animals, &mexico, &christmas};
  for (int i = 0; i < 6; ++i) {
    sets[i]->clear();
    auto it = doc.find(kSetNames[i]);
    if (it == doc.end() || !it->is_array()) {
      if (problem.empty()) problem = std::string("set \"") + kSetNames[i] + "\" is missing";
      continue;
    }
    for (const auto& path : *it) {
      if (!path.is_string()) {
        if (problem.empty()) problem = std::string("set \"") + kSetNames[i] + "\" has an entry that is not a path";
        continue;
      }
      sets[i]->push_back(images.Load(path.get<std::string>()));
    }
  }
  smallFaces.Clear();
  if (auto small = doc.find("small"); small != doc.end() && small->is_object()) {
    for (int i = 0; i < 6; ++i) {
      auto it = small->find(kSetNames[i]);
      if (it == small->end() || !it->is_array()) continue;
      // Simplified faces are matched to full ones by position, so the lengths must agree. The
      // count is that of the faces kept: entries skipped above are not in it.
      if (it->size() != sets[i]->size()) {
        LogWarning("TileSpriteStore", std::string("simplified faces of \"") + kSetNames[i] +
                                          "\" do not match the set; its full faces are drawn at every size");
        continue;
      }
      for (size_t k = 0; k < it->size(); ++k)
        if ((*it)[k].is_string()) smallFaces.Add((*sets[i])[k], images.Load((*it)[k].get<std::string>()));
    }
  }
  if (!problem.empty()) LogWarning("TileSpriteStore", "manifest \"TileSpriteStore\": " + problem);
  OnEnable();
  return problem.empty();
}

void TileSpriteStore::OnEnable() {
  allsprites.clear();
  const std::vector<ImageId>* sets[6] = {&mahjong, &fruits, &viking, &animals, &mexico, &christmas};
  // These are copies: a later change to a member vector reaches the lookups only when this runs
  // again.
  for (int i = 0; i < 6; ++i) allsprites[kSetNames[i]] = *sets[i];
}

const std::vector<ImageId>* TileSpriteStore::Set(const std::string& setName) const {
  auto it = allsprites.find(setName);
  return it == allsprites.end() ? nullptr : &it->second;
}

ImageId TileSpriteStore::GetSprite(int index, const std::string& setName) const {
  const std::vector<ImageId>* set = Set(setName);
  if (!set || index < 0 || index >= static_cast<int>(set->size())) return 0;
  return (*set)[index];
}

int TileSpriteStore::GetMaxCount(const std::string& setName) const {
  const std::vector<ImageId>* set = Set(setName);
  return set ? static_cast<int>(set->size()) : 0;
}

ImageId TileSpriteStore::GetRandomSprite(const std::string& setName, int min, int max) const {
  const std::vector<ImageId>* set = Set(setName);
  if (!set || set->empty()) return 0;
  // The upper bound is cut to the set's length: with 36 faces and a max of 50, the last index
  // drawn is 35. Without a random source the index is simply min.
  const int hi = std::min(max, static_cast<int>(set->size()));
  const int index = random_ ? random_->Range(min, hi) : min;
  return GetSprite(index, setName);
}

ImageId TileSpriteStore::GetTileTypeSprite(const std::string& style) const {
  return style == "yellow" ? yellowTileSprite : whiteTileSprite;
}

int TileSpriteStore::FaceIndexOfName(const std::string& imageName) {
  const size_t u = imageName.find('_');
  if (u == std::string::npos) return -1;
  const char* first = imageName.data() + u + 1;
  const char* last = imageName.data() + imageName.size();
  int value = -1;
  // Digits are read up to the first other character, so "animals_7b" gives 7, while "animals_b"
  // gives -1.
  auto [ptr, ec] = std::from_chars(first, last, value);
  if (ec != std::errc() || ptr == first) return -1;
  return value;
}

}  // namespace tw
