#pragma once
// Structural checks of a level layout: every tile a real slot, listed once, no two tiles of a layer
// overlapping (footprints 1 x 1.4), and every tile above the bottom layer resting on the layer below.
#include <string>
#include <vector>

#include "board/rules/TileCoord.h"

namespace tw {

// Same layer and footprints overlapping (centres closer than 1 across and 1.4 down).
bool TilesOverlap(const TileCoord& a, const TileCoord& b);
// The centre of t lies over (or on the edge of) some tile of the layer directly below.
bool RestsOn(const TileCoord& t, const TileCoord& below);
// One line per problem found; empty when the layout is sound.
std::vector<std::string> LayoutProblems(const std::vector<TileCoord>& tiles);

}  // namespace tw
