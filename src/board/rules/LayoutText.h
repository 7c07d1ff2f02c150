#pragma once
// Level layout files: {"data":[{"tilesData":[{"gridtype":..,"xpos":..,"ypos":..}, ...]}, ...]}, one entry per
// layer from the bottom. Numbers may be written as 3 or "3".
#include <string>
#include <vector>

namespace tw {

struct TileData {
  int gridtype = 0, xpos = 0, ypos = 0;
};
struct LayerData {
  std::vector<TileData> tilesData;
};
struct Data {
  std::vector<LayerData> data;
};

// Reads a layout text: at most maxLayers layers, bad records skipped. Fills problem with what was wrong
// (empty when the text was clean) and layerCount with the number of layers the file lists. Never throws.
Data ParseLayout(const std::string& text, int maxLayers, std::string* problem = nullptr,
                 int* layerCount = nullptr);

}  // namespace tw
