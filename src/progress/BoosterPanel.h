#pragma once
// The panels that sell a booster the player has none of: the hint panel and the shuffle panel. Each offers
// one for 30 coins, one for watching a rewarded advertisement, and the store (buy-pack); it closes after one
// exchange, one reward, the buy-pack button or its close button. Showing it holds the game page's timer
// through its delegate; hiding it releases the timer and hands over the coins before and after, so that the
// coin counter can count down.
#include <functional>
#include <string>

#include "progress/OfferPanel.h"
#include "progress/RewardedAds.h"

namespace tw {

class GameController;
class HintDelegate;
class Preferences;
class ShuffleDelegate;

// What a booster panel asks of the game around it. The shell implements it (shell/ShellLinks.h).
class BoosterLinks {
 public:
  virtual void OpenStore() = 0;
  virtual void RefreshCoins() = 0;  // the coin counter shows the balance now

 protected:
  ~BoosterLinks() = default;
};

class BoosterPanel : public OfferPanel {
 public:
  Widget* panel = nullptr;       // the box (the base's panelObject)
  Label* coinsText = nullptr;    // the coin counter's label
  EventListener listener;        // OnRewarded while the panel shows, as the bus knows it
  int intialCoinCount = 0;       // "Coins" when the panel was shown
  int finalCoinCount = -1;       // "Coins" after coins were spent here; -1 when none were
  RewardedAds* ads = nullptr;    // the rewarded advertisements (null: none are ever available)
  GameController* gameController = nullptr;  // rewrites the count on the game page's button
  BoosterLinks* links = nullptr;     // the store and the coin counter (the shell's wiring sets it)

  Button* use30CoinsButton = nullptr;
  Button* watchAdButton = nullptr;
  Button* buyPackButton = nullptr;

  void Use30Coins();
  void WatchAdAction();
  // One more of the booster, the count rewritten, the panel closed (the advertisement's reward).
  void OnRewarded();
  void BuyPackAction();
  void CloseAction();

  void ApplyTexts() override;

 protected:
  BoosterPanel(std::string name, const char* key, Preferences* prefs, Images* images);
  // The count label on the game page's button (may be null), and the title and line of this panel.
  virtual Label* CountText() const = 0;
  virtual const std::string& TitleText() const = 0;
  virtual const std::string& MessageText() const = 0;
  // The owner's enable and disable operations; the game page's count rewritten.
  virtual void Enabled() = 0;
  virtual void Disabled(int intial, int final) = 0;
  virtual void UpdateCount() = 0;
  // After coins were exchanged for a booster, before the panel closes.
  virtual void Exchanged(int coinsLeft) { (void)coinsLeft; }
  // Between closing and opening the store.
  virtual void ClosedForStore() {}

  void Shown() override;
  void Hidden() override;

  Preferences* prefs_;

 private:
  // A reward handed over for the opening it was asked in: it always pays, and closes the panel only when
  // that opening is still on screen.
  void Rewarded(int opening);
  const char* key_;
  int opening_ = 0;
  bool coinsShort_ = false;  // use-30-coins found too few coins in this showing
};

// More hints: "Hint" for the booster, HintDelegate for the owner.
class HintPanel : public BoosterPanel {
 public:
  HintPanel(Preferences* prefs, Images* images, std::string name = "HintPanel");
  Label* hintText = nullptr;  // the hint count on the game page's button
  HintDelegate* callback = nullptr;

 protected:
  Label* CountText() const override { return hintText; }
  const std::string& TitleText() const override;
  const std::string& MessageText() const override;
  void Enabled() override;
  void Disabled(int intial, int final) override;
  void UpdateCount() override;
};

// More shuffles: "Shuffle" for the booster, ShuffleDelegate for the owner. It also writes the coin
// counter after an exchange and, going to the store, hides the second dead-end panel.
class ShufflePanel : public BoosterPanel {
 public:
  ShufflePanel(Preferences* prefs, Images* images, std::string name = "ShufflePanel");
  Label* shuffleText = nullptr;  // the shuffle count on the game page's button
  ShuffleDelegate* callback = nullptr;

 protected:
  Label* CountText() const override { return shuffleText; }
  const std::string& TitleText() const override;
  const std::string& MessageText() const override;
  void Enabled() override;
  void Disabled(int intial, int final) override;
  void UpdateCount() override;
  void Exchanged(int coinsLeft) override;
  void ClosedForStore() override;
};

}  // namespace tw
