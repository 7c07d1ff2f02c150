#pragma once
// The menu's gift box and the line beside it: "Reward ready!" while an open day waits to be claimed, else
// the time until the next day opens, nothing once the track is done. Tapping it opens the reward panel.
#include "platform/ui/Button.h"

namespace tw {

class Clock;
class DailyRewardController;
class Label;
struct PageTexts;

class RewardTimer : public Button {
 public:
  RewardTimer(const PageTexts& texts, const Clock& clock, Images* images, std::string name = "RewardTimer");

  Label* timerText = nullptr;
  float lastUpdateTime = 0;  // game seconds since it last wrote
  DailyRewardController* dailyRewardController = nullptr;
  Widget* giftbox_closed = nullptr;
  Widget* giftbox_open = nullptr;

  void OnEnable() override;
  void Update(float dt) override;
  double SecondsToNextChange() const override;
  // Writes the line and the box now.
  void Show();

 private:
  const PageTexts& texts_;
  const Clock& clock_;
  float time_ = 0;
};

// Shows the reward panel each time its object becomes active.
class DailyRewardsTrigger : public SceneObject {
 public:
  explicit DailyRewardsTrigger(std::string name = "DailyRewardsTrigger") : SceneObject(std::move(name)) {}
  Widget* dailyRewardsScreen = nullptr;
  void OnEnable() override;
};

}  // namespace tw
