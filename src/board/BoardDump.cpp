#include "board/BoardDump.h"

#include <nlohmann/json.hpp>

#include "board/GameController.h"
#include "board/TileSpriteStore.h"
#include "platform/Camera.h"
#include "platform/CanvasSpace.h"
#include "platform/Images.h"

namespace tw {

Vec2 TapPointOf(const Tile& tile, const Camera& camera, const CanvasSpace& space) {
  return space.ToCanvas(camera.WorldToScreen(tile.WorldPosition()));
}

nlohmann::json DumpBoard(const GameController& controller, const Camera& camera, const CanvasSpace& space,
                         const Images* images) {
  nlohmann::json tiles = nlohmann::json::array();
  for (const Tile* t : controller.GetAllEnabledTiles()) {
    const std::string faceName = images ? images->Name(t->tileImage.sprite) : "";
    const Vec2 tap = TapPointOf(*t, camera, space);
    tiles.push_back({{"layer", t->layerIndex},
                     {"grid", t->girdType},
                     {"xPos", t->xPos},
                     {"yPos", t->yPos},
                     {"face", TileSpriteStore::FaceIndexOfName(faceName)},
                     {"faceName", faceName},
                     {"isTile", t->isTile},
                     {"isHit", t->isHit},
                     {"isSelected", t->isSelected},
                     {"tap", {{"x", tap.x}, {"y", tap.y}}}});
  }
  return {{"loading", controller.IsLoading()},
          {"category", controller.categoryName},
          {"level", controller.levelIndex},
          {"tileCount", tiles.size()},
          {"tiles", std::move(tiles)}};
}

}  // namespace tw
