/*
 * Follows a press from down to up and clicks the tile under the pointer if it never strayed beyond
 * kTapDistance. The board is held still from the down event to the up event. Drag length is
 * measured with event.position, while tiles are looked up with event.screen.
 */
#include "board/BoardPicker.h"

#include <cmath>

#include "board/GameController.h"
#include "board/Tile.h"
#include "board/TileHover.h"
#include "platform/Camera.h"

namespace tw {

bool BoardPicker::HandleInput(const InputEvent& event) {
  using T = InputEvent::Type;
  // With no press under way this measures from an old start point, so far is used only where
  // pressed_ was set.
  const Vec2 d = event.position - pressAt_;
  const bool far = std::sqrt(d.x * d.x + d.y * d.y) > kTapDistance;
  switch (event.type) {
    case T::PointerDown:
      pressed_ = true;
      dragged_ = false;
      pressAt_ = event.position;
      controller_.HoldBoardStill(true);
      return false;
    case T::PointerMove:
      if (pressed_) {
        dragged_ = dragged_ || far;
      } else if (const SceneObject* space = controller_.Parent()) {
        if (TileHover* hover = TileHover::FindIn(*space)) hover->PointerAt(event.position, event.screen);
      }
      return false;
    case T::PointerUp: {
      if (!pressed_) return false;
      pressed_ = false;
      // The hold ends before the checks below, so each way out of a finished press releases the
      // board.
      controller_.HoldBoardStill(false);
      // A drag that came back to where it began is still a drag.
      if (dragged_ || far) return false;
      // A tile still on its way to its slot is not where the finger sees it.
      if (controller_.TilesTravelling()) return true;
      Tile* tile = TileAtScreen(event.screen);
      if (!tile) return false;
      tile->OnClick();
      return true;
    }
    default:
      return false;
  }
}

Tile* BoardPicker::TileAtScreen(Vec2 windowPx) const {
  const Vec3 p = camera_.ScreenToWorld(windowPx);
  constexpr float kHalfW = Tile::width * 0.5f, kHalfH = Tile::height * 0.5f;
  Tile* best = nullptr;
  for (Tile* t : controller_.GetAllEnabledTiles()) {
    if (!t->ActiveInHierarchy()) continue;
    const Vec3 c = t->WorldPosition();
    if (std::fabs(p.x - c.x) > kHalfW || std::fabs(p.z - c.z) > kHalfH) continue;
    // On equal sorting orders the earlier tile in the list stays.
    if (!best || t->mat.sortingOrder > best->mat.sortingOrder) best = t;
  }
  return best;
}

}  // namespace tw
