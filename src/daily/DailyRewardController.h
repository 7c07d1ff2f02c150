#pragma once
// The seven-day reward track: one more day opens each time more than 24 hours have passed since the last
// one opened (at most one per check, never more than seven), each open day is claimed once, plainly or
// doubled with a break. A checker runs for the life of the controller; while the panel is closed it waits.
#include <cstdint>
#include <vector>

#include "daily/DailyButton.h"
#include "daily/DailyLinks.h"
#include "daily/DailyRewardGotPanel.h"
#include "platform/Clock.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"
#include "progress/RewardedAds.h"

namespace tw {

class Panel;
struct PageTexts;

class DailyRewardController : public SceneObject, public DailyButonDelegate, public DailyRewardGotDelegate {
 public:
  // Builds the panel and the reward message on `canvas` (both hidden).
  DailyRewardController(Widget& canvas, Services services, const PageTexts& texts, DailyLinks& links,
                       std::string name = "DailyRewardController");
  ~DailyRewardController() override;

  static DailyRewardController* instance;
  static DailyRewardController* Instance() { return instance; }
  static constexpr int max_rewards = 7;
  static constexpr int reward_duration = 86400;

  Panel* panel = nullptr;
  Label* dayNotice = nullptr;  // when a day not open yet opens, shown after a tap on it
  Widget* panelObject = nullptr;
  Button* closeButton = nullptr;
  std::vector<DailyButton*> buttons;
  EventListener listener;
  DailyRewardGotPanel* gotRewardPanel = nullptr;
  int dayindex = 0;
  int daymultiplier = 1;

  // Starts the checker routine (once; the controller must be in the world and on).
  void Begin();

  void EnableRewardPanel();
  void CloseAction();
  void Refresh();
  int GetNumberOfDaysRewarded() const;
  bool IsWaitTimeOver();
  int64_t GetRewardedDate();
  bool IsAnyUnclaimedReward() const;
  void Enable2XRewards(bool bValue);
  void OnClickDailyAction(int index, int multiplier) override;
  void OnClickLockedDay(int index) override;
  void EnableGotRewardAction();
  void CollectRewardAction(int hints, int shuffles, int coins) override;
  void RewardAction(int hints, int shuffles, int coins) override;
  void ClaimButtonAction(int index, int hints, int shuffles, int coins);
  void OnRewardAdsFinished();
  bool IsClaimed(int day) const;

  void ApplyTexts();
  // The checker's one step: opens the next day when its wait is over. True when a day opened.
  bool CheckForNewDay();

  // What it was wired with (the check that the game leaves none of it empty reads it).

 private:
  Routine DailyRewardsChecker();
  void PanelShown();
  void PanelHidden();

  VirtualClock fallbackClock_;
  Services services_;
  const PageTexts& texts_;
  DailyLinks& links_;
  Label* title_ = nullptr;
  bool begun_ = false;
  bool listening_ = false;
};

}  // namespace tw
