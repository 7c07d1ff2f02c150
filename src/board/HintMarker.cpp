#include "board/HintMarker.h"

#include <cmath>

#include "board/Tile.h"

namespace tw {

HintMarker::HintMarker(std::string name, ImageId img) : SceneObject(std::move(name)), image(img) { WantUpdates(); }

void HintMarker::Draw(DrawList& out) const {
  if (!image) return;
  // Breathes once a second between a soft and a full glow, growing a little with it.
  const float wave = 0.5f + 0.5f * std::sin(phase_ * 6.2831853f);
  const float grow = 1.06f + 0.06f * wave;
  const Vec3 scale = WorldScale();
  WorldQuad q;
  q.image = image;
  q.centre = WorldPosition();
  q.size = {Tile::width * grow * scale.x, Tile::height * grow * scale.z};
  q.tint = {1, 1, 1, 0.55f + 0.45f * wave};
  q.order = kDrawOrder;
  out.world.push_back(q);
}

}  // namespace tw
