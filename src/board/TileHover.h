#pragma once
// The hover highlight: a light brightening of the free tile under the mouse while free-tile highlighting is
// on. The board picker tells it where the pointer rests (moves without a press); the tile under that point is
// looked up again each time it is asked for, so the highlight follows matches, undos, sliding layers and the
// camera while the mouse stands still.

#include "board/rules/TileCoord.h"
#include "platform/DrawList.h"
#include "platform/SceneObject.h"
#include "board/WidgetsOverBoard.h"
#include "platform/base/Math.h"

namespace tw {

class Camera;
class GameController;
class Tile;

class TileHover : public SceneObject {
 public:
  TileHover(GameController& controller, const Camera& camera, const WidgetsOverBoard& over, std::string name = "TileHover");

  static constexpr float kBrightening = 0.5f;  // the white laid over the tile's body
  // The white panel over the top of the body image (which lies a little right of and above its centre, the
  // side of the tile below and to the left), in board units at scale 1.
  static constexpr Vec2 kLightSize{0.83f, 1.2f};
  static constexpr Vec2 kLightOffset{0.035f, 0.05f};

  // The pointer moved with no button down (canvas units and window pixels); Leave: it left the board.
  void PointerAt(Vec2 canvasPoint, Vec2 windowPx);
  void Leave() { pointing_ = false; }

  // The free tile highlighted now, nullptr when none (or highlighting is off).
  Tile* Current() const;

  // The hover object of a board space (the first among its children), nullptr when none.
  static TileHover* FindIn(const SceneObject& space);

  // White over the tile's body, under its face and under every tile that lies on it.
  void Draw(DrawList& out) const override;

 private:
  GameController& controller_;
  const Camera& camera_;
  const WidgetsOverBoard& over_;
  bool pointing_ = false;
  Vec2 canvasPoint_{};
  Vec2 windowPx_{};
};

}  // namespace tw
