// The game as it starts in a world of its own: the splash and its bar, the pages in order, every page name
// the game's own buttons go to, and the back key's rules.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/Camera.h"
#include "platform/DataFolder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Slider.h"
#include "shell/GameContext.h"
#include "shell/GamePageNavController.h"
#include "shell/GameShell.h"
#include "shell/SplashController.h"
#include "support/GameWorld.h"
#include "support/TempDir.h"

namespace tw::test {
namespace {

// Builds the real game through StartGame in a headless world with its own temporary data folder,
// then drives it frame by frame from the test. Time passes only through Frames and Key, each
// stepping the world by a sixtieth of a second, so 300 frames are five game seconds. The tests
// read the outcome from the shell, its navigation and the stored preferences. Members are
// destroyed in reverse order: the world goes before the data folder it was given, and the
// temporary directory goes last. The shell and canvas pointers are borrowed from the world.
struct Game : OwnedServices {
  TempDir dataDir;
  DataFolder data{dataDir.path()};
  std::unique_ptr<World> world;
  GameShell* shell = nullptr;
  Canvas* canvas = nullptr;

  Game() : OwnedServices(TILEWISE_ASSETS_DIR, 1) {
    world = std::make_unique<World>(With(nullptr, &data));
    const GameView view(*world, 540, 960);
    canvas = view.canvas;
    GameContext ctx(*world, *canvas, *view.camera, world->GetServices());
    ctx.headless = true;
    StartGame(ctx);
    shell = world->Root().FindAs<GameShell>("GameShell");
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Step(1.0f / 60);
  }
  // Sends a key-down with no matching key-up, and uses up one frame doing so.
  void Key(tw::Key key) {
    InputEvent e{};
    e.type = InputEvent::Type::KeyDown;
    e.key = key;
    world->Step(1.0f / 60, {e});
  }
  // Empty while the shell has no navigation, so it can be asked at any point of the start.
  std::string Page() const { return shell->nav ? shell->nav->GetActivePage() : ""; }
};

TEST(Start, TheSplashShowsForItsTimeThenTheMenuFollowsTheLoading) {
  Game g;
  ASSERT_NE(g.shell, nullptr);
  SplashController* splash = g.shell->splash;
  ASSERT_NE(splash, nullptr);
  // The bar moves from the start, never backwards, and on with the loading steps.
  float last = 0;
  int frames = 0;
  for (; frames < 60 * 6 && !g.shell->Started(); ++frames) {
    if (frames == 60 * 2) {
      EXPECT_GT(splash->slider->Value(), 0.1f) << "moving while the splash waits";
    }
    if (frames == 60 * 4) {
      EXPECT_LT(splash->slider->Value(), SplashController::kWaitShare + 1e-4f) << "the work has not begun";
      EXPECT_FLOAT_EQ(splash->Progress(), 0);
    }
    const float now = splash->slider->Value();
    EXPECT_GE(now, last);
    last = now;
    g.Frames(1);
    // Leaves before the increment, so the frame that started the game is not counted: a start
    // during the 241st step gives 240. It also keeps the splash from being read once the shell has
    // let go of it, and last holds the bar's value from just before that step.
    if (g.shell->Started()) break;
  }
  EXPECT_GE(frames, 60 * 4) << "the splash shows for its time";
  EXPECT_GT(last, SplashController::kWaitShare) << "the loading steps moved it on";
  ASSERT_TRUE(g.shell->Started());
  EXPECT_EQ(g.shell->splash, nullptr);
  EXPECT_EQ(g.Page(), "MenuPage");
  EXPECT_EQ(g.world->Root().Find("SplashCanvas"), nullptr);
  EXPECT_EQ(g.prefs->GetInt("StartedPlay", 0), 0) << "the first-play aids wait for the game page";
  EXPECT_EQ(g.prefs->GetInt("Hint", 0), 0);
}

TEST(Start, PagesAreInTheirOrderAndEveryNamedTargetExists) {
  Game g;
  g.Frames(60 * 5);
  ASSERT_TRUE(g.shell->Started());
  std::vector<std::string> names;
  for (const Widget* p : g.shell->nav->pages) names.push_back(p->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"MenuPage", "CategoriesPage", "LevelsPage", "GamePage",
                                             "HowtoPlayPage"}));
  // Every page name that a button of the game goes to by name.
  for (const char* target : {"MenuPage", "CategoriesPage", "GamePage", "HowtoPlayPage"}) {
    g.shell->nav->GoToPageAction(target);
    // An unknown name would hide every page and give an empty string here.
    EXPECT_EQ(g.Page(), target);
  }
}

TEST(Start, TheBackKeyClosesThePanelOnTopThenGoesBackAPage) {
  Game g;
  g.Frames(60 * 5);
  g.Key(Key::Escape);
  EXPECT_EQ(g.Page(), "MenuPage") << "nothing before the menu";
  g.shell->nav->GoToPageAction("LevelsPage");
  g.shell->nav->EnableStorePanel();
  g.Frames(2);
  g.Key(Key::Escape);
  EXPECT_FALSE(g.shell->nav->inStorePanel->IsShown());
  EXPECT_EQ(g.Page(), "LevelsPage") << "the panel went first";
  // From here the key walks the page order by position: 2 to 1, then 1 to 0.
  g.Key(Key::Escape);
  EXPECT_EQ(g.Page(), "CategoriesPage");
  g.Key(Key::Escape);
  EXPECT_EQ(g.Page(), "MenuPage");
  g.shell->nav->GoToPageAction("HowtoPlayPage");
  // Not a step by position, which would lead from 4 to the game page at 3.
  g.Key(Key::Escape);
  EXPECT_EQ(g.Page(), "MenuPage");
  g.shell->nav->GoToPageAction("GamePage");
  g.Frames(10);
  g.Key(Key::Escape);
  EXPECT_TRUE(g.shell->nav->pausePanel->IsShown()) << "on the board the back key pauses";
  g.Key(Key::Escape);
  EXPECT_FALSE(g.shell->nav->pausePanel->IsShown());
  EXPECT_EQ(g.Page(), "GamePage");
}

}  // namespace
}  // namespace tw::test
