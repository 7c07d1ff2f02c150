/*
 * Keeps a button's gift picture and text in step with the reward track, redrawing when enabled and
 * then about once a second. Update adds up the frame times; Show stamps lastUpdateTime and reads
 * the controller's state afresh. A day waiting to be claimed comes before the countdown, and a
 * finished track shows no text.
 */
#include "daily/RewardTimer.h"

#include <algorithm>

#include "daily/DailyRewardController.h"
#include "daily/DailyRewardTable.h"
#include "daily/TimeUtils.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "look/PageStyle.h"
#include "look/PageTexts.h"

namespace tw {

using namespace page_style;

RewardTimer::RewardTimer(const PageTexts& texts, const Clock& clock, Images* images, std::string name)
    : Button(std::move(name), 0, Color{0.08f, 0.05f, 0.12f, 0.45f}), texts_(texts), clock_(clock) {
  cornerRadius = 60;
  // The same gift as on the reward track's days.
  giftbox_closed = &AddGift(*this, "GiftClosed", images, false, {0, 0.5f}, {10, 0}, {110, 110});
  giftbox_open = &AddGift(*this, "GiftOpen", images, true, {0, 0.5f}, {10, 0}, {110, 110});
  // The countdown ("Next reward in 23:59:59") takes two lines where one is too long.
  timerText = &PlaceLabel(*this, "Time", "", 44, {0, 0.5f}, {130, 0}, {508, 116}, TextAlign::Left, Color::White());
  timerText->bold = true;
  timerText->wrap = true;
  timerText->lineSpacing = 0.9f;
  WantUpdates();
}

void RewardTimer::OnEnable() {
  if (!dailyRewardController) dailyRewardController = DailyRewardController::Instance();
  Show();
}

double RewardTimer::SecondsToNextChange() const {
  // With 0.25 s gone since the last redraw this gives 0.751; the extra bit matters because Update
  // redraws only once more than 1 second has passed.
  return std::max(0.0, 1.0 - static_cast<double>(time_ - lastUpdateTime)) + 0.001;  // just past the second
}

void RewardTimer::Update(float dt) {
  time_ += dt;
  if (time_ - lastUpdateTime <= 1.0f) return;
  Show();
}

void RewardTimer::Show() {
  // Stamped before the null check, so without a controller the next try comes a second later, not
  // on the next frame.
  lastUpdateTime = time_;
  DailyRewardController* rewards = dailyRewardController;
  if (!rewards) return;
  const int n = rewards->GetNumberOfDaysRewarded();
  const bool waiting = rewards->IsAnyUnclaimedReward();
  if (n >= DailyRewardController::max_rewards && !waiting) {
    timerText->text.clear();
    giftbox_open->SetActive(true);
    giftbox_closed->SetActive(false);
  } else if (waiting) {
    timerText->text = texts_.rewardavailableText;
    giftbox_closed->SetActive(true);
    giftbox_open->SetActive(false);
  } else {
    giftbox_open->SetActive(true);
    giftbox_closed->SetActive(false);
    // A day opened 3600 s ago leaves 86400 - 3600 = 82800, shown as 23:00:00; below zero ClockText
    // holds it at 00:00:00.
    const int64_t left =
        DailyRewardController::reward_duration + rewards->GetRewardedDate() - TimeUtils::GetEpochTimestamp(clock_);
    timerText->text = CountdownText(texts_, left);
  }
}

void DailyRewardsTrigger::OnEnable() {
  if (dailyRewardsScreen) dailyRewardsScreen->SetActive(true);
}

}  // namespace tw
