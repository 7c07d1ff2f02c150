#pragma once
// The store: 40 free coins for watching a rewarded advertisement, over the menu or the game page. While it
// is open the game page's timer is held and the background music is stopped; closing it plays the music
// again and, when coins were earned, counts the coin counter up to the new balance. It also runs the
// count-down after coins were spent on a hint or a shuffle. One instance lives beside the pages; the first
// one created is `instance`. At start it only sets its fields: the store is entered when its panel shows.
#include <memory>
#include <string>

#include "platform/Routine.h"
#include "platform/SceneObject.h"
#include "progress/RewardedAds.h"

namespace tw {

class CoinLabel;
class GameController;
class Preferences;
class StorePanel;

// What the store asks of the game around it. The shell implements it (shell/ShellLinks.h); every operation is
// pure, so a wiring that forgets one does not build.
class StoreLinks {
 public:
  virtual bool GamePageShown() const = 0;  // the game page is the page on screen
  virtual void Report(const std::string& event) = 0;
  virtual void PlayEffect(const std::string& name) = 0;
  virtual void PlayMusic(const std::string& name, bool loop) = 0;
  virtual void StopSound(const std::string& name) = 0;
  virtual void StopOneShots() = 0;
  virtual void RefreshCoins() = 0;  // the coin counter shows the balance now

 protected:
  ~StoreLinks() = default;
};

class StoreController : public SceneObject {
 public:
  StoreController(Preferences* prefs, StoreLinks& links, std::string name = "StoreController");
  ~StoreController() override;

  static StoreController* instance;
  static StoreController* Instance() { return instance; }

  static constexpr const char* kTimerHold = "StorePanel";
  static constexpr float kCountStep = 0.1f;  // seconds per number of a count

  StorePanel* panel = nullptr;
  CoinLabel* coinLabel = nullptr;  // the coin counter the counts run on
  GameController* gameController = nullptr;  // the game page's timer and dead-end panels
  RewardedAds* ads = nullptr;
  StoreLinks& links;
  std::string currentBGAudio = "menu_background";
  EventListener listener;   // OnRewarded while the store is open
  int intialCoinCount = 0;  // "Coins" when the store opened, or just before the last reward

  // Shows the panel, which enters the store as it shows.
  void storeopener();
  // Entering the store (run when its panel shows).
  void EnableStore();
  void Get40CoinsAction();
  // 40 coins more (the advertisement's reward).
  void OnRewarded();
  // Closes the panel, which leaves the store as it hides.
  void CloseButtonAction();
  // Leaving the store (run when its panel hides, by its close button or the back key).
  void LeaveStore();

  // The counts on the coin counter, as routines of the store; a new one stops the one running.
  RoutineId AnimateCoinRewardText(int num);
  RoutineId AnimateCoinDecreaseRewardText(int intialCount, int finalCount);
  void AnimateStoreCoins(int intialCount, int finalCount);
  bool Counting() const;

  bool IsOpen() const { return open_; }

 private:
  bool GamePageShown() const { return links.GamePageShown(); }
  void Report(const std::string& event) const;
  RoutineId StartCount(Routine routine);
  Routine CountUp(int from, int to);
  Routine CountDown(int from, int to);

  Preferences* prefs_;
  RoutineId count_ = 0;
  bool open_ = false;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);  // a reward handed out outlives the store
};

}  // namespace tw
