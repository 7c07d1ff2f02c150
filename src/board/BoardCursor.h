#pragma once
// The keyboard cursor over the board: a green frame on one free tile that the arrow keys move to the nearest
// free tile in their direction on the screen, and that Enter or Space clicks as a tap would. It lives in
// board space and is drawn where its tile is now, so it follows sliding layers and the camera fit.

#include "board/rules/TileCoord.h"
#include "platform/DrawList.h"
#include "platform/SceneObject.h"
#include "board/WidgetsOverBoard.h"

namespace tw {

class Camera;
class GameController;
class Tile;

class BoardCursor : public SceneObject {
 public:
  // frame: a tile-sized soft glowing ring, tinted green.
  BoardCursor(GameController& controller, const Camera& camera, const WidgetsOverBoard& over, ImageId frame = 0,
              std::string name = "BoardCursor");

  ImageId image = 0;
  static constexpr int kDrawOrder = (1 << 20) - 1;  // over every tile, under the hint markers

  // The tile under the cursor while the cursor shows, else nullptr.
  Tile* Current() const;
  bool Shown() const { return Current() != nullptr; }

  // An arrow key ({1, 0} right, {0, -1} up, in screen terms). The first one only shows the cursor: on the
  // tile waiting for its partner, else where it was last, else on the free tile nearest the screen centre.
  // Then it moves to the nearest free tile that way (see NearestToward), or stays when there is none. False
  // when no tile is free.
  bool Move(Vec2 direction);
  // Enter or Space: clicks the tile under the cursor as a tap does. False when the cursor is hidden.
  bool Select();
  // Shows the cursor on this tile (false when the tile is not free).
  bool ShowOn(const Tile& tile);
  void Hide() { shown_ = false; }

  // Its tile gone (matched, or covered again by an undo): on to the nearest free tile, hidden when none.
  void Update(float dt) override;
  void Draw(DrawList& out) const override;

 private:
  Tile* Free(const TileCoord& coord) const;
  Tile* StartTile() const;
  Tile* NearestTo(Vec2 screenPx) const;
  // Among the other free tiles whose centre on the screen lies in the quarter-turn cone around the direction
  // (at most 45 degrees off it), the nearest one, the first in board order among equally near ones.
  Tile* NearestToward(const Tile& from, Vec2 direction) const;
  static constexpr float kTieDistance = 0.5f;  // window pixels

  GameController& controller_;
  const Camera& camera_;
  const WidgetsOverBoard& over_;
  TileCoord coord_{};
  bool placed_ = false;  // coord_ names a tile the cursor was on
  bool shown_ = false;
};

}  // namespace tw
