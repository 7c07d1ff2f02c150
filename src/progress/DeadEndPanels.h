#pragma once
// The two panels of a dead end (no free pair left on the board). The first (OutOfMovements) offers a
// shuffle, or one for watching a rewarded advertisement, and holds the game page's timer while it shows;
// the second (StillOutOfMovements), on the next dead end, offers a shuffle or a restart of the level and
// leaves the timer running. Both close after any of their buttons.
#include <string>

#include "progress/OfferPanel.h"
#include "progress/RewardedAds.h"

namespace tw {

class GameController;
class OutOfMovementDelegate;
class Preferences;
class NoClearableDealDelegate;
class StillOutOfMovementDelegate;

// The way back offered on a dead end with the still-winnable mark on, once the board cannot be cleared: the
// dead-end panels add it as their first button, shown only then.
Button& AddUndoToWinnable(OfferPanel& panel, GameController*& gameController);
void ShowUndoToWinnable(OfferPanel& panel, Button* button, const GameController* gameController);

class OutOfMovements : public OfferPanel {
 public:
  OutOfMovements(Preferences* prefs, Images* images, std::string name = "OutOfMovements");

  Widget* panel = nullptr;  // the box
  EventListener listener;   // OnRewarded while the panel shows
  OutOfMovementDelegate* callback = nullptr;
  RewardedAds* ads = nullptr;
  GameController* gameController = nullptr;  // rewrites the shuffle count on the game page's button
  Button* shuffleButton = nullptr;
  Button* watchAdButton = nullptr;
  Button* undoToWinnableButton = nullptr;

  void WatchAdButtonAction();
  // One more shuffle, spent at once on the board; then the panel closes.
  void OnRewarded();
  void ShuffleButtonAction();
  void CloseButtonAction();
  void ApplyTexts() override;

 protected:
  void Shown() override;
  void Hidden() override;

 private:
  // A reward for the opening it was asked in. The shuffle is always credited; it is spent on the board only
  // while that opening is on screen, since the panel goes with the board it spoke of (a new level, a restart,
  // leaving the page).
  void Rewarded(int opening);
  Preferences* prefs_;
  int opening_ = 0;
};

class StillOutOfMovements : public OfferPanel {
 public:
  StillOutOfMovements(Images* images, std::string name = "StillOutOfMovements");

  Widget* panel = nullptr;
  StillOutOfMovementDelegate* callback = nullptr;
  GameController* gameController = nullptr;  // its page's sounds
  Button* restartButton = nullptr;
  Button* shuffleButton = nullptr;
  Button* undoToWinnableButton = nullptr;

  void RestartButtonAction();
  void ShuffleButtonAction();
  void CloseButtonAction();
  void ApplyTexts() override;

 protected:
  void Shown() override;
};

// A dead end that no shuffle can mend (no deal of the tiles left can be cleared): says so, and offers undo or
// a restart instead of a shuffle. Like the second panel it leaves the timer running.
class NoClearableDeal : public OfferPanel {
 public:
  NoClearableDeal(Images* images, std::string name = "NoClearableDeal");

  NoClearableDealDelegate* callback = nullptr;
  GameController* gameController = nullptr;  // its page's sounds
  Button* undoButton = nullptr;
  Button* restartButton = nullptr;
  Button* undoToWinnableButton = nullptr;

  void UndoButtonAction();
  void RestartButtonAction();
  void ApplyTexts() override;

 protected:
  void Shown() override;
};

// Opened by a tap on the still-winnable mark once the board cannot be cleared: says so and offers the way
// back to the last winnable board. Leaves the timer running.
class WinnableLost : public OfferPanel {
 public:
  WinnableLost(Images* images, std::string name = "WinnableLost");

  GameController* gameController = nullptr;
  Button* undoToWinnableButton = nullptr;

  void ApplyTexts() override;

 protected:
  void Shown() override { ApplyTexts(); }
};

}  // namespace tw
