/*
 * Runs a visit to the store and the counts on the coin counter. The panel's show and hide lead to
 * EnableStore and LeaveStore; between them Get40CoinsAction asks for an advertisement whose
 * handler pays through OnRewarded. intialCoinCount links the two halves: it is the balance from
 * which LeaveStore counts up. Counts are routines that all start through StartCount, so one
 * replaces another.
 */
#include "progress/StoreController.h"

#include <algorithm>

#include "board/GameController.h"
#include "platform/World.h"
#include "progress/CoinLabel.h"
#include "progress/StorePanel.h"
#include "progress/Wallet.h"

namespace tw {
namespace {

constexpr Color kGain{0.35f, 0.95f, 0.4f, 1};
constexpr Color kLoss{1, 0.38f, 0.35f, 1};

}  // namespace

StoreController* StoreController::instance = nullptr;

StoreController::StoreController(Preferences* prefs, StoreLinks& links, std::string name)
    : SceneObject(std::move(name)), links(links), prefs_(prefs) {
  if (!instance) instance = this;
  // Only the fields: entering the store (its analytics, the music stopped) waits for the panel to show.
  intialCoinCount = wallet::Count(prefs_, wallet::kCoins);
  listener = {this, "OnRewarded", [this] { OnRewarded(); }};
}

StoreController::~StoreController() {
  // A later store never took the pointer over, so its end must not clear the first one's.
  if (instance == this) instance = nullptr;
}

void StoreController::Report(const std::string& event) const {
  links.Report(event);
}

void StoreController::storeopener() {
  if (panel) panel->Show();
}

void StoreController::EnableStore() {
  open_ = true;
  intialCoinCount = wallet::Count(prefs_, wallet::kCoins);
  Report("store_enter");
  currentBGAudio = GamePageShown() ? "game_background" : "menu_background";
  links.StopOneShots();
  links.StopSound(currentBGAudio);
  if (GamePageShown() && gameController) {
    gameController->timerHolds.Hold(kTimerHold);
    if (GamePageView* view = gameController->view) {
      view->ClosePanel(PagePanel::OutOfMovements);
      view->ClosePanel(PagePanel::StillOutOfMovements);
    }
  }
  // LeaveStore empties the listener, so each entry builds it again.
  listener = {this, "OnRewarded", [this] { OnRewarded(); }};
}

void StoreController::Get40CoinsAction() {
  Report("store_rewarded_ads_get40coins_clicked");
  if (!ads) return;
  ads->StartListening(RewardedAds::kRewardEvent, listener);
  // The handler may run after the store is destroyed; life_ has then expired and the store's
  // members are not touched.
  ads->ShowRewardedAd([this, life = std::weak_ptr<int>(life_)] {
    if (!life.expired()) OnRewarded();
  });
}

void StoreController::OnRewarded() {
  // Read before the payment: read after it, the start would equal the balance and LeaveStore would
  // count nothing. Two rewards in one visit, 100 to 140 to 180, leave 140 here, so the closing
  // count covers the last 40.
  intialCoinCount = wallet::Count(prefs_, wallet::kCoins);
  wallet::Add(prefs_, wallet::kCoins, WalletPrices::kStoreAdCoins);
  // Paid after the store closed: no count-up comes, so the counter shows the new balance now.
  if (!open_) links.RefreshCoins();
}

void StoreController::CloseButtonAction() {
  // Hiding reaches LeaveStore through the panel's Hidden; the direct call serves a store with no
  // panel on screen.
  if (panel && panel->IsShown()) panel->Hide();
  else LeaveStore();
}

void StoreController::LeaveStore() {
  // A second call for the same visit ends here, so sound, report and count come once.
  if (!open_) return;
  open_ = false;
  Report("store_close");
  links.PlayEffect("button");
  currentBGAudio = GamePageShown() ? "game_background" : "menu_background";
  links.PlayMusic(currentBGAudio, true);
  // Released whether or not the store held it: a release of nothing does nothing.
  if (gameController) gameController->timerHolds.Release(kTimerHold);
  // Must precede the reset below, as the bus knows the handler by its owner and method.
  if (ads) ads->StopListening(RewardedAds::kRewardEvent, listener);
  listener = {};
  links.RefreshCoins();
  const int coins = wallet::Count(prefs_, wallet::kCoins);
  if (intialCoinCount < coins) AnimateCoinRewardText(coins);
}

// ------------------------------------------------------------------------------------------------ counts

bool StoreController::Counting() const {
  // count_ keeps its id after a count has ended, so the world is asked whether it still runs.
  const World* world = GetWorld();
  return count_ && world && world->IsRoutineRunning(count_);
}

RoutineId StoreController::StartCount(Routine routine) {
  if (count_) StopRoutine(count_);
  count_ = 0;
  // A stopped count never reaches its own last lines, so its flag is lowered here.
  if (coinLabel) coinLabel->counting = false;
  if (!coinLabel) return 0;
  count_ = StartRoutine(std::move(routine));
  return count_;
}

RoutineId StoreController::AnimateCoinRewardText(int num) { return StartCount(CountUp(intialCoinCount, num)); }

RoutineId StoreController::AnimateCoinDecreaseRewardText(int intialCount, int finalCount) {
  return StartCount(CountDown(intialCount, std::max(0, finalCount)));
}

void StoreController::AnimateStoreCoins(int intialCount, int finalCount) {
  AnimateCoinDecreaseRewardText(intialCount, finalCount);
}

// The numbers shown are balances: from the old one to the new one, a step every 0.1 s, then the balance.
Routine StoreController::CountUp(int from, int to) {
  // Both ends are shown: 100 to 140 is 41 numbers, about 4.1 s.
  coinLabel->counting = true;
  for (int count = from; count <= to; ++count) {
    coinLabel->ShowCount("+", count, kGain);
    co_await Seconds{kCountStep};
  }
  co_await NextFrame{};
  coinLabel->counting = false;
  coinLabel->Refresh();
}

// When from is already below to, no number is shown and only the closing refresh happens.
Routine StoreController::CountDown(int from, int to) {
  coinLabel->counting = true;
  for (int count = from; count >= to; --count) {
    coinLabel->ShowCount("-", count, kLoss);
    co_await Seconds{kCountStep};
  }
  co_await NextFrame{};
  coinLabel->counting = false;
  coinLabel->Refresh();
}

}  // namespace tw
