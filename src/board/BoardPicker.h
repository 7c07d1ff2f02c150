#pragma once
// Turns a pointer tap on the board into a click on the top-most switched-on tile under the pointer.
// Registered after the canvas, so taps on widgets never get here.
#include "platform/base/Math.h"
#include "platform/World.h"

namespace tw {

class Camera;
class GameController;
class Tile;

class BoardPicker : public InputHandler {
 public:
  BoardPicker(GameController& controller, const Camera& camera) : controller_(controller), camera_(camera) {}

  // A press and a release no further apart than this (canvas units) make a tap.
  static constexpr float kTapDistance = 24;

  bool HandleInput(const InputEvent& event) override;
  // The top-most switched-on tile whose footprint, where it is now, holds the window pixel; nullptr if none.
  Tile* TileAtScreen(Vec2 windowPx) const;

 private:
  GameController& controller_;
  const Camera& camera_;
  bool pressed_ = false;
  Vec2 pressAt_{};
};

}  // namespace tw
