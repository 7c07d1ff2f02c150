#pragma once
// The board as the automation mode reports it: every switched-on tile with its coordinate, face, free flags,
// selection, and the canvas point that taps it.
#include "platform/base/Math.h"

namespace tw {

class Camera;
class GameController;
class Images;
class JsonWriter;
class Tile;
struct CanvasSpace;

// The canvas point (canvas units) at the tile's centre where it is now.
Vec2 TapPointOf(const Tile& tile, const Camera& camera, const CanvasSpace& space);

// Writes {"category", "level", "loading", "tileCount", "tiles":[{"face","faceName","grid","isHit","isSelected",
//  "isTile","layer","tap":{"x","y"},"xPos","yPos"}]} with tiles in board order.
void DumpBoard(JsonWriter& out, const GameController& controller, const Camera& camera, const CanvasSpace& space,
               const Images* images);

}  // namespace tw
