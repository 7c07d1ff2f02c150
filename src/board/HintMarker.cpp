#include "board/HintMarker.h"

#include <cmath>

#include "board/Tile.h"

namespace tw {

HintMarker::HintMarker(std::string name, ImageId img) : SceneObject(std::move(name)), image(img) { WantUpdates(); }

void HintMarker::Draw(DrawList& out) const {
  if (!image) return;
  // Breathes once a second: the ring swells a little and its bright band warms from ice blue to white. The
  // picture's two tones stay opaque all through the breath, so even its weakest point keeps the dark band
  // against the light tile faces and the bright band against the dark felts.
  const float wave = 0.5f + 0.5f * std::sin(phase_ * 6.2831853f);
  const float grow = 1 + 0.05f * wave;
  const Vec3 scale = WorldScale();
  const Vec2 size{Tile::width * kReach.x * grow * scale.x, Tile::height * kReach.y * grow * scale.z};
  const Color tint{0.78f + 0.22f * wave, 0.93f + 0.07f * wave, 1, 1};
  out.world.push_back(WorldQuad{image, WorldPosition(), size, 0, tint, kDrawOrder});
}

}  // namespace tw
