#include "progress/DeadEndPanels.h"

#include "board/GameController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "look/PageTexts.h"
#include "progress/Wallet.h"

namespace tw {

OutOfMovements::OutOfMovements(Preferences* prefs, Images* images, std::string name)
    : OfferPanel(std::move(name), images), prefs_(prefs) {
  panel = panelObject;
  shuffleButton = &AddButton("Shuffle", "UI/button_green", [this] { ShuffleButtonAction(); });
  watchAdButton = &AddButton("WatchAd", "UI/button_blue", [this] { WatchAdButtonAction(); });
  closeButton->onClick = [this] { CloseButtonAction(); };
  ApplyTexts();
}

void OutOfMovements::ApplyTexts() {
  title->text = texts->outOfMovementsText;
  message->text = texts->shuffleorplayText;
  Caption(*shuffleButton).text = texts->shuffleText;
  Caption(*watchAdButton).text = texts->watchadText;
}

void OutOfMovements::Shown() {
  ++opening_;
  listener = {this, "OnRewarded", [this] { OnRewarded(); }};
  ApplyTexts();
  if (callback) callback->OutOfMovementPanelEnable();
}

void OutOfMovements::Hidden() {
  if (ads) ads->StopListening(RewardedAds::kRewardEvent, listener);
  listener = {};
  if (callback) callback->OutOfMovementPanelDisable();
}

void OutOfMovements::WatchAdButtonAction() {
  if (!ads) return;
  ads->StartListening(RewardedAds::kRewardEvent, listener);
  ads->ShowRewardedAd([this, life = LifeToken(), opening = opening_] {
    if (!life.expired()) Rewarded(opening);
  });
}

void OutOfMovements::OnRewarded() { Rewarded(opening_); }

void OutOfMovements::Rewarded(int opening) {
  wallet::Add(prefs_, wallet::kShuffle, WalletPrices::kBoosterAdReward);
  if (gameController) gameController->UpdateShuffles();
  if (!IsShown() || opening != opening_) return;
  if (callback) callback->ShuffleActionOutOfMovements();
  Hide();
}

void OutOfMovements::ShuffleButtonAction() {
  if (callback) callback->ShuffleActionOutOfMovements();
  Hide();
}

void OutOfMovements::CloseButtonAction() { Hide(); }

// ---------------------------------------------------------------------------------------- second panel

StillOutOfMovements::StillOutOfMovements(Images* images, std::string name) : OfferPanel(std::move(name), images) {
  panel = panelObject;
  restartButton = &AddButton("Restart", "UI/button_yellow", [this] { RestartButtonAction(); });
  shuffleButton = &AddButton("Shuffle", "UI/button_green", [this] { ShuffleButtonAction(); });
  closeButton->onClick = [this] { CloseButtonAction(); };
  ApplyTexts();
}

void StillOutOfMovements::ApplyTexts() {
  title->text = texts->stilloutTitleText;
  message->text = texts->stilloutText;
  Caption(*restartButton).text = texts->restartText;
  Caption(*shuffleButton).text = texts->shuffleText;
}

void StillOutOfMovements::RestartButtonAction() {
  if (gameController && gameController->view) gameController->view->StopSound("game_background");
  if (callback) callback->RestartGameAction();
  Hide();
}

void StillOutOfMovements::ShuffleButtonAction() {
  if (callback) callback->ShuffleActionOutOfMovements();
  Hide();
}

void StillOutOfMovements::CloseButtonAction() { Hide(); }

// ---------------------------------------------------------------------------------- no clearable deal

NoClearableDeal::NoClearableDeal(Images* images, std::string name) : OfferPanel(std::move(name), images) {
  undoButton = &AddButton("Undo", "UI/button_green", [this] { UndoButtonAction(); });
  restartButton = &AddButton("Restart", "UI/button_yellow", [this] { RestartButtonAction(); });
  closeButton->onClick = [this] { Hide(); };
  ApplyTexts();
}

void NoClearableDeal::ApplyTexts() {
  title->text = texts->outOfMovementsText;
  message->text = texts->noClearableDealText;
  Caption(*undoButton).text = texts->undoText;
  Caption(*restartButton).text = texts->restartText;
}

void NoClearableDeal::UndoButtonAction() {
  Hide();
  if (callback) callback->UndoAction();
}

void NoClearableDeal::RestartButtonAction() {
  if (gameController && gameController->view) gameController->view->StopSound("game_background");
  if (callback) callback->RestartGameAction();
  Hide();
}

}  // namespace tw
