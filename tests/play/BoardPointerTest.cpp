// The mouse and the finger on the board: the hover highlight of the free tile under the mouse, and a tap
// against a drag, whether it comes from a mouse or a touch screen (whose first finger arrives as the pointer).
#include <cmath>

#include "PlayHarness.h"
#include "board/BoardPicker.h"
#include "board/TileHover.h"
#include <nlohmann/json.hpp>

#include "platform/ui/Canvas.h"
#include "shell/PauseController.h"

namespace tw::test {
namespace {

const TileCoord kLeft{0, 1, 0, 0}, kMiddle{0, 1, 0, 1}, kRight{0, 1, 0, 2}, kApart{0, 1, 0, 5};

InputEvent PointerAt(const Canvas& canvas, InputEvent::Type type, Vec2 point) {
  InputEvent e{};
  e.type = type;
  e.position = point;
  e.screen = canvas.Space().ToPixels(point);
  return e;
}

struct Board : PlayGame {
  Board() {
    Lay({{kLeft, 'A'}, {kMiddle, 'B'}, {kRight, 'A'}, {kApart, 'B'}});
    for (Tile* t : gc->GetAllEnabledTiles()) t->SetBody(gc->CurrentBodySprite());
  }
  Vec2 PointOn(const TileCoord& c) const {
    Vec2 p;
    EXPECT_TRUE(TileTapPoint(*gc, At(c), *camera, *canvas, p));
    return p;
  }
  void Send(std::vector<InputEvent> events) { world->Step(kFrame, std::move(events)); }
  void MoveTo(Vec2 p) { Send({PointerAt(*canvas, InputEvent::Type::PointerMove, p)}); }
  // A press at one point, moves through the others, and the release at the last one, a frame each.
  void Stroke(const std::vector<Vec2>& points) {
    Send({PointerAt(*canvas, InputEvent::Type::PointerDown, points.front())});
    for (size_t i = 1; i < points.size(); ++i) MoveTo(points[i]);
    Send({PointerAt(*canvas, InputEvent::Type::PointerUp, points.back())});
  }
  TileHover& Hover() const { return *hud->tileHover; }
};

TEST(TileHover, TheFreeTileUnderTheMouseBrightensWhileHighlightingIsOn) {
  Board g;
  EXPECT_EQ(g.Hover().Current(), nullptr) << "no pointer yet";
  g.MoveTo(g.PointOn(kLeft));
  ASSERT_EQ(g.Hover().Current(), &g.At(kLeft));
  EXPECT_EQ(PlaySection(*g.gc, *g.hud, *g.camera)["hover"]["yPos"], 0);
  DrawList out;
  g.Hover().Draw(out);
  ASSERT_EQ(out.world.size(), 2u) << "white over the body, then the face again over the white";
  const Tile& left = g.At(kLeft);
  const WorldQuad &light = out.world[0], &face = out.world[1];
  for (const WorldQuad* q : {&light, &face})
    EXPECT_EQ(q->order, left.tileImage.sortingOrder * 2 + 1) << "with the face, under what lies on the tile";
  EXPECT_EQ(light.image, 0) << "a plain white panel";
  EXPECT_EQ(light.tint, (Color{1, 1, 1, TileHover::kBrightening}));
  EXPECT_LT(std::abs(light.centre.x - left.WorldPosition().x), Tile::width * 0.1f);
  EXPECT_LT(light.size.x, Tile::width);
  EXPECT_LT(light.size.y, Tile::height);
  EXPECT_EQ(face.image, left.tileImage.sprite);
  EXPECT_EQ(face.tint, left.tileImage.color);
  EXPECT_EQ(face.centre, left.WorldPosition());

  // The tile is looked up again where the mouse rests: once its pair goes, nothing is under it.
  g.Tap(kLeft);
  g.Tap(kRight);
  ASSERT_FALSE(g.On(kLeft));
  EXPECT_EQ(g.Hover().Current(), nullptr);
}

TEST(TileHover, NothingIsHighlightedWhenItShouldNotBe) {
  struct Case {
    const char* what;
    bool highlighting;
    bool overButton;
    TileCoord tile;
  };
  for (const Case& c : {Case{"a blocked tile", true, false, kMiddle},
                        Case{"highlighting off", false, false, kLeft},
                        Case{"a button over the board", true, true, kLeft}}) {
    SCOPED_TRACE(c.what);
    Board g;
    g.settings.lethighLightFreeTiles = c.highlighting;
    const Rect pause = g.hud->pauseButton->ScreenRect();
    g.MoveTo(c.overButton ? Vec2{pause.x + pause.w / 2, pause.y + pause.h / 2} : g.PointOn(c.tile));
    EXPECT_EQ(g.Hover().Current(), nullptr);
    DrawList out;
    g.Hover().Draw(out);
    EXPECT_TRUE(out.world.empty());
  }
  // A pause panel over the board takes the pointer.
  Board g;
  g.MoveTo(g.PointOn(kLeft));
  g.Press(*g.hud->pauseButton);
  ASSERT_TRUE(g.hud->pauseController->ActiveSelf());
  EXPECT_EQ(g.Hover().Current(), nullptr);
}

TEST(BoardPointer, ATapSelectsAndADragDoesNot) {
  struct Case {
    const char* what;
    std::vector<Vec2> offsets;  // from the tile's point, the press first and the release last
    bool selects;
  };
  const float near = BoardPicker::kTapDistance * 0.5f, far = BoardPicker::kTapDistance * 2;
  const std::vector<Case> cases = {
      {"a still press", {{0, 0}, {0, 0}}, true},
      {"a finger's wobble", {{0, 0}, {near, 0}, {0, near}, {near * 0.5f, near * 0.5f}}, true},
      {"a drag off the tile", {{0, 0}, {far, 0}, {far * 2, 0}}, false},
      {"a drag that comes back", {{0, 0}, {0, far}, {0, 0}}, false},
      {"a drag onto the tile", {{far, far}, {far * 0.5f, far * 0.5f}, {0, 0}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Board g;
    const Vec2 at = g.PointOn(kApart);
    std::vector<Vec2> points;
    for (Vec2 d : c.offsets) points.push_back(at + d);
    g.ClearSounds();
    g.Stroke(points);
    EXPECT_EQ(g.At(kApart).isSelected, c.selects);
    EXPECT_EQ(g.Sounds(), c.selects ? std::vector<std::string>{"select"} : std::vector<std::string>{});
  }
}

TEST(BoardPointer, ADragLeavesTheHoverWhereTheMouseRestedBeforeIt) {
  Board g;
  g.MoveTo(g.PointOn(kLeft));
  g.Stroke({g.PointOn(kLeft), g.PointOn(kApart)});
  EXPECT_EQ(g.Hover().Current(), &g.At(kLeft));
  EXPECT_FALSE(g.At(kApart).isSelected);
  g.MoveTo(g.PointOn(kApart));
  EXPECT_EQ(g.Hover().Current(), &g.At(kApart));
}

}  // namespace
}  // namespace tw::test
