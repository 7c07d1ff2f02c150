#include "board/HintMarker.h"

#include <cmath>

#include "board/Tile.h"

namespace tw {

HintMarker::HintMarker(std::string name, ImageId img) : SceneObject(std::move(name)), image(img) { WantUpdates(); }

void HintMarker::Draw(DrawList& out) const {
  if (!image) return;
  // Breathes once a second, growing with its glow. A dark halo under the bright ring keeps it standing out
  // on light felts and light tile styles alike; the ring drawn twice is bright enough on dark ones.
  const float wave = 0.5f + 0.5f * std::sin(phase_ * 6.2831853f);
  const float grow = 1.06f + 0.1f * wave;
  const Vec3 scale = WorldScale();
  const Vec2 size{Tile::width * grow * scale.x, Tile::height * grow * scale.z};
  const Vec3 centre = WorldPosition();
  out.world.push_back(WorldQuad{image, centre, {size.x * 1.08f, size.y * 1.06f}, 0, Color{0.02f, 0.05f, 0.2f, 0.7f},
                                kDrawOrder});
  const Color ring{1, 1, 1, 0.75f + 0.25f * wave};
  out.world.push_back(WorldQuad{image, centre, size, 0, ring, kDrawOrder});
  out.world.push_back(WorldQuad{image, centre, size, 0, ring, kDrawOrder});
}

}  // namespace tw
