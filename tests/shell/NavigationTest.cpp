// Page navigation: one page shown at a time, moves by name and by position, the menu music rule and the
// overlays.
#include <gtest/gtest.h>

#include "ShellWorld.h"
#include "platform/ui/Panel.h"
#include "shell/GamePageNavController.h"
#include "support/LogCapture.h"

namespace tw::test {
namespace {

struct Nav : ShellWorld {
  GamePageNavController* nav = nullptr;
  Nav() {
    nav = &ui->world->Root().AddChild<GamePageNavController>(audio);
    for (const char* name : {"MenuPage", "CategoriesPage", "LevelsPage", "GamePage", "HowtoPlayPage"}) {
      Widget& page = canvas().AddChild<Widget>(name);
      page.SetActive(false);
      nav->pages.push_back(&page);
    }
    nav->pausePanel = &canvas().AddChild<Panel>("PausePanel");
    nav->inStorePanel = &canvas().AddChild<Panel>("StorePanel");
    nav->GoToPageAction("MenuPage");
    Sounds();
  }
  std::vector<std::string> Shown() const {
    std::vector<std::string> shown;
    for (const Widget* p : nav->pages)
      if (p->ActiveSelf()) shown.push_back(p->Name());
    return shown;
  }
};

TEST(Navigation, ForwardAndBackMoveOnePageAndStopAtTheEnds) {
  Nav n;
  n.nav->BackAction();  // on the first page: nothing
  EXPECT_EQ(n.Shown(), std::vector<std::string>{"MenuPage"});
  for (const char* expected : {"CategoriesPage", "LevelsPage", "GamePage", "HowtoPlayPage"}) {
    n.nav->NexPageAction();
    EXPECT_EQ(n.Shown(), std::vector<std::string>{expected});
  }
  n.nav->NexPageAction();  // on the last page: nothing
  EXPECT_EQ(n.Shown(), std::vector<std::string>{"HowtoPlayPage"});
  n.nav->BackAction();
  EXPECT_EQ(n.nav->GetActivePage(), "GamePage");
  // Neither direction touches the music: only the clicks are heard.
  for (const std::string& s : n.Sounds()) EXPECT_EQ(s, "button");
}

TEST(Navigation, EveryPageButTheGameRestartsTheMenuMusic) {
  Nav n;
  n.nav->GoToPageAction("CategoriesPage");
  // (A stop is noted only for a track that plays: the game music never started here.)
  EXPECT_EQ(n.Sounds(),
            (std::vector<std::string>{"button", "stop:menu_background", "stop:", "music:menu_background"}));
  // Even when it is already playing, it starts again from the beginning.
  n.nav->GoToPageAction("MenuPage");
  EXPECT_EQ(n.Sounds().back(), "music:menu_background");
  n.nav->GoToPageAction("GamePage");
  EXPECT_EQ(n.Sounds(), std::vector<std::string>{"button"}) << "the game page plays its own music";
  EXPECT_EQ(n.Shown(), std::vector<std::string>{"GamePage"});
}

TEST(Navigation, AnUnknownPageHidesEveryPageAndIsLogged) {
  Nav n;
  LogCapture log;
  n.nav->GoToPageAction("NoSuchPage");
  EXPECT_TRUE(n.Shown().empty());
  EXPECT_EQ(n.nav->GetActivePage(), "");
  EXPECT_EQ(log.Count("NoSuchPage"), 1);
}

TEST(Navigation, OverlaysOpenOverThePageAndAreListedInOrder) {
  Nav n;
  n.nav->EnableStorePanel();
  n.nav->EnablePause();
  EXPECT_EQ(n.nav->GetActivePage(), "MenuPage");
  const auto open = n.nav->OpenOverlays();
  ASSERT_EQ(open.size(), 2u);
  EXPECT_EQ(open[0]->Name(), "PausePanel");  // in the navigation's fixed order
  EXPECT_EQ(open[1]->Name(), "StorePanel");
  n.nav->EnableDaily();  // no daily panel yet: only the click
  EXPECT_EQ(n.nav->OpenOverlays().size(), 2u);
}

TEST(Navigation, OnlyTheFirstControllerRegisters) {
  Nav n;
  n.nav->RegisterAndBuildBoard();
  GamePageNavController second(nullptr);
  second.RegisterAndBuildBoard();
  EXPECT_EQ(GamePageNavController::Instance(), n.nav);
}

}  // namespace
}  // namespace tw::test
