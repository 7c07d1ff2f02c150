#pragma once
// Solution files: the writer used by the solution-generation mode and the reader of the predefined deal.
// Compact JSON {"tileinfos":[{"x":..,"y":..,"z":..,"gridType":..,"layerIndex":..,"xPos":..,"yPos":..,
// "spriteName":".."}]}, one record per tile in board order.
#include <string>
#include <vector>

namespace tw {

class DataFolder;
class Images;
class Random;
class Resources;
class Tile;

class DumpLevelSolution {
 public:
  struct TileInfo {
    float x = 0, y = 0, z = 0;
    int gridType = 0;
    int layerIndex = 0;
    int xPos = 0;
    int yPos = 0;
    std::string spriteName;
  };
  struct Wrapper {
    std::vector<TileInfo> tileinfos;
  };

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

  // The text form and its reader on their own. Bad records are skipped; problem says what was wrong.
  static std::string ToJson(const Wrapper& wrapper);
  static Wrapper FromJson(const std::string& text, std::string* problem = nullptr);
};

// A category name usable as one path segment and file name part: letters, digits, space, '-' and '_'.
bool IsSafeCategoryName(const std::string& name);

}  // namespace tw
