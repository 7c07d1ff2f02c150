// Fuzz target: a level layout text through the layout reader and, for what it reads, the structural checks
// the data controller runs on every level it loads.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "board/rules/LayoutChecks.h"
#include "board/rules/LayoutText.h"
#include "board/rules/TileCoord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string problem;
  int layerCount = -1;
  const tw::Data d = tw::ParseLayout(text, tw::kLayers, &problem, &layerCount);
  if (d.data.size() > static_cast<size_t>(tw::kLayers) || layerCount < static_cast<int>(d.data.size())) std::abort();
  std::vector<tw::TileCoord> tiles;
  for (size_t layer = 0; layer < d.data.size(); ++layer)
    for (const tw::TileData& t : d.data[layer].tilesData)
      tiles.push_back(tw::TileCoord{static_cast<int>(layer), t.gridtype, t.xpos, t.ypos});
  // The checks are quadratic; the loader runs them up to the slot count, the fuzzer on smaller boards.
  if (tiles.size() <= 600) tw::LayoutProblems(tiles);
  // The per-layer reader agrees with the whole read.
  if (!d.data.empty()) {
    const tw::Data first = tw::ParseLayout(text, 1);
    if (first.data.size() != 1 || first.data[0].tilesData.size() != d.data[0].tilesData.size()) std::abort();
  }
  return 0;
}
