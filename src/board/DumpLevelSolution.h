#pragma once
// Solution files: the writer used by the solution-generation mode and the reader of the predefined deal.
#include <string>
#include <vector>

#include "board/rules/SolutionText.h"

namespace tw {

class DataFolder;
class Images;
class Random;
class Resources;
class Tile;

class DumpLevelSolution {
 public:
  using TileInfo = SolutionTileInfo;
  using Wrapper = SolutionRecords;

  // The file text for the tiles (board position, coordinate and face image name of each).
  static std::string GetDumpString(int levelNumber, const std::string& categoryName,
                                   const std::vector<Tile*>& tiles, const Images& images);
  // Writes the text to "<category>_<level>_<k>.txt" in the data folder, k the first free of 0..9 (9 is
  // replaced when all exist). Returns the file name written, "" when refused or failed (logged).
  static std::string Dump(int levelNumber, const std::string& categoryName, const std::string& text,
                          const DataFolder& data);
  // The records of the level's solution resource; empty when missing or unreadable (logged).
  static std::vector<TileInfo> GetTilesInfos(int levelNumber, const std::string& categoryName,
                                             const Resources& resources, Random& random);

  // The text form and its reader on their own (see SolutionText.h).
  static std::string ToJson(const Wrapper& wrapper) { return SolutionToJson(wrapper); }
  static Wrapper FromJson(const std::string& text, std::string* problem = nullptr) {
    return SolutionFromJson(text, problem);
  }
};

}  // namespace tw
