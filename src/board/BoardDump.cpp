/*
 * Writes the board's state as JSON: a few facts about the level, then one object for each enabled
 * tile. A tile's tap point starts from its current world position, which the camera projects to
 * window pixels and the canvas space converts to canvas units, so it holds only while the tile and
 * camera stay put.
 */
#include "board/BoardDump.h"

#include "board/GameController.h"
#include "board/SmallFaces.h"
#include "board/TileSpriteStore.h"
#include "platform/Camera.h"
#include "platform/CanvasSpace.h"
#include "platform/Images.h"
#include "platform/base/JsonWriter.h"

namespace tw {

Vec2 TapPointOf(const Tile& tile, const Camera& camera, const CanvasSpace& space) {
  return space.ToCanvas(camera.WorldToScreen(tile.WorldPosition()));
}

void DumpBoard(JsonWriter& out, const GameController& controller, const Camera& camera, const CanvasSpace& space,
               const Images* images) {
  const std::vector<Tile*> tiles = controller.GetAllEnabledTiles();
  constexpr size_t kBytesPerTile = 180;  // a tile's object is 160 to 175 bytes
  // Reserving once avoids regrowing the text: 144 tiles ask for 100 + 144 * 180 = 26020 bytes.
  out.Reserve(100 + tiles.size() * kBytesPerTile);
  // The first tile answers simpleFaces for the whole board; an empty board gives false.
  out.BeginObject()
      .Key("category").String(controller.categoryName)
      .Key("level").Int(controller.levelIndex)
      .Key("loading").Bool(controller.IsLoading())
      .Key("simpleFaces").Bool(!tiles.empty() && tiles.front()->smallFaces &&
                               tiles.front()->smallFaces->Active(Tile::width * tiles.front()->WorldScale().x))
      .Key("tileCount").UInt(tiles.size())
      .Key("tiles").BeginArray();
  std::string faceName;
  for (const Tile* t : tiles) {
    // Without images the name is empty, and the face index is looked up from that empty name.
    faceName = images ? images->Name(t->tileImage.sprite) : std::string();
    const Vec2 tap = TapPointOf(*t, camera, space);
    out.BeginObject()
        .Key("face").Int(TileSpriteStore::FaceIndexOfName(faceName))
        .Key("faceName").String(faceName)
        .Key("grid").Int(t->girdType)
        .Key("isHit").Bool(t->isHit)
        .Key("isSelected").Bool(t->isSelected)
        .Key("isTile").Bool(t->isTile)
        .Key("layer").Int(t->layerIndex)
        .Key("tap").BeginObject().Key("x").Number(tap.x).Key("y").Number(tap.y).EndObject()
        .Key("xPos").Int(t->xPos)
        .Key("yPos").Int(t->yPos)
        .EndObject();
  }
  out.EndArray().EndObject();
}

}  // namespace tw
