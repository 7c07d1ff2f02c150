/*
 * Turns tiles into solution text, stores that text under a numbered name, and reads a level's
 * solution back from the resources. GetDumpString makes the text that Dump writes, and
 * GetTilesInfos is the reading side. Both sides build names with FileBase and check the category
 * name first. A refused name, a failed write or a missing solution is logged and gives an empty
 * result.
 */
#include "board/DumpLevelSolution.h"

#include <exception>

#include "board/Tile.h"
#include "platform/DataFolder.h"
#include "platform/Images.h"
#include "platform/Log.h"
#include "platform/base/Random.h"
#include "platform/Resources.h"

namespace tw {
namespace {

// Level 3 of category "Animals" gives "Animals_3_"; the callers append the variant digit.
std::string FileBase(int levelNumber, const std::string& categoryName) {
  return categoryName + "_" + std::to_string(levelNumber) + "_";
}

}  // namespace

std::string DumpLevelSolution::GetDumpString(int /*levelNumber*/, const std::string& /*categoryName*/,
                                             const std::vector<Tile*>& tiles, const Images& images) {
  Wrapper w;
  w.tileinfos.reserve(tiles.size());
  for (const Tile* tile : tiles) {
    const Vec3 p = tile->WorldPosition();
    // The face is stored by image name, and the position is where the tile stands at the time of
    // the call.
    w.tileinfos.push_back(TileInfo{p.x, p.y, p.z, tile->girdType, tile->layerIndex, tile->xPos, tile->yPos,
                                   images.Name(tile->tileImage.sprite)});
  }
  return ToJson(w);
}

std::string DumpLevelSolution::Dump(int levelNumber, const std::string& categoryName, const std::string& text,
                                    const DataFolder& data) {
  // The category becomes part of a file name, so it is checked before any name is built.
  if (!IsSafeCategoryName(categoryName)) {
    LogWarning("DumpLevelSolution", "refused to write a solution for an unsafe category name");
    return "";
  }
  const std::string base = FileBase(levelNumber, categoryName);
  // This name stands only if the loop finds no gap; with 0, 1 and 3 present the loop picks 2.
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
    LogError("DumpLevelSolution", "could not write " + file + ": " + e.what());
    return "";
  }
  return file;
}

std::vector<DumpLevelSolution::TileInfo> DumpLevelSolution::GetTilesInfos(int levelNumber,
                                                                         const std::string& categoryName,
                                                                         const Resources& resources,
                                                                         Random& random) {
  if (!IsSafeCategoryName(categoryName)) {
    LogWarning("DumpLevelSolution", "refused to read a solution for an unsafe category name");
    return {};
  }
  // Only variant 0 exists: the draw is from 0 up to 1, excluded.
  const int variant = random.Range(0, 1);
  // The resource path has no extension, as in "Categories/Animals/Solution/Animals_3_0", whereas
  // Dump writes a .txt file to the data folder.
  const std::string path =
      "Categories/" + categoryName + "/Solution/" + FileBase(levelNumber, categoryName) + std::to_string(variant);
  const std::optional<std::string> text = resources.LoadText(path);
  if (!text) {
    LogWarning("DumpLevelSolution", "solution " + path + " is missing; the tiles keep no face");
    return {};
  }
  std::string problem;
  Wrapper w = FromJson(*text, &problem);
  // A reported problem does not stop the load: whatever records FromJson returned are still passed
  // on.
  if (!problem.empty()) LogWarning("DumpLevelSolution", "solution " + path + ": " + problem);
  // The list is a member of w, not a local of its own, so without the move it would be copied.
  return std::move(w.tileinfos);
}

}  // namespace tw
