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

namespace {

// A gift box drawn from plain boxes: a body, a lid (raised when open) and a ribbon.
Widget& GiftBox(Widget& parent, const std::string& name, bool open) {
  Widget& gift = parent.AddChild<Widget>(name);
  gift.raycastTarget = false;
  gift.Place({0, 0.5f}, {14, 0}, {110, 110});
  gift.localScale = {0.85f, 0.85f, 1};  // the open lid stays inside the pill
  const Color body{0.93f, 0.32f, 0.42f, 1};
  const Color ribbon{1, 0.84f, 0.3f, 1};
  Image& box = gift.AddChild<Image>("Body", 0, body);
  box.Place({0.5f, 1}, {0, 0}, {90, 64});
  box.cornerRadius = 10;
  box.raycastTarget = false;
  Image& band = gift.AddChild<Image>("Ribbon", 0, ribbon);
  band.Place({0.5f, 1}, {0, 0}, {18, 64});
  band.raycastTarget = false;
  Image& lid = gift.AddChild<Image>("Lid", 0, Color{0.98f, 0.45f, 0.52f, 1});
  lid.Place({0.5f, 1}, {open ? -18.0f : 0.0f, open ? -84.0f : -62.0f}, {104, 26});
  lid.localEuler.z = open ? -20.0f : 0.0f;
  lid.cornerRadius = 8;
  lid.raycastTarget = false;
  if (open) {
    Image& spark = gift.AddChild<Image>("Spark", 0, ribbon);
    spark.Place({0.5f, 1}, {8, -70}, {24, 24});
    spark.cornerRadius = 12;
    spark.raycastTarget = false;
  }
  return gift;
}

}  // namespace

RewardTimer::RewardTimer(const PageTexts& texts, const Clock& clock, Images* images, std::string name)
    : Button(std::move(name), 0, Color{0.08f, 0.05f, 0.12f, 0.45f}), texts_(texts), clock_(clock) {
  cornerRadius = 60;
  (void)images;
  giftbox_closed = &GiftBox(*this, "GiftClosed", false);
  giftbox_open = &GiftBox(*this, "GiftOpen", true);
  // The countdown ("Next reward in 23:59:59") takes two lines where one is too long.
  timerText = &PlaceLabel(*this, "Time", "", 44, {0, 0.5f}, {124, 0}, {514, 116}, TextAlign::Left, Color::White());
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
  return std::max(0.0, 1.0 - static_cast<double>(time_ - lastUpdateTime)) + 0.001;  // just past the second
}

void RewardTimer::Update(float dt) {
  time_ += dt;
  if (time_ - lastUpdateTime <= 1.0f) return;
  Show();
}

void RewardTimer::Show() {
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
    const int64_t left =
        DailyRewardController::reward_duration + rewards->GetRewardedDate() - TimeUtils::GetEpochTimestamp(clock_);
    timerText->text = CountdownText(texts_, left);
  }
}

void DailyRewardsTrigger::OnEnable() {
  if (dailyRewardsScreen) dailyRewardsScreen->SetActive(true);
}

}  // namespace tw
