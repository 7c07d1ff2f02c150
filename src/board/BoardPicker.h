#pragma once
// Turns a pointer tap on the board into a click on the top-most switched-on tile under the pointer; a press
// that drags further than a tap may move selects nothing. Moves with no press go to the board's hover
// highlight. Registered after the canvas, so taps on widgets never get here.
#include "platform/base/Math.h"
#include "platform/World.h"
#include "platform/ui/Canvas.h"

namespace tw {

class Camera;
class GameController;
class Tile;

class BoardPicker : public InputHandler {
 public:
  BoardPicker(GameController& controller, const Camera& camera) : controller_(controller), camera_(camera) {}

  // A press that never moves further than this from where it began (canvas units) is a tap: the canvas's
  // drag distance, so that a drag is a drag everywhere.
  static constexpr float kTapDistance = Canvas::kDragThreshold;

  bool HandleInput(const InputEvent& event) override;
  // The top-most switched-on tile whose footprint, where it is now, holds the window pixel; nullptr if none.
  Tile* TileAtScreen(Vec2 windowPx) const;

 private:
  GameController& controller_;
  const Camera& camera_;
  bool pressed_ = false;
  bool dragged_ = false;  // the press has gone beyond a tap's distance at some point
  Vec2 pressAt_{};
};

}  // namespace tw
