#include "board/BoardPicker.h"

#include <cmath>

#include "board/GameController.h"
#include "board/Tile.h"
#include "platform/Camera.h"

namespace tw {

bool BoardPicker::HandleInput(const InputEvent& event) {
  if (event.type == InputEvent::Type::PointerDown) {
    pressed_ = true;
    pressAt_ = event.position;
    return false;
  }
  if (event.type != InputEvent::Type::PointerUp || !pressed_) return false;
  pressed_ = false;
  const Vec2 d = event.position - pressAt_;
  if (std::sqrt(d.x * d.x + d.y * d.y) > kTapDistance) return false;
  Tile* tile = TileAtScreen(event.screen);
  if (!tile) return false;
  tile->OnClick();
  return true;
}

Tile* BoardPicker::TileAtScreen(Vec2 windowPx) const {
  const Vec3 p = camera_.ScreenToWorld(windowPx);
  constexpr float kHalfW = Tile::width * 0.5f, kHalfH = Tile::height * 0.5f;
  Tile* best = nullptr;
  for (Tile* t : controller_.GetAllEnabledTiles()) {
    if (!t->ActiveInHierarchy()) continue;
    const Vec3 c = t->WorldPosition();
    if (std::fabs(p.x - c.x) > kHalfW || std::fabs(p.z - c.z) > kHalfH) continue;
    if (!best || t->mat.sortingOrder > best->mat.sortingOrder) best = t;
  }
  return best;
}

}  // namespace tw
