#pragma once
// The text of a solution file: compact JSON {"tileinfos":[{"x":..,"y":..,"z":..,"gridType":..,"layerIndex":..,
// "xPos":..,"yPos":..,"spriteName":".."}]}, one record per tile in board order.
#include <string>
#include <vector>

namespace tw {

struct SolutionTileInfo {
  float x = 0, y = 0, z = 0;
  int gridType = 0;
  int layerIndex = 0;
  int xPos = 0;
  int yPos = 0;
  std::string spriteName;
};
struct SolutionRecords {
  std::vector<SolutionTileInfo> tileinfos;
};

// The text form and its reader. Bad records are skipped; problem says what was wrong.
std::string SolutionToJson(const SolutionRecords& records);
SolutionRecords SolutionFromJson(const std::string& text, std::string* problem = nullptr);

// A category name usable as one path segment and file name part: letters, digits, space, '-' and '_'.
bool IsSafeCategoryName(const std::string& name);

}  // namespace tw
