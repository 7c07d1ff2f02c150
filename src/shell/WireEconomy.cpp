/*
 * Ties the coin counter, the store, the booster and out-of-moves panels and the rewarded
 * advertisements together on pages that already exist. One RewardedAdService is shared by the
 * panels that pay through an advertisement, and the coin counter made here is handed to the store
 * and the boosters. A tap on the counter goes through the navigation, which opens the store panel.
 * The sponsored break stops the level timer through a named hold, and a language applier refreshes
 * the panels' texts.
 */
#include "shell/PageWiring.h"

#include "board/GameController.h"
#include "language/LanguageManager.h"
#include "platform/ui/Canvas.h"
#include "progress/BoosterPanel.h"
#include "progress/CoinLabel.h"
#include "progress/DeadEndPanels.h"
#include "progress/RewardController.h"
#include "progress/StoreController.h"
#include "progress/StorePanel.h"
#include "services/AdMobManager.h"
#include "services/AdSettings.h"
#include "services/EventManager.h"
#include "services/MorvAdsManager.h"
#include "services/RewardedAdService.h"
#include "services/SponsoredBreakCards.h"
#include "services/SponsoredBreakPanel.h"
#include "services/SponsoredBreakProvider.h"
#include "shell/AudioProvider.h"
#include "shell/GameContext.h"
#include "shell/GamePageHud.h"
#include "shell/GamePageNavController.h"
#include "shell/GameSetup.h"
#include "shell/ShellDumps.h"
#include "shell/ShellLinks.h"

namespace tw {

// The navigation's store panel and the hud with its panels must be built before this runs, because
// they are dereferenced without a null check.
void WireEconomy(PageWiring& w) {
  GameShell& shell = w.shell;
  GameContext& context = w.context;
  const Services& s = w.context.services;
  Canvas& canvas = w.context.canvas;
  DataController& data = w.data;
  GameController& gc = w.gc;
  GamePageHud& hud = w.hud;
  // The event bus, the coin counter, the store's and the booster panels' collaborators, and the rewarded
  // advertisements: our own sponsored breaks behind the ad manager. `rewardedAds` is what every panel that
  // pays through an advertisement is handed (RewardedAdRequest(&rewardedAds) gives a plain request).
  shell.AddChild<EventManager>().Init();
  RewardedAdService& rewardedAds = shell.AddChild<RewardedAdService>();
  CoinLabel& coinCounter = canvas.AddChild<CoinLabel>(s.prefs, shell.texts, s.images);
  coinCounter.links = &w.links.coinLabel;
  coinCounter.onClick = [&shell] { shell.nav->EnableStorePanel(); };
  coinCounter.playClickSound = false;  // the navigation plays it
  shell.coinLabel = &coinCounter;
  // The navigation keeps the panel under a more general type; the cast is unchecked, so
  // inStorePanel has to be a StorePanel.
  auto* storePanel = static_cast<StorePanel*>(shell.nav->inStorePanel);
  storePanel->texts = &shell.texts;
  StoreController& store = storePanel->Controller();
  store.coinLabel = &coinCounter;
  store.gameController = &gc;
  store.ads = &rewardedAds;
  hud.coinCount = [&store](int from, int to) { store.AnimateStoreCoins(from, to); };
  for (BoosterPanel* booster : {static_cast<BoosterPanel*>(hud.hintPanel), static_cast<BoosterPanel*>(hud.shufflePanel)}) {
    booster->texts = &shell.texts;
    booster->ads = &rewardedAds;
    booster->coinsText = coinCounter.storeButton;
    booster->links = &w.links.boosters;
  }
  // This panel gets no texts pointer: WireLevelFlow passes the texts to its ApplyTexts instead.
  hud.levelCompletePanel->ads = &rewardedAds;
  hud.OutOfMovementsPanel->texts = &shell.texts;
  hud.OutOfMovementsPanel->ads = &rewardedAds;
  hud.stillOutOfMovementsPanel->texts = &shell.texts;
  hud.noClearableDealPanel->texts = &shell.texts;
  hud.winnableLostPanel->texts = &shell.texts;
  // The sponsored break: last on the canvas, so over everything; it holds the level timer while it shows.
  SponsoredBreakPanel& breakPanel = canvas.AddChild<SponsoredBreakPanel>(s.images);
  breakPanel.texts = &shell.texts;
  // Hold and Release must use the same name, or the level timer would stay held after the break is
  // hidden.
  breakPanel.onShown = [&gc] { gc.timerHolds.Hold("SponsoredBreak"); };
  breakPanel.onHidden = [&gc] { gc.timerHolds.Release("SponsoredBreak"); };
  // The provider takes the panel's address, so the panel is created first; the ad manager below is
  // in turn built over the provider.
  SponsoredBreakProvider& breaks = shell.AddChild<SponsoredBreakProvider>(
      s.prefs, &breakPanel, std::make_unique<SponsoredBreakCards>(shell.texts, s.prefs, &data, shell.prices, s.clock, s.images));
  breaks.availabilityOverride = AdSettings::Parse(context.adsMode);
  AdMobManager& adManager = shell.AddChild<AdMobManager>(breaks, "sponsored-break");
  MorvAdsManager::InitializeAds(true, nullptr);
  if (shell.language)
    shell.language->AddApplier([&coinCounter, &hud, storePanel] {
      coinCounter.Refresh();
      storePanel->ApplyTexts();
      // The list names OfferPanel* outright because the panels have different types, from which no
      // common element type could be deduced.
      for (OfferPanel* p : std::initializer_list<OfferPanel*>{hud.hintPanel, hud.shufflePanel, hud.OutOfMovementsPanel,
                                                              hud.stillOutOfMovementsPanel, hud.noClearableDealPanel})
        p->ApplyTexts();
    });
  if (context.automation) AddAdsDump(*context.automation, adManager, breaks, breakPanel);
}

}  // namespace tw
