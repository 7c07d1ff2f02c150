/*
 * Slides tiles to their slots by shrinking a drawing offset each frame until the time is up.
 */
#include "board/TileTravel.h"

#include <algorithm>

#include "board/Tile.h"
#include "platform/Tween.h"

namespace tw {

TileTravel::TileTravel(std::string name) : SceneObject(std::move(name)) { WantUpdates(); }

void TileTravel::Fly(const std::vector<Start>& starts) {
  // Clears the old offsets first, so a tile missing from the new starts is not left displaced.
  Land();
  for (const Start& s : starts) {
    if (!s.tile || (s.from.x == 0 && s.from.z == 0)) continue;
    s.tile->travelOffset = s.from;
    flights_.push_back(s);
  }
  elapsed_ = 0;
}

void TileTravel::Land() {
  for (const Start& s : flights_) s.tile->travelOffset = Vec3{};
  flights_.clear();
}

void TileTravel::Update(float dt) {
  if (flights_.empty()) return;
  elapsed_ += dt;
  if (elapsed_ >= kSeconds) {
    Land();
    return;
  }
  // Halfway through, the ease gives 0.875, so an eighth of the offset is left.
  const float left = 1 - ApplyEase(Ease::OutCubic, std::clamp(elapsed_ / kSeconds, 0.0f, 1.0f));
  for (const Start& s : flights_) s.tile->travelOffset = s.from * left;
}

}  // namespace tw
