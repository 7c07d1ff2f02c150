#pragma once
// The rule by which the shipped levels picked among their candidate deals (see FirstSelection.cpp).
#include <vector>

#include "board/rules/TileCoord.h"

namespace tw::levels {

// Whether the first level generator's bounded search cleared this labelled deal.
bool FirstSelectionAccepts(const std::vector<TileCoord>& tiles, const std::vector<int>& labels);

}  // namespace tw::levels
