#pragma once
// The board as the automation mode reports it: every switched-on tile with its coordinate, face, free flags,
// selection, and the canvas point that taps it.
#include <nlohmann/json_fwd.hpp>

#include "platform/base/Math.h"

namespace tw {

class Camera;
class GameController;
class Images;
class Tile;
struct CanvasSpace;

// The canvas point (canvas units) at the tile's centre where it is now.
Vec2 TapPointOf(const Tile& tile, const Camera& camera, const CanvasSpace& space);

// {"loading", "category", "level", "tileCount", "tiles":[{"layer","grid","xPos","yPos","face","faceName",
//  "isTile","isHit","isSelected","tap":{"x","y"}}]} with tiles in board order.
nlohmann::json DumpBoard(const GameController& controller, const Camera& camera, const CanvasSpace& space,
                         const Images* images);

}  // namespace tw
