// The menu page: continue only with a saved game, the first new game through the tutorial, more games.
#include <gtest/gtest.h>

#include "ShellWorld.h"
#include "platform/UrlOpener.h"
#include "platform/ui/Button.h"
#include "shell/GamePageNavController.h"
#include "shell/MenuController.h"
#include "shell/WebAddresses.h"
#include "support/LogCapture.h"

namespace tw::test {
namespace {

// Builds a real menu and navigation around plain named widgets that stand for the other pages, so
// a test can call a menu action and read which page became active. The saved-game answer comes
// from a flag in the fixture, and opened addresses are recorded instead of launched. All pages are
// registered before the first move to the menu, since navigation finds them by name in that list.
struct Menu : ShellWorld {
  RecordingUrlOpener urls;
  GamePageNavController* nav = nullptr;
  MenuController* menu = nullptr;
  bool saved = false;
  explicit Menu(bool savedGame = false) : saved(savedGame) {
    nav = &ui->world->Root().AddChild<GamePageNavController>(audio);
    Services s = ui->world->GetServices();
    s.urls = &urls;
    menu = &canvas().AddChild<MenuController>(*nav, s);
    menu->savedGameExists = [this] { return saved; };
    nav->pages.push_back(menu);
    for (const char* name : {"CategoriesPage", "LevelsPage", "GamePage", "HowtoPlayPage"}) {
      nav->pages.push_back(&canvas().AddChild<Widget>(name));
    }
    nav->GoToPageAction("MenuPage");
  }
};

TEST(Menu, ContinueIsOfferedOnlyWithASavedGame) {
  for (const bool saved : {false, true}) {
    Menu m(saved);
    EXPECT_EQ(m.menu->continueButton->ActiveInHierarchy(), saved);
    // Created after the menu is built, so only messages from ContinueGame are counted.
    LogCapture log;
    m.menu->ContinueGame();
    EXPECT_EQ(m.nav->GetActivePage(), saved ? "GamePage" : "MenuPage");
    EXPECT_EQ(m.nav->isFromContinue, saved);
    EXPECT_EQ(log.Count("Not saved"), saved ? 0 : 1);
  }
}

TEST(Menu, ContinueFlagIsSetBeforeTheGamePageShows) {
  Menu m(true);
  bool flagWhenShown = false;
  // Reads the flag at the moment the page is enabled; a check after ContinueGame would also pass
  // if the flag were set too late.
  struct Probe : Widget {
    explicit Probe(std::string name) : Widget(std::move(name)) {}
    std::function<void()> shown;
    void OnEnable() override { if (shown) shown(); }
  };
  // The menu is entry 0, so entry 3 is GamePage.
  auto& probe = m.nav->pages[3]->AddChild<Probe>("Probe");
  probe.shown = [&] { flagWhenShown = m.nav->isFromContinue; };
  m.menu->ContinueGame();
  EXPECT_TRUE(flagWhenShown);
}

TEST(Menu, TheFirstNewGameOpensTheTutorialThenTheCategories) {
  Menu m;
  m.menu->NewGame();
  EXPECT_EQ(m.nav->GetActivePage(), "HowtoPlayPage");
  m.nav->GoToPageAction("MenuPage");
  // The plain tutorial widget stores nothing, so the test writes the preference that changes where
  // NewGame leads.
  m.prefs->SetInt("OnStartPlay", 1);
  m.menu->NewGame();
  EXPECT_EQ(m.nav->GetActivePage(), "CategoriesPage");
}

TEST(Menu, MoreGamesOpensOnlyWebAddresses) {
  Menu m;
  m.menu->MoreGames();
  ASSERT_EQ(m.urls.opened.size(), 1u);
  EXPECT_EQ(m.urls.opened[0], WebAddresses{}.moreGames);
  // The count stays at 1, so a refused address does not fall back to the default one either.
  for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://a b", "sh -c x"}) {
    m.prefs->SetString("MoreGamesUrl", bad);
    m.menu->MoreGames();
  }
  EXPECT_EQ(m.urls.opened.size(), 1u);
}

}  // namespace
}  // namespace tw::test
