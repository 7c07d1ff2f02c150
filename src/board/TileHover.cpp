#include "board/TileHover.h"

#include "board/BoardPicker.h"
#include "board/GameController.h"
#include "board/Tile.h"
#include "platform/PlayerSettings.h"

namespace tw {

TileHover::TileHover(GameController& controller, const Camera& camera, std::string name)
    : SceneObject(std::move(name)), controller_(controller), camera_(camera) {}

void TileHover::PointerAt(Vec2 canvasPoint, Vec2 windowPx) {
  pointing_ = true;
  canvasPoint_ = canvasPoint;
  windowPx_ = windowPx;
}

Tile* TileHover::Current() const {
  const PlayerSettings* settings = controller_.services.settings;
  if (!pointing_ || (settings && (!settings->lethighLightFreeTiles || settings->isSettings))) return nullptr;
  if (controller_.IsLoading() || (overWidget && overWidget(canvasPoint_))) return nullptr;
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
  WorldQuad q;
  q.image = tile->mat.sprite;
  q.centre = tile->WorldPosition();
  q.size = {Tile::width * scale.x, Tile::height * scale.z};
  q.tint = {1, 1, 1, kBrightening};
  // The face's own order: drawn after it (the board is drawn before this object, and equal orders keep
  // their drawing order), and before the tiles of higher orders that overlap it.
  q.order = tile->tileImage.sortingOrder * 2 + 1;
  out.world.push_back(q);
}

}  // namespace tw
