// The scroll list follows drags and the wheel, glides on afterwards until it comes to rest, stops at its ends,
// takes over presses on its rows once they drag, and hides (and never hits) rows outside its viewport.
#include <gtest/gtest.h>

#include "FrontendFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollList.h"

namespace tw::test {
namespace {

struct ListScene : UiWorld {
  ScrollList* list;
  std::vector<Button*> rows;
  int clicked = -1;
  ListScene() {
    list = &canvas->AddChild<ScrollList>("List");
    list->Place({0, 0}, {0, 0}, {1080, 1000});  // viewport y 0..1000
    for (int i = 0; i < 20; ++i) {
      Button& row = list->Content().AddChild<Button>("Row" + std::to_string(i));
      row.SetSize({1000, 100});
      row.onClick = [this, i] { clicked = i; };
      rows.push_back(&row);
    }
    list->LayoutVertical(0);  // 2000 tall: scrolls 1000
  }
  // Drags from y0 to y1 in `frames` equal moves, one per frame, then releases; returns the scroll position
  // just before the release.
  float Drag(float y0, float y1, int frames) {
    Step({Down(540, y0)});
    for (int i = 1; i <= frames; ++i) Step({Move(540, y0 + (y1 - y0) * static_cast<float>(i) / frames)});
    const float before = list->ScrollPosition();
    Step({Up(540, y1)});
    return before;
  }
  void Settle() {
    for (int i = 0; i < 600 && list->Velocity() != 0; ++i) Step();
  }
};

TEST(ScrollList, FollowsADragThenGlidesToRest) {
  ListScene s;
  EXPECT_FLOAT_EQ(s.list->MaxScroll(), 1000);
  EXPECT_FLOAT_EQ(s.Drag(800, 600, 8), 200);  // up by 200: content scrolls 200
  const float released = s.list->ScrollPosition();
  EXPECT_GT(released, 200);  // the release frame already glides on
  EXPECT_GT(s.list->Velocity(), 0);
  s.Step();
  EXPECT_GT(s.list->ScrollPosition(), released);  // momentum carries it on
  s.Settle();
  EXPECT_EQ(s.list->Velocity(), 0);
  const float rest = s.list->ScrollPosition();
  EXPECT_GT(rest, released + 20);
  EXPECT_LT(rest, 1000);
  s.Steps(30);
  EXPECT_FLOAT_EQ(s.list->ScrollPosition(), rest);  // at rest it stays put
  EXPECT_EQ(s.clicked, -1);  // a drag is no click
  EXPECT_FLOAT_EQ(s.rows[0]->ScreenRect().y, -rest);
}

TEST(ScrollList, StopsAtBothEnds) {
  ListScene s;
  s.Drag(950, 50, 3);
  s.Drag(950, 50, 3);
  s.Settle();
  EXPECT_FLOAT_EQ(s.list->ScrollPosition(), 1000);
  s.Drag(50, 950, 3);
  s.Drag(50, 950, 3);
  s.Settle();
  EXPECT_FLOAT_EQ(s.list->ScrollPosition(), 0);
}

TEST(ScrollList, WheelStepsAndGlides) {
  ListScene s;
  s.Step({Wheel(540, 500, -1)});  // one notch down: a step at once, then a glide
  EXPECT_FLOAT_EQ(s.list->ScrollPosition(), s.list->wheelStep + s.list->wheelImpulse * UiWorld::kStep);
  s.Settle();
  EXPECT_GT(s.list->ScrollPosition(), s.list->wheelStep + 100);
  const float down = s.list->ScrollPosition();
  s.Step({Wheel(540, 500, 1)});
  s.Settle();
  EXPECT_LT(s.list->ScrollPosition(), down);
  s.Step({Wheel(540, 500, 10)});
  s.Settle();
  EXPECT_FLOAT_EQ(s.list->ScrollPosition(), 0);
  s.Step({Wheel(540, 1500, -1)});  // outside the list: nothing moves
  EXPECT_FLOAT_EQ(s.list->ScrollPosition(), 0);
}

TEST(ScrollList, ARowTapClicksAndARowDragScrolls) {
  ListScene s;
  s.Tap(540, 250);  // row 2 (y 200..300)
  EXPECT_EQ(s.clicked, 2);
  s.clicked = -1;
  s.Step({Down(540, 250)});
  EXPECT_TRUE(s.rows[2]->IsPressed());
  s.Step({Move(540, 240)});  // a small wobble keeps the press on the row
  EXPECT_TRUE(s.rows[2]->IsPressed());
  s.Step({Move(540, 150)});  // past the drag threshold: the list takes over
  EXPECT_FALSE(s.rows[2]->IsPressed());
  EXPECT_TRUE(s.list->IsDragging());
  EXPECT_FLOAT_EQ(s.list->ScrollPosition(), 100);
  s.Step({Up(540, 150)});
  EXPECT_EQ(s.clicked, -1);
}

TEST(ScrollList, RowsOutsideTheViewportAreNeitherDrawnInsideNorHit) {
  ListScene s;
  // Row 12 is laid out at y 1200, below the 1000-tall viewport.
  EXPECT_FALSE(s.canvas->IsPointerOverWidget({540, 1250}));
  s.Tap(540, 1250);
  EXPECT_EQ(s.clicked, -1);
  DrawList list;
  s.world->CollectDraws(list);
  for (const CanvasQuad& q : list.canvas) {
    EXPECT_EQ(q.clip.y, 0);
    EXPECT_EQ(q.clip.h, 1000);
  }
  s.list->SetScrollPosition(300);
  s.Tap(540, 950);  // y 950 + 300 = row 12
  EXPECT_EQ(s.clicked, 12);
}

TEST(ScrollList, GridLayoutFillsRowsOfCells) {
  UiWorld ui;
  ScrollList& list = ui.canvas->AddChild<ScrollList>("Grid");
  list.Place({0, 0}, {0, 0}, {1080, 600});
  for (int i = 0; i < 7; ++i) list.Content().AddChild<Widget>("Cell" + std::to_string(i));
  list.LayoutGrid(3, {300, 200}, {20, 40}, 10, 10);
  EXPECT_FLOAT_EQ(list.Content().size.y, 10 + 3 * 200 + 2 * 40 + 10);
  const auto cell = [&](int i) { return static_cast<Widget*>(list.Content().Children()[i].get())->ScreenRect(); };
  EXPECT_FLOAT_EQ(cell(0).x, 540 - 150 - 320);
  EXPECT_FLOAT_EQ(cell(4).x, 540 - 150);
  EXPECT_FLOAT_EQ(cell(4).y, 10 + 240);
  EXPECT_FLOAT_EQ(cell(6).y, 10 + 480);
  EXPECT_FLOAT_EQ(list.MaxScroll(), 700 - 600);
}

}  // namespace
}  // namespace tw::test
