// The window's placement survives a run through the preferences store, a damaged or partial one is read
// safely, and a position is put back only where a connected display still shows the window.
#include <gtest/gtest.h>

#include "platform/Preferences.h"
#include "platform/sdl/WindowPlacement.h"

namespace tw::test {
namespace {

// Sets hasPosition along with the box, so the result counts as placed; maximized keeps its
// default. Placements without a position are built field by field in the tests instead.
WindowPlacement At(int x, int y, int w, int h) {
  WindowPlacement p;
  p.hasPosition = true;
  p.x = x;
  p.y = y;
  p.width = w;
  p.height = h;
  return p;
}

TEST(WindowPlacement, SurvivesARunUnderItsKeys) {
  auto prefs = Preferences::InMemory();
  EXPECT_FALSE(WindowPlacement::Load(*prefs)) << "a first run has no placement";

  // The negative x is a valid place, left of the main display's origin, so it has to come back
  // unchanged and cannot stand for a missing position.
  WindowPlacement saved = At(-1200, 40, 800, 1000);
  saved.maximized = true;
  saved.Save(*prefs);
  EXPECT_EQ(prefs->GetInt("WindowWidth"), 800);
  EXPECT_EQ(prefs->GetInt("WindowHeight"), 1000);
  EXPECT_EQ(prefs->GetInt("WindowX"), -1200);
  EXPECT_EQ(prefs->GetInt("WindowY"), 40);
  EXPECT_EQ(prefs->GetInt("WindowMaximized"), 1);

  const auto loaded = WindowPlacement::Load(*prefs);
  ASSERT_TRUE(loaded);
  EXPECT_TRUE(loaded->hasPosition);
  EXPECT_EQ(loaded->x, -1200);
  EXPECT_EQ(loaded->y, 40);
  EXPECT_EQ(loaded->width, 800);
  EXPECT_EQ(loaded->height, 1000);
  EXPECT_TRUE(loaded->maximized);

  // A window the system placed forgets an old position and is no longer maximised.
  WindowPlacement unplaced;
  // Goes into the same store as the first save, so the old WindowX and the maximised flag are
  // still there unless this save removes or overwrites them.
  unplaced.width = 540;
  unplaced.height = 960;
  unplaced.Save(*prefs);
  const auto again = WindowPlacement::Load(*prefs);
  ASSERT_TRUE(again);
  EXPECT_FALSE(again->hasPosition);
  EXPECT_FALSE(again->maximized);
  EXPECT_FALSE(prefs->HasKey("WindowX"));
}

TEST(WindowPlacement, DamagedOrPartialValuesAreReadSafely) {
  // A width of 0 means the key is never written, and xAsText matters only when storeX is set. The
  // want fields are compared only for cases that load.
  struct Case {
    const char* what;
    int width, height;
    bool storeX, storeY, xAsText;
    bool loads;
    int wantWidth, wantHeight;
    bool wantPosition;
  };
  // A missing width or a negative height rejects the whole placement, while a positive size out of
  // range is clamped: 10 by 20 rises to the minimum and 1 << 30 drops to kMaxSide. A bad or lone
  // coordinate costs only the position; the 700 by 900 size still loads.
  const Case cases[] = {
      {"complete", 700, 900, true, true, false, true, 700, 900, true},
      {"no width", 0, 900, true, true, false, false, 0, 0, false},
      {"negative height", 700, -5, true, true, false, false, 0, 0, false},
      {"too small: the window's minimum", 10, 20, true, true, false, true, WindowPlacement::kMinWidth,
       WindowPlacement::kMinHeight, true},
      {"absurdly large", 1 << 30, 1 << 30, true, true, false, true, WindowPlacement::kMaxSide,
       WindowPlacement::kMaxSide, true},
      {"only an x", 700, 900, true, false, false, true, 700, 900, false},
      {"an x that is text", 700, 900, true, true, true, true, 700, 900, false},
  };
  for (const Case& c : cases) {
    auto prefs = Preferences::InMemory();
    if (c.width) prefs->SetInt("WindowWidth", c.width);
    prefs->SetInt("WindowHeight", c.height);
    if (c.storeX) {
      if (c.xAsText) prefs->SetString("WindowX", "left");
      else prefs->SetInt("WindowX", 10);
    }
    if (c.storeY) prefs->SetInt("WindowY", 20);
    const auto p = WindowPlacement::Load(*prefs);
    // Stops the test on a mismatch, because the lines below read through p; a case that rightly
    // fails to load has nothing more to compare.
    ASSERT_EQ(p.has_value(), c.loads) << c.what;
    if (!p) continue;
    EXPECT_EQ(p->width, c.wantWidth) << c.what;
    EXPECT_EQ(p->height, c.wantHeight) << c.what;
    EXPECT_EQ(p->hasPosition, c.wantPosition) << c.what;
  }
}

TEST(WindowPlacement, APositionCountsOnlyOnAConnectedDisplay) {
  // A laptop screen with a second screen to its left, its top 200 points lower.
  const std::vector<Rect> two = {{0, 0, 1920, 1080}, {-1280, 200, 1280, 1024}};
  struct Case {
    const char* what;
    WindowPlacement place;
    std::vector<Rect> displays;
    bool on;
  };
  // The left display covers x -1280 to 0 and y 200 to 1224. A window at y 50 and 700 tall overlaps
  // it down to y 750 yet is refused, so overlap alone is not enough: its top edge lies above the
  // screen. At x 1500 a 600 wide window has 420 units on the main display and counts; at x 1900 it
  // has only 20 and does not. The seam case has its middle at -270 + 270 = 0, exactly where the
  // displays meet.
  const Case cases[] = {
      {"on the main display", At(100, 100, 540, 960), two, true},
      {"on the display to the left", At(-1000, 300, 540, 700), two, true},
      {"the left display unplugged", At(-1000, 300, 540, 700), {{0, 0, 1920, 1080}}, false},
      {"above the left display, where no screen is", At(-1000, 50, 540, 700), two, false},
      {"hanging off the right edge, grabbable", At(1500, 100, 600, 600), two, true},
      {"beyond the right edge", At(1900, 100, 600, 600), two, false},
      {"below every display", At(100, 1100, 540, 960), two, false},
      {"its middle on the seam between the displays", At(-270, 300, 540, 600), two, true},
      {"no displays reported", At(100, 100, 540, 960), {}, false},
      {"an empty display", At(100, 100, 540, 960), {{0, 0, 0, 0}}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.place.OnDisplay(c.displays), c.on) << c.what;

  WindowPlacement unplaced;
  unplaced.width = 540;
  unplaced.height = 960;
  EXPECT_FALSE(unplaced.OnDisplay(two)) << "no position is on no display";
}

// A remembered box that runs off its display opens whole on it: moved in, and shrunk where it is larger
// (the size a fullscreen without a window manager left behind); a box on no display is left to be centred.
TEST(WindowPlacement, ABoxThatRunsOffItsDisplayOpensWholeOnIt) {
  const std::vector<Rect> two = {{0, 0, 1280, 800}, {-1280, 200, 1280, 1024}};
  struct Case {
    const char* what;
    WindowPlacement place;
    int x, y, w, h;
  };
  const Case cases[] = {
      {"inside: unchanged", At(100, 80, 1000, 680), 100, 80, 1000, 680},
      {"off the right and bottom edges", At(600, 400, 1000, 680), 280, 120, 1000, 680},
      {"larger than the display", At(100, 80, 1280, 800), 0, 0, 1280, 800},
      {"far larger, a little off to the left", At(-40, 10, 2000, 1000), 0, 0, 1280, 800},
      {"on the display to the left, off its bottom", At(-1000, 700, 540, 700), -1000, 524, 540, 700},
      {"on no display: left alone", At(5000, 5000, 600, 600), 5000, 5000, 600, 600},
  };
  for (const Case& c : cases) {
    WindowPlacement p = c.place;
    p.KeepOnDisplay(two);
    EXPECT_EQ(p.x, c.x) << c.what;
    EXPECT_EQ(p.y, c.y) << c.what;
    EXPECT_EQ(p.width, c.w) << c.what;
    EXPECT_EQ(p.height, c.h) << c.what;
  }
}

}  // namespace
}  // namespace tw::test
