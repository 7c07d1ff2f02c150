// The whole game built as the binary builds it (the same start-up, headless, with the window hooks the app
// owns), then every seam and hook that a page, panel or controller calls is checked: one left unset is a
// button or a promise that does nothing in the shipped game, whatever a test that fills it in itself shows.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "board/GameController.h"
#include "daily/CalendarController.h"
#include "daily/DailyChallengesController.h"
#include "daily/DailyRewardController.h"
#include "daily/DailyRewardGotPanel.h"
#include "language/LanguagePanel.h"
#include "platform/World.h"
#include "progress/BoosterPanel.h"
#include "progress/CoinLabel.h"
#include "progress/DeadEndPanels.h"
#include "progress/GameComletedPanelController.h"
#include "progress/RewardController.h"
#include "progress/StoreController.h"
#include "progress/UnblockPanel.h"
#include "services/RewardedAdService.h"
#include "services/SponsoredBreakPanel.h"
#include "shell/ApplicationController.h"
#include "shell/GamePageHud.h"
#include "shell/GamePageNavController.h"
#include "shell/GameShell.h"
#include "shell/LoadingScreen.h"
#include "shell/MenuController.h"
#include "shell/PauseController.h"
#include "shell/SettingsController.h"
#include "tutorial/HowToPlayController.h"
#include "support/TempDir.h"

namespace tw::test {
namespace {

// Walks the built scene tree and gathers the names of empty seams, so that a single run reports
// them together instead of stopping at the first. The test starts the app, advances it until the
// pages exist, and then uses All to find objects by type. Each seam found goes through Check,
// which appends to names, and the list is judged once at the end. The order matters: a lookup made
// before the pages are built would not find their objects.
struct Unset {
  std::vector<std::string> names;
  // Records the seam's name when it is empty.
  template <class T>
  void Check(const std::string& name, const T& seam) {
    // Relies on the seam's conversion to bool, so one template serves both pointers and
    // std::function members. It tests only for emptiness and never calls the seam.
    if (!seam) names.push_back(name);
  }
};

// Returns the objects of type T in depth-first order, each parent before its children and the root
// included. The pointers are borrowed from the tree and hold only while those objects live.
template <class T>
std::vector<T*> All(SceneObject& root) {
  std::vector<T*> found;
  // A lambda held in auto cannot name itself, so std::function gives it a name to recurse through.
  // It captures itself by reference, which is fine because it runs only within this call.
  std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
    // The cast also matches classes derived from T, and gives null for other objects, which are
    // skipped while their children are still visited.
    if (auto* t = dynamic_cast<T*>(&o)) found.push_back(t);
    for (const auto& child : o.Children()) walk(*child);
  };
  walk(root);
  return found;
}

TEST(WiringComplete, EverySeamOfTheGameAsBuiltIsSet) {
  // Declared before the app, so it is destroyed after it and the folder outlives the game that
  // uses it.
  TempDir data;
  Options options = ParseOptions({"--automate", "--data-dir", data.path().string(), "--seed", "1"});
  GameApp app(options);
  ASSERT_TRUE(app.StartAutomated());
  app.AdvanceSeconds(6);  // the splash, then every page is built
  SceneObject& root = app.GetWorld().Root();
  Unset u;

  // at(0) throws when the tree holds no such object, which fails the test here instead of reading
  // past an empty vector.
  GameController* gc = All<GameController>(root).at(0);
  u.Check("GameController.flow", gc->flow);
  u.Check("GameController.savedGames", gc->savedGames);
  u.Check("GameController.timer", gc->timer);
  u.Check("GameController.view", gc->view);
  u.Check("GameController.dataController", gc->dataController);
  u.Check("GameController.cameraTransform", gc->cameraTransform);
  u.Check("GameController.tileSpriteStore", gc->tileSpriteStore);

  GamePageHud* hud = All<GamePageHud>(root).at(0);
  u.Check("GamePageHud.coinCount", hud->coinCount);
  u.Check("GamePageHud.window", hud->window);
  // The panels are reached through the HUD's own pointers, so those must be set before the seams
  // behind them can be checked.
  u.Check("LoadingScreen.clockHolds", hud->loadingPanel->clockHolds);
  u.Check("PauseController.callback", hud->pauseController->callback);
  u.Check("GameComletedPanelController.callback", hud->gameComletedPanel->callback);
  RewardController& reward = *hud->levelCompletePanel;
  u.Check("RewardController.callback", reward.callback);
  u.Check("RewardController.ads", reward.ads);
  for (BoosterPanel* b : All<BoosterPanel>(root)) {
    // The object's own name prefixes its seams, so a failure tells which of several booster panels
    // is incomplete.
    const std::string n = b->Name();
    u.Check(n + ".ads", b->ads);
    u.Check(n + ".links", b->links);
    u.Check(n + ".gameController", b->gameController);
    u.Check(n + ".coinsText", b->coinsText);
  }
  // The label is fixed here, so two panels with the same empty seam list the same name twice.
  for (OutOfMovements* p : All<OutOfMovements>(root)) {
    u.Check("OutOfMovements.ads", p->ads);
    u.Check("OutOfMovements.callback", p->callback);
    u.Check("OutOfMovements.gameController", p->gameController);
  }
  for (StillOutOfMovements* p : All<StillOutOfMovements>(root)) u.Check("StillOutOfMovements.callback", p->callback);
  for (NoClearableDeal* p : All<NoClearableDeal>(root)) u.Check("NoClearableDeal.callback", p->callback);

  for (StoreController* s : All<StoreController>(root)) {
    u.Check("StoreController.ads", s->ads);
    u.Check("StoreController.coinLabel", s->coinLabel);
    u.Check("StoreController.gameController", s->gameController);
  }
  for (CoinLabel* c : All<CoinLabel>(root)) {
    u.Check("CoinLabel.links", c->links);
    u.Check("CoinLabel.onClick", c->onClick);
  }
  for (UnblockPanel* p : All<UnblockPanel>(root)) {
    u.Check("UnblockPanel.openStore", p->openStore);
  }
  for (DailyChallengesController* d : All<DailyChallengesController>(root)) {
    u.Check("DailyChallengesController.calendarController", d->calendarController);
    u.Check("DailyChallengesController.newObject", d->newObject);
  }
  // The daily panels' links find the rewarded breaks by name when they need them.
  u.Check("GameShell's RewardedAds", All<GameShell>(root).at(0)->FindAs<RewardedAdService>("RewardedAds"));
  for (DailyRewardGotPanel* p : All<DailyRewardGotPanel>(root)) {
    u.Check("DailyRewardGotPanel.callback", p->callback);
    u.Check("DailyRewardGotPanel.playClick", p->playClick);
  }
  for (SettingsController* s : All<SettingsController>(root)) {
    u.Check("SettingsController.links", s->links);
  }
  for (MenuController* m : All<MenuController>(root)) {
    u.Check("MenuController.savedGameExists", m->savedGameExists);
    u.Check("MenuController.selectSavedLevel", m->selectSavedLevel);
    u.Check("MenuController.linkFailed", m->linkFailed);
  }
  for (SettingsController* s : All<SettingsController>(root)) u.Check("SettingsController.linkFailed", s->linkFailed);
  for (SponsoredBreakPanel* b : All<SponsoredBreakPanel>(root)) {
    u.Check("SponsoredBreakPanel.onShown", b->onShown);
    u.Check("SponsoredBreakPanel.onHidden", b->onHidden);
  }
  for (ApplicationController* a : All<ApplicationController>(root)) u.Check("ApplicationController.game", a->game);

  // The message lambda runs only on failure. With GameController.view and CoinLabel.links empty,
  // it prints "left unset:" and then those two names, each indented on its own line.
  EXPECT_TRUE(u.names.empty()) << [&] {
    std::string all;
    for (const std::string& n : u.names) all += "\n  " + n;
    return "left unset:" + all;
  }();
}

}  // namespace
}  // namespace tw::test
