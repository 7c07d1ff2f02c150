#include "progress/BoosterPanel.h"

#include "board/GameController.h"
#include "look/PageTexts.h"
#include "look/TextForms.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "progress/Wallet.h"

namespace tw {

BoosterPanel::BoosterPanel(std::string name, const char* key, Preferences* prefs, Images* images)
    : OfferPanel(std::move(name), images), prefs_(prefs), key_(key) {
  panel = panelObject;
  use30CoinsButton = &AddButton("Use30Coins", "UI/button_green", [this] { Use30Coins(); });
  watchAdButton = &AddButton("WatchAd", "UI/button_purple", [this] { WatchAdAction(); });
  buyPackButton = &AddButton("BuyPack", "UI/button_yellow", [this] { BuyPackAction(); });
}

void BoosterPanel::ApplyTexts() {
  title->text = TitleText();
  message->text = coinsShort_ ? texts->coinsShortText : MessageText();
  Caption(*use30CoinsButton).text = texts->use30coinsText;
  Caption(*watchAdButton).text = texts->watchadText;
  Caption(*buyPackButton).text = texts->buyPackText;
}

void BoosterPanel::Shown() {
  ++opening_;
  coinsShort_ = false;
  use30CoinsButton->interactable = true;
  listener = {this, "OnRewarded", [this] { OnRewarded(); }};
  ApplyTexts();
  finalCoinCount = -1;
  intialCoinCount = wallet::Count(prefs_, wallet::kCoins);
  Enabled();
}

void BoosterPanel::Hidden() {
  if (ads) ads->StopListening(RewardedAds::kRewardEvent, listener);
  listener = {};
  // The counter shows the balance as it is now (a reward may have changed it while the panel showed); a
  // count-down that the owner starts next takes over from there.
  if (links) links->RefreshCoins();
  Disabled(intialCoinCount, finalCoinCount);
}

void BoosterPanel::Use30Coins() {
  const int h = wallet::Count(prefs_, key_);
  const int c = wallet::Count(prefs_, wallet::kCoins);
  if (!wallet::Spend(prefs_, wallet::kCoins, WalletPrices::kBoosterCoins)) {
    // Too few: nothing is paid; the panel says so, and its buy-pack button offers the store (as the unlock
    // panel does), while this one waits for coins.
    coinsShort_ = true;
    use30CoinsButton->interactable = false;
    ApplyTexts();
    return;
  }
  finalCoinCount = c - WalletPrices::kBoosterCoins;
  wallet::Add(prefs_, key_, 1);
  if (Label* count = CountText()) count->text = std::to_string(h + 1);
  Exchanged(finalCoinCount);
  Hide();
}

void BoosterPanel::WatchAdAction() {
  if (!ads) return;
  ads->StartListening(RewardedAds::kRewardEvent, listener);
  // The handler may come after the panel was closed, or after it opened again for something else.
  ads->ShowRewardedAd([this, life = LifeToken(), opening = opening_] {
    // The life token is tested before any member is touched, because the panel may have been
    // destroyed while the advertisement ran.
    if (!life.expired()) Rewarded(opening);
  });
}

// The bus call carries no opening number, so the reward counts for the current one.
void BoosterPanel::OnRewarded() { Rewarded(opening_); }

// A reward asked for in opening 3 that arrives during opening 4 still adds the boosters and
// rewrites the count, but leaves the panel up.
void BoosterPanel::Rewarded(int opening) {
  wallet::Add(prefs_, key_, WalletPrices::kBoosterAdReward);
  UpdateCount();
  if (IsShown() && opening == opening_) Hide();
}

void BoosterPanel::BuyPackAction() {
  // Closed first: its release of the timer comes before the store takes its own hold.
  Hide();
  ClosedForStore();
  if (links) links->OpenStore();
}

void BoosterPanel::CloseAction() { Hide(); }

// -------------------------------------------------------------------------------------------------- hint

HintPanel::HintPanel(Preferences* prefs, Images* images, std::string name)
    : BoosterPanel(std::move(name), wallet::kHint, prefs, images) {
  // Called here and not in the base constructor, where TitleText and MessageText are still pure
  // virtual.
  ApplyTexts();
}

const std::string& HintPanel::TitleText() const { return texts->getMoreHintsText; }
const std::string& HintPanel::MessageText() const { return texts->noHintsLeftText; }

void HintPanel::Enabled() {
  if (callback) callback->OnHintPanelEnable();
}

void HintPanel::Disabled(int intial, int final) {
  if (callback) callback->OnHintPanelDisable(intial, final);
}

void HintPanel::UpdateCount() {
  // Without a game controller the label is written directly from the stored count, and without a
  // label there is nothing to refresh.
  if (gameController) gameController->UpdateHints();
  else if (hintText) hintText->text = std::to_string(wallet::Count(prefs_, wallet::kHint));
}

// ----------------------------------------------------------------------------------------------- shuffle

ShufflePanel::ShufflePanel(Preferences* prefs, Images* images, std::string name)
    : BoosterPanel(std::move(name), wallet::kShuffle, prefs, images) {
  ApplyTexts();
}

const std::string& ShufflePanel::TitleText() const { return texts->getMoreShufflesText; }
const std::string& ShufflePanel::MessageText() const { return texts->noShufflesLeftText; }

void ShufflePanel::Enabled() {
  if (callback) callback->OnShufflePanelEnable();
}

void ShufflePanel::Disabled(int intial, int final) {
  if (callback) callback->OnShufflePanelDisable(intial, final);
}

void ShufflePanel::UpdateCount() {
  if (gameController) gameController->UpdateShuffles();
  else if (shuffleText) shuffleText->text = std::to_string(wallet::Count(prefs_, wallet::kShuffle));
}

void ShufflePanel::Exchanged(int coinsLeft) {
  if (coinsText) coinsText->text = Counted(*texts, texts->coinCountText, coinsLeft);
}

void ShufflePanel::ClosedForStore() {
  if (gameController && gameController->view) gameController->view->ClosePanel(PagePanel::StillOutOfMovements);
}

}  // namespace tw
