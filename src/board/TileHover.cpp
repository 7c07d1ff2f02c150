#include "board/TileHover.h"

#include "board/BoardPicker.h"
#include "board/GameController.h"
#include "board/Tile.h"
#include "platform/PlayerSettings.h"

namespace tw {

TileHover::TileHover(GameController& controller, const Camera& camera, const WidgetsOverBoard& over, std::string name)
    : SceneObject(std::move(name)), controller_(controller), camera_(camera), over_(over) {}

void TileHover::PointerAt(Vec2 canvasPoint, Vec2 windowPx) {
  pointing_ = true;
  canvasPoint_ = canvasPoint;
  windowPx_ = windowPx;
}

Tile* TileHover::Current() const {
  const PlayerSettings* settings = controller_.services.settings;
  if (!pointing_ || (settings && (!settings->lethighLightFreeTiles || settings->isSettings))) return nullptr;
  if (controller_.IsLoading() || over_.PointerOverWidget(canvasPoint_)) return nullptr;
  Tile* tile = BoardPicker(controller_, camera_).TileAtScreen(windowPx_);
  return tile && !tile->isTile ? tile : nullptr;
}

TileHover* TileHover::FindIn(const SceneObject& space) {
  for (const auto& child : space.Children())
    if (auto* hover = dynamic_cast<TileHover*>(child.get())) return hover;
  return nullptr;
}

void TileHover::Draw(DrawList& out) const {
  const Tile* tile = Current();
  if (!tile || !tile->mat.sprite) return;
  const Vec3 scale = tile->WorldScale();
  const Vec3 centre = tile->WorldPosition();
  // A tint only darkens an image, so the light is a plain white panel over the top of the body, inside its
  // rounded corners. Both quads take the face's order: after the tile's body and under every tile of a higher
  // order that lies on it. Whether the board's own face comes before or after them (equal orders keep the
  // order of collection), the face is drawn again over the white, so it stays crisp.
  WorldQuad light;
  light.centre = centre + Vec3{kLightOffset.x * scale.x, 0, kLightOffset.y * scale.z};
  light.size = {kLightSize.x * scale.x, kLightSize.y * scale.z};
  light.tint = {1, 1, 1, kBrightening};
  light.order = tile->tileImage.sortingOrder * 2 + 1;
  out.world.push_back(light);
  if (tile->tileImage.sprite) {
    WorldQuad face = light;
    face.image = tile->tileImage.sprite;
    face.centre = centre;
    face.size = {Tile::width * scale.x, Tile::height * scale.z};
    face.tint = tile->tileImage.color;
    out.world.push_back(face);
  }
}

}  // namespace tw
