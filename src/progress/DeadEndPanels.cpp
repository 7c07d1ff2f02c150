/*
 * Builds the dead-end panels and carries out what their buttons ask. The constructors only add
 * buttons and wire them; callback and gameController are still null then, so the actions and Shown
 * test them at the moment of use. Each opening refreshes the texts, and the panels with a
 * conditional way back decide again whether to show it. OutOfMovements alone has state that
 * outlives a showing: an advertisement's reward can arrive after the panel has closed or opened
 * again, so it carries the number of the opening it was asked in.
 */
#include "progress/DeadEndPanels.h"

#include "board/GameController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "look/PageTexts.h"
#include "progress/Wallet.h"

namespace tw {

// Takes the pointer by reference because the panel's gameController is set after construction; a
// copy taken here would stay null. The click handler keeps references to both arguments, so they
// must live as long as the button: callers pass the panel itself and its own member.
Button& AddUndoToWinnable(OfferPanel& panel, GameController*& gameController) {
  Button& b = panel.AddButton("UndoToWinnable", "UI/button_purple", [&panel, &gameController] {
    panel.Hide();
    if (gameController) gameController->UndoToWinnableAction();
  });
  // Hidden until a Shown finds the offer open through ShowUndoToWinnable.
  panel.ShowButton(b, false);
  return b;
}

// Without a controller the button is hidden, not left as it was at the previous opening.
void ShowUndoToWinnable(OfferPanel& panel, Button* button, const GameController* gameController) {
  if (button) panel.ShowButton(*button, gameController && gameController->OffersUndoToWinnable());
}

OutOfMovements::OutOfMovements(Preferences* prefs, Images* images, std::string name)
    : OfferPanel(std::move(name), images), prefs_(prefs) {
  panel = panelObject;
  undoToWinnableButton = &AddUndoToWinnable(*this, gameController);
  shuffleButton = &AddButton("Shuffle", "UI/button_green", [this] { ShuffleButtonAction(); });
  watchAdButton = &AddButton("WatchAd", "UI/button_purple", [this] { WatchAdButtonAction(); });
  closeButton->onClick = [this] { CloseButtonAction(); };
  // Comes last, since ApplyTexts writes through the button pointers set above.
  ApplyTexts();
}

void OutOfMovements::ApplyTexts() {
  title->text = texts->outOfMovementsText;
  message->text = texts->shuffleorplayText;
  Caption(*shuffleButton).text = texts->shuffleText;
  Caption(*watchAdButton).text = texts->watchadText;
  Caption(*undoToWinnableButton).text = texts->undoToWinnableText;
}

// The new number marks rewards asked for in earlier openings as late. An advertisement started in
// opening 1 that pays out in opening 2 still adds its shuffle, but does not touch the board.
void OutOfMovements::Shown() {
  ++opening_;
  // Only prepared here; it is registered when the player asks for an advertisement.
  listener = {this, "OnRewarded", [this] { OnRewarded(); }};
  ShowUndoToWinnable(*this, undoToWinnableButton, gameController);
  ApplyTexts();
  if (callback) callback->OutOfMovementPanelEnable();
}

void OutOfMovements::Hidden() {
  // The listener must still be the registered one here, so it is cleared only afterwards.
  if (ads) ads->StopListening(RewardedAds::kRewardEvent, listener);
  listener = {};
  if (callback) callback->OutOfMovementPanelDisable();
}

void OutOfMovements::WatchAdButtonAction() {
  if (!ads) return;
  ads->StartListening(RewardedAds::kRewardEvent, listener);
  // The advertisement can end after this panel is destroyed, so the life token is tested before
  // any member is touched. The opening is captured by value: reading opening_ later would give the
  // current opening, not the one that asked.
  ads->ShowRewardedAd([this, life = LifeToken(), opening = opening_] {
    if (!life.expired()) Rewarded(opening);
  });
}

// The event carries no opening, so the current one is passed and only IsShown can stop the shuffle
// from being spent.
void OutOfMovements::OnRewarded() { Rewarded(opening_); }

// The credit and the new count on the button come before the test, so a late reward is kept for
// later. Past the test, the panel is on screen in the same opening, and the shuffle is used at
// once.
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
  undoToWinnableButton = &AddUndoToWinnable(*this, gameController);
  restartButton = &AddButton("Restart", "UI/button_blue", [this] { RestartButtonAction(); });
  shuffleButton = &AddButton("Shuffle", "UI/button_green", [this] { ShuffleButtonAction(); });
  closeButton->onClick = [this] { CloseButtonAction(); };
  ApplyTexts();
}

void StillOutOfMovements::ApplyTexts() {
  title->text = texts->stilloutTitleText;
  message->text = texts->stilloutText;
  Caption(*restartButton).text = texts->restartText;
  Caption(*shuffleButton).text = texts->shuffleText;
  Caption(*undoToWinnableButton).text = texts->undoToWinnableText;
}

// Tells the callback nothing about opening, unlike OutOfMovements, which is why the timer is not
// held here.
void StillOutOfMovements::Shown() {
  ShowUndoToWinnable(*this, undoToWinnableButton, gameController);
  ApplyTexts();
}

void StillOutOfMovements::RestartButtonAction() {
  // The view is tested as well as the controller, since the sound is stopped through it. This
  // comes before the restart, so that music the restart may begin is not cut off.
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
  undoToWinnableButton = &AddUndoToWinnable(*this, gameController);
  undoButton = &AddButton("Undo", "UI/button_green", [this] { UndoButtonAction(); });
  restartButton = &AddButton("Restart", "UI/button_blue", [this] { RestartButtonAction(); });
  closeButton->onClick = [this] { Hide(); };
  ApplyTexts();
}

void NoClearableDeal::ApplyTexts() {
  title->text = texts->outOfMovementsText;
  message->text = texts->noClearableDealText;
  Caption(*undoButton).text = texts->undoText;
  Caption(*restartButton).text = texts->restartText;
  Caption(*undoToWinnableButton).text = texts->undoToWinnableText;
}

void NoClearableDeal::Shown() {
  ShowUndoToWinnable(*this, undoToWinnableButton, gameController);
  ApplyTexts();
}

// Closes before undoing, so whatever the undo changes or opens comes after this panel has gone.
void NoClearableDeal::UndoButtonAction() {
  Hide();
  if (callback) callback->UndoAction();
}

void NoClearableDeal::RestartButtonAction() {
  if (gameController && gameController->view) gameController->view->StopSound("game_background");
  if (callback) callback->RestartGameAction();
  Hide();
}

// ---------------------------------------------------------------------------------- board lost

WinnableLost::WinnableLost(Images* images, std::string name) : OfferPanel(std::move(name), images) {
  // Added directly and not through AddUndoToWinnable, so it is not hidden at first: this panel
  // exists for that one offer. The handler reads gameController at the click, when the owner has
  // had time to set it.
  undoToWinnableButton = &AddButton("UndoToWinnable", "UI/button_green", [this] {
    Hide();
    if (gameController) gameController->UndoToWinnableAction();
  });
  closeButton->onClick = [this] { Hide(); };
  ApplyTexts();
}

void WinnableLost::ApplyTexts() {
  title->text = texts->winnableLostTitleText;
  message->text = texts->winnableLostText;
  Caption(*undoToWinnableButton).text = texts->undoToWinnableText;
}

}  // namespace tw
