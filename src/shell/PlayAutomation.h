#pragma once
// The play part of the automation protocol: the "tap_tile" command (a tap on a tile found by its
// coordinate, through the normal input path) and the "play" dump section (selection, hint markers, timer,
// counts, panels, camera).

#include "board/rules/TileCoord.h"
#include "platform/base/Math.h"

namespace tw {

class Camera;
class Canvas;
class GameController;
class GamePageHud;
class JsonWriter;
class Tile;
struct GameContext;

// A canvas point that a tap on the tile reaches: its centre, or when another tile is drawn over the centre,
// the first point of its footprint where it is the top-most tile; with a canvas, points under a widget
// come last. False when no point of the footprint shows the tile.
bool TileTapPoint(const GameController& controller, const Tile& tile, const Camera& camera, const Canvas& canvas,
                  Vec2& point);

// Writes the "play" section (docs/automation.md).
void DumpPlay(JsonWriter& out, const GameController& controller, const GamePageHud& hud, const Camera& camera);

// Adds "tap_tile" and the "play" section through the context's automation hooks (nothing without them).
void RegisterPlayAutomation(GameContext& context, GameController& controller, GamePageHud& hud);

}  // namespace tw
