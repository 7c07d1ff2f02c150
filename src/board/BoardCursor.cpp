/*
 * Keeps a keyboard cursor on one free tile by remembering the tile's coordinate, not a pointer,
 * and looking it up again through Free whenever it is needed. Move places or steps the cursor,
 * Select clicks the tile under it, and Update shifts it when its tile stops being free. Current
 * gates moving, clicking and drawing: it gives nullptr while the cursor is hidden or the focus
 * ring shows. Distances are measured on the screen, so directions match what the player sees.
 */
#include "board/BoardCursor.h"

#include <cmath>
#include <vector>

#include "board/GameController.h"
#include "board/Tile.h"
#include "platform/Camera.h"

namespace tw {
namespace {

// The free tiles that show now (their layers and grids switched on), in board order.
std::vector<Tile*> FreeTiles(const GameController& controller) {
  std::vector<Tile*> out = controller.GetAllActiveTiles();
  std::erase_if(out, [](const Tile* t) { return !t->ActiveInHierarchy(); });
  return out;
}

}  // namespace

BoardCursor::BoardCursor(GameController& controller, const Camera& camera, const WidgetsOverBoard& over, ImageId frame,
                         std::string name)
    : SceneObject(std::move(name)), image(frame), controller_(controller), camera_(camera), over_(over) {
  WantUpdates();
}

// A set isTile flag means the tile is not free; a coordinate with no tile, or with a switched-off
// one, gives nullptr as well.
Tile* BoardCursor::Free(const TileCoord& coord) const {
  Tile* t = controller_.TileAt(coord);
  return t && t->ActiveInHierarchy() && !t->isTile ? t : nullptr;
}

Tile* BoardCursor::Current() const {
  if (!shown_ || over_.FocusRingShown()) return nullptr;
  return Free(coord_);
}

Tile* BoardCursor::NearestTo(Vec2 screenPx) const {
  Tile* best = nullptr;
  float bestDistance = 0;
  for (Tile* t : FreeTiles(controller_)) {
    const Vec2 d = camera_.WorldToScreen(t->WorldPosition()) - screenPx;
    // The squared distance ranks tiles just as the true one would, so no root is needed.
    const float distance = d.x * d.x + d.y * d.y;
    if (!best || distance < bestDistance) {
      best = t;
      bestDistance = distance;
    }
  }
  return best;
}

Tile* BoardCursor::StartTile() const {
  // Each remembered place goes through Free again, because its tile may have stopped being free
  // since.
  if (const Tile* waiting = controller_.tempselectedtile)
    if (Tile* t = Free(waiting->Coord())) return t;
  if (placed_)
    if (Tile* t = Free(coord_)) return t;
  return NearestTo({camera_.ViewportWidth() / 2, camera_.ViewportHeight() / 2});
}

bool BoardCursor::ShowOn(const Tile& tile) {
  if (!Free(tile.Coord())) return false;
  coord_ = tile.Coord();
  // Hiding clears only shown_; placed_ stays set, so StartTile can bring the cursor back to
  // coord_.
  placed_ = shown_ = true;
  return true;
}

bool BoardCursor::Move(Vec2 direction) {
  Tile* current = Current();
  if (!current) {
    Tile* start = StartTile();
    return start && ShowOn(*start);
  }
  if (Tile* next = NearestToward(*current, direction)) ShowOn(*next);
  return true;
}

Tile* BoardCursor::NearestToward(const Tile& from, Vec2 direction) const {
  const Vec2 origin = camera_.WorldToScreen(from.WorldPosition());
  Tile* best = nullptr;
  float bestDistance = 0;
  for (Tile* t : FreeTiles(controller_)) {
    if (t == &from) continue;
    const Vec2 d = camera_.WorldToScreen(t->WorldPosition()) - origin;
    // Along the key's direction and across it: inside the quarter-turn cone, edges included.
    const float along = d.x * direction.x + d.y * direction.y;
    const float across = std::fabs(d.x * direction.y - d.y * direction.x);
    // For direction {1, 0}, an offset of {30, 20} gives along 30 and across 20 and is kept; {20,
    // 30} gives 20 and 30 and is dropped.
    if (along <= 0 || across > along) continue;
    // A true length is needed here because kTieDistance is in pixels: with the best at 40, a later
    // tile at 39.7 loses and one at 39.4 wins.
    const float distance = std::hypot(d.x, d.y);
    // Board order breaks ties; a hair's difference from rounding is a tie too.
    if (!best || distance < bestDistance - kTieDistance) {
      best = t;
      bestDistance = distance;
    }
  }
  return best;
}

bool BoardCursor::Select() {
  Tile* tile = Current();
  if (!tile) return false;
  // The key still counts as handled while tiles travel, though nothing is clicked.
  if (controller_.TilesTravelling()) return true;
  tile->OnClick();
  return true;
}

void BoardCursor::Update(float) {
  if (!shown_) return;
  // A level being built has no tile to stay on yet.
  if (controller_.IsLoading()) {
    shown_ = false;
    return;
  }
  if (Free(coord_)) return;
  // The slot stays where it was on the board, so the nearest tile is measured from there.
  const Tile* gone = controller_.TileAt(coord_);
  const Vec2 from = gone ? camera_.WorldToScreen(gone->WorldPosition())
                         : Vec2{camera_.ViewportWidth() / 2, camera_.ViewportHeight() / 2};
  if (Tile* next = NearestTo(from)) {
    coord_ = next->Coord();
  } else {
    shown_ = false;
  }
}

void BoardCursor::Draw(DrawList& out) const {
  const Tile* tile = Current();
  if (!tile || !image) return;
  const Vec3 scale = tile->WorldScale();
  WorldQuad q;
  q.image = image;
  q.centre = tile->WorldPosition();
  // The board lies in the x-z plane, so the quad's height takes the z scale; 1.1 lets the frame
  // reach 5% of the tile's size past each edge.
  q.size = {Tile::width * 1.1f * scale.x, Tile::height * 1.1f * scale.z};
  q.tint = Color::Green();
  q.order = kDrawOrder;
  out.world.push_back(q);
}

}  // namespace tw
