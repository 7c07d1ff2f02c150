#include "board/DumpLevelSolution.h"

#include <charconv>
#include <exception>

#include <nlohmann/json.hpp>

#include "board/JsonText.h"
#include "board/Tile.h"
#include "platform/DataFolder.h"
#include "platform/Images.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"

namespace tw {
namespace {

// A level has 5,290 slots at most; a file with far more records is not a solution.
constexpr size_t kMaxRecords = 20000;

void AppendFloat(std::string& out, float v) {
  char buf[32];
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v);
  if (ec != std::errc()) {
    out += '0';
    return;
  }
  out.append(buf, ptr);
}

std::string FileBase(int levelNumber, const std::string& categoryName) {
  return categoryName + "_" + std::to_string(levelNumber) + "_";
}

}  // namespace

bool IsSafeCategoryName(const std::string& name) {
  if (name.empty()) return false;
  for (unsigned char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
                    c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

std::string DumpLevelSolution::ToJson(const Wrapper& wrapper) {
  std::string out = "{\"tileinfos\":[";
  bool first = true;
  for (const TileInfo& t : wrapper.tileinfos) {
    if (!first) out += ',';
    first = false;
    out += "{\"x\":";
    AppendFloat(out, t.x);
    out += ",\"y\":";
    AppendFloat(out, t.y);
    out += ",\"z\":";
    AppendFloat(out, t.z);
    out += ",\"gridType\":" + std::to_string(t.gridType);
    out += ",\"layerIndex\":" + std::to_string(t.layerIndex);
    out += ",\"xPos\":" + std::to_string(t.xPos);
    out += ",\"yPos\":" + std::to_string(t.yPos);
    out += ",\"spriteName\":" + nlohmann::json(t.spriteName).dump(-1, ' ', false,
                                                                  nlohmann::json::error_handler_t::replace);
    out += '}';
  }
  out += "]}";
  return out;
}

DumpLevelSolution::Wrapper DumpLevelSolution::FromJson(const std::string& text, std::string* problem) {
  Wrapper w;
  auto note = [&](const std::string& what) {
    if (problem && problem->empty()) *problem = what;
  };
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    note("not JSON");
    return w;
  }
  const auto it = doc.is_object() ? doc.find("tileinfos") : doc.end();
  if (!doc.is_object() || it == doc.end() || !it->is_array()) {
    note("no \"tileinfos\" array");
    return w;
  }
  int bad = 0;
  for (const nlohmann::json& e : *it) {
    if (w.tileinfos.size() >= kMaxRecords) {
      note("more than " + std::to_string(kMaxRecords) + " records; the rest ignored");
      break;
    }
    if (!e.is_object()) {
      ++bad;
      continue;
    }
    auto member = [&](const char* key) -> const nlohmann::json* {
      auto m = e.find(key);
      return m == e.end() ? nullptr : &*m;
    };
    TileInfo t;
    bool ok = true;
    float* coords[3] = {&t.x, &t.y, &t.z};
    const char* coordKeys[3] = {"x", "y", "z"};
    for (int i = 0; i < 3 && ok; ++i) {
      const nlohmann::json* v = member(coordKeys[i]);
      const std::optional<double> d = v ? JsonNumber(*v) : std::nullopt;
      if (d) *coords[i] = static_cast<float>(*d);
      else ok = false;
    }
    int* ints[4] = {&t.gridType, &t.layerIndex, &t.xPos, &t.yPos};
    const char* intKeys[4] = {"gridType", "layerIndex", "xPos", "yPos"};
    for (int i = 0; i < 4 && ok; ++i) {
      const nlohmann::json* v = member(intKeys[i]);
      const std::optional<int> n = v ? JsonInt32(*v) : std::nullopt;
      if (n) *ints[i] = *n;
      else ok = false;
    }
    const nlohmann::json* label = member("spriteName");
    const std::optional<std::string> name = label ? JsonTextForm(*label) : std::nullopt;
    if (name) t.spriteName = *name;
    else ok = false;
    if (!ok) {
      ++bad;
      continue;
    }
    w.tileinfos.push_back(std::move(t));
  }
  if (bad > 0) note(std::to_string(bad) + " record(s) with a missing or malformed member skipped");
  return w;
}

std::string DumpLevelSolution::GetDumpString(int /*levelNumber*/, const std::string& /*categoryName*/,
                                             const std::vector<Tile*>& tiles, const Images& images) {
  Wrapper w;
  w.tileinfos.reserve(tiles.size());
  for (const Tile* tile : tiles) {
    const Vec3 p = tile->WorldPosition();
    w.tileinfos.push_back(TileInfo{p.x, p.y, p.z, tile->girdType, tile->layerIndex, tile->xPos, tile->yPos,
                                   images.Name(tile->tileImage.sprite)});
  }
  return ToJson(w);
}

std::string DumpLevelSolution::Dump(int levelNumber, const std::string& categoryName, const std::string& text,
                                    const DataFolder& data) {
  if (!IsSafeCategoryName(categoryName)) {
    LogLine("DumpLevelSolution", "refused to write a solution for an unsafe category name");
    return "";
  }
  const std::string base = FileBase(levelNumber, categoryName);
  std::string file = base + "9.txt";
  for (int k = 0; k <= 9; ++k) {
    const std::string candidate = base + std::to_string(k) + ".txt";
    if (!data.Exists(candidate)) {
      file = candidate;
      break;
    }
  }
  try {
    data.WriteAllText(file, text);
  } catch (const std::exception& e) {
    LogLine("DumpLevelSolution", "could not write " + file + ": " + e.what());
    return "";
  }
  return file;
}

std::vector<DumpLevelSolution::TileInfo> DumpLevelSolution::GetTilesInfos(int levelNumber,
                                                                         const std::string& categoryName,
                                                                         const Resources& resources,
                                                                         Random& random) {
  if (!IsSafeCategoryName(categoryName)) {
    LogLine("DumpLevelSolution", "refused to read a solution for an unsafe category name");
    return {};
  }
  // Only variant 0 exists: the draw is from 0 up to 1, excluded.
  const int variant = random.Range(0, 1);
  const std::string path =
      "Categories/" + categoryName + "/Solution/" + FileBase(levelNumber, categoryName) + std::to_string(variant);
  const std::optional<std::string> text = resources.LoadText(path);
  if (!text) {
    LogLine("DumpLevelSolution", "solution " + path + " is missing; the tiles keep no face");
    return {};
  }
  std::string problem;
  Wrapper w = FromJson(*text, &problem);
  if (!problem.empty()) LogLine("DumpLevelSolution", "solution " + path + ": " + problem);
  return std::move(w.tileinfos);
}

}  // namespace tw
