// The seven-day track: when days open, claims, the doubled claim, the checker's wait on the open panel, the
// stored moment, and the menu's timer line.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <set>

#include "daily/DailyRewardController.h"
#include "daily/RewardTimer.h"
#include "daily/TimeUtils.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "DailyFixture.h"
#include "support/LogCapture.h"

namespace tw {
namespace {

using test::DailyWorld;

class DailyReward : public ::testing::Test {
 protected:
  DailyWorld w;
  DailyRewardController* rewards = nullptr;

  void SetUp() override { Build(); }
  void Build() {
    rewards = &w.ui->canvas->AddChild<DailyRewardController>(*w.ui->canvas, w.Svc(), w.texts, w.links);
    rewards->Begin();
    w.ui->Step();
  }
  void Restart() {
    w.Restart();
    Build();
  }
  int Pref(const std::string& key) { return w.prefs->GetInt(key, 0); }
  void Open() {
    rewards->panel->Show();
    rewards->Refresh();
    w.Seconds(1.1f);  // grown in
  }
  void Claim(int day, bool doubled) {
    rewards->buttons[day - 1]->Click();
    ASSERT_TRUE(rewards->gotRewardPanel->IsShown());
    if (doubled) rewards->gotRewardPanel->doubleButton->Click();
    else rewards->gotRewardPanel->collectButton->Click();
  }
};

TEST_F(DailyReward, FirstStartOpensDayOneAtOnce) {
  EXPECT_EQ(Pref("RewardedDays"), 1);
  EXPECT_EQ(w.prefs->GetInt64("DailyRewardedDate", 0), w.clock.UtcSeconds());
  Open();
  EXPECT_TRUE(rewards->buttons[0]->isEnabled);
  EXPECT_TRUE(rewards->buttons[0]->revealAnimation->ActiveSelf());
  EXPECT_FALSE(rewards->buttons[1]->isEnabled);
  EXPECT_EQ(Pref("Already_Shown_Date_1"), 1);
}

TEST_F(DailyReward, ClaimsPayOnceAndDoubledPaysTwiceAtOnce) {
  Open();
  Claim(1, false);
  EXPECT_EQ(Pref("Hint"), 1);
  EXPECT_EQ(Pref("Shuffle"), 1);
  EXPECT_EQ(Pref("RewardClaim_1"), 1);
  EXPECT_TRUE(rewards->buttons[0]->checkmark->ActiveSelf());
  // A claimed day opens no message, and a claim that reaches the controller anyway pays nothing.
  rewards->buttons[0]->Click();
  EXPECT_FALSE(rewards->gotRewardPanel->IsShown());
  rewards->daymultiplier = 1;
  rewards->ClaimButtonAction(1, 1, 1, 0);
  rewards->CollectRewardAction(5, 5, 5);
  EXPECT_EQ(Pref("Hint"), 1);
  EXPECT_EQ(Pref("Coins"), 0);

  w.Advance(86401);
  w.Seconds(1.1f);
  ASSERT_EQ(Pref("RewardedDays"), 2);
  w.ads.available = false;  // no break at all: still paid, doubled
  Claim(2, true);
  EXPECT_EQ(Pref("Hint"), 1 + 4);
  EXPECT_EQ(Pref("Shuffle"), 1 + 2);
  EXPECT_EQ(Pref("RewardClaim_2"), 1);
  EXPECT_GE(w.coinRefreshes, 2);
}

TEST_F(DailyReward, ABreakWatchedForTheDoubleShowsTheBadges) {
  w.Advance(86401);
  Open();
  w.Seconds(1.1f);
  ASSERT_EQ(Pref("RewardedDays"), 2);
  Claim(1, true);
  ASSERT_EQ(w.ads.requests.size(), 1u);
  EXPECT_EQ(w.ads.listening, 1);
  w.ads.requests[0]();
  EXPECT_TRUE(rewards->buttons[1]->twoXIndicator->ActiveSelf());
  EXPECT_FALSE(rewards->buttons[0]->twoXIndicator->ActiveSelf());  // claimed
  rewards->Refresh();
  EXPECT_FALSE(rewards->buttons[1]->twoXIndicator->ActiveSelf());
  rewards->CloseAction();
  EXPECT_EQ(w.ads.listening, 0);
}

TEST_F(DailyReward, DaysOpenOnlyWhileThePanelIsOpenAndOneAtATime) {
  // Three days away, panel closed: nothing opens until the panel has fully opened, then one day.
  w.Advance(3 * 86400.0);
  w.Seconds(5);
  EXPECT_EQ(Pref("RewardedDays"), 1);
  rewards->panel->Show();
  w.Seconds(0.5f);  // still growing: the checker waits
  EXPECT_EQ(Pref("RewardedDays"), 1);
  w.Seconds(3);
  EXPECT_EQ(Pref("RewardedDays"), 2);
  w.Seconds(10);
  EXPECT_EQ(Pref("RewardedDays"), 2);
  // Closed and opened again: the flag follows the panel, not a scale.
  rewards->CloseAction();
  EXPECT_FALSE(rewards->panel->Opened());
  w.Seconds(2);  // the check after the last redraw
  w.Advance(86401);
  w.Seconds(3);
  EXPECT_EQ(Pref("RewardedDays"), 2);
  rewards->panel->Show();
  w.Seconds(3);
  EXPECT_EQ(Pref("RewardedDays"), 3);
}

TEST_F(DailyReward, NothingOpensAfterTheSeventhDay) {
  Open();
  for (int day = 2; day <= 7; ++day) {
    w.Advance(86401);
    w.Seconds(1.5f);
  }
  EXPECT_EQ(Pref("RewardedDays"), 7);
  for (int day = 1; day <= 7; ++day) Claim(day, false);
  // Hints 1 2 2 r 0 r' 3, shuffles 1 1 2 r 0 r' 2.
  EXPECT_EQ(Pref("Hint") - Pref("Shuffle"), 2);
  EXPECT_EQ(Pref("Coins"), 50);
  w.Advance(10 * 86400.0);
  w.Seconds(3);
  EXPECT_EQ(Pref("RewardedDays"), 7);

  RewardTimer& timer = w.ui->canvas->AddChild<RewardTimer>(w.texts, w.clock, nullptr);
  timer.dailyRewardController = rewards;
  timer.Show();
  EXPECT_EQ(timer.timerText->text, "");
  EXPECT_TRUE(timer.giftbox_open->ActiveSelf());
  EXPECT_FALSE(timer.giftbox_closed->ActiveSelf());
}

TEST_F(DailyReward, TheMomentIsStoredInSixtyFourBitsAndOldValuesStillRead) {
  // A moment past 2038 survives a restart.
  w.clock.Set(DateTime{2040, 6, 1, 12, 0, 0});
  w.prefs->DeleteKey("DailyRewardedDate");
  w.prefs->SetInt("RewardedDays", 0);
  Restart();
  EXPECT_EQ(Pref("RewardedDays"), 1);
  EXPECT_EQ(w.prefs->GetInt64("DailyRewardedDate", 0), ToEpochSeconds(DateTime{2040, 6, 1, 12, 0, 0}));
  EXPECT_FALSE(rewards->IsWaitTimeOver());

  // A value written by an older build as a 32-bit integer is read as it is.
  const int64_t old = ToEpochSeconds(DateTime{2040, 5, 31, 11, 0, 0}) - 2LL * 86400 * 365 * 10;  // fits 32 bits
  ASSERT_LT(old, int64_t{1} << 31);
  w.prefs->SetInt("DailyRewardedDate", static_cast<int>(old));
  EXPECT_EQ(rewards->GetRewardedDate(), old);
  EXPECT_TRUE(rewards->IsWaitTimeOver());
}

// A moment after now is what a clock set back leaves: it is kept, so the wait only grows; the next day opens
// a day after that moment, once the clock is past it.
TEST_F(DailyReward, AMomentAheadOfTheClockIsKeptAndOnlyLengthensTheWait) {
  const int64_t now = w.clock.UtcSeconds();
  w.prefs->SetInt("RewardedDays", 1);
  w.prefs->SetInt64("DailyRewardedDate", now + 86400);
  test::LogCapture log;
  Restart();
  EXPECT_EQ(rewards->GetRewardedDate(), now + 86400);
  EXPECT_EQ(w.prefs->GetInt64("DailyRewardedDate", 0), now + 86400);
  EXPECT_EQ(log.Count("[prefs]"), 0);
  w.Advance(2 * 86400.0 - 10);  // not quite a day after the stored moment
  rewards->panel->Show();
  w.Seconds(3);
  EXPECT_EQ(Pref("RewardedDays"), 1);
  w.Advance(20);
  w.Seconds(2);
  EXPECT_EQ(Pref("RewardedDays"), 2);
}

TEST_F(DailyReward, ATamperedMomentOrDayCountIsMendedAndTheTrackGoesOn) {
  const int64_t now = w.clock.UtcSeconds();
  struct Case {
    const char* what;
    std::function<void(Preferences&)> store;
    int64_t moment;  // what the stored moment reads as after the restart
    int days;        // open days after the restart
  };
  const Case cases[] = {
      {"the earliest moment", [](Preferences& p) { p.SetInt64("DailyRewardedDate", INT64_MIN); }, now, 2},
      {"a moment as text", [](Preferences& p) { p.SetString("DailyRewardedDate", "tomorrow"); }, now, 2},
      {"too many days", [](Preferences& p) { p.SetInt("RewardedDays", 99); }, now - 3600, 7},
      {"negative days", [](Preferences& p) {
         p.SetInt("RewardedDays", -3);
         p.SetInt64("DailyRewardedDate", 0);
       }, now, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    w.prefs->SetInt("RewardedDays", 1);
    w.prefs->SetInt64("DailyRewardedDate", now - 3600);
    c.store(*w.prefs);
    test::LogCapture log;
    Restart();
    EXPECT_EQ(rewards->GetRewardedDate(), c.moment);
    EXPECT_EQ(rewards->GetNumberOfDaysRewarded(), c.days);
    EXPECT_EQ(log.Count("[prefs]"), 1) << (log.lines.empty() ? "" : log.lines.front());
    // The next day opens a day later, not years.
    if (c.days < 7) {
      w.Advance(86401);
      rewards->panel->Show();
      w.Seconds(3);  // grown in, then the checker's round
      EXPECT_EQ(Pref("RewardedDays"), c.days + 1);
      rewards->CloseAction();
    }
    w.clock.Set(DateTime{2024, 3, 15, 10, 0, 0});
  }
}

TEST_F(DailyReward, TimerLine) {
  RewardTimer& timer = w.ui->canvas->AddChild<RewardTimer>(w.texts, w.clock, nullptr);
  timer.dailyRewardController = rewards;
  timer.Show();
  EXPECT_EQ(timer.timerText->text, w.texts.rewardavailableText);
  EXPECT_TRUE(timer.giftbox_closed->ActiveSelf());
  Open();
  Claim(1, false);
  w.Advance(86400 - (3 * 3600 + 5 * 60 + 9));
  w.ui->Steps(70);  // the line is rewritten once a second
  EXPECT_EQ(timer.timerText->text, w.texts.rewardInText + " 03:05:09");
  EXPECT_TRUE(timer.giftbox_open->ActiveSelf());
  EXPECT_FALSE(timer.giftbox_closed->ActiveSelf());
  rewards->CloseAction();
  w.Seconds(2);  // the check after the last redraw; then the panel stays closed
  w.Advance(4 * 3600);
  w.ui->Steps(70);
  EXPECT_EQ(timer.timerText->text, w.texts.rewardInText + " 00:00:00");
}

TEST_F(DailyReward, DrawnDaysDrawAnewAtEveryOpening) {
  Open();
  for (int day = 2; day <= 4; ++day) {
    w.Advance(86401);
    w.Seconds(1.5f);
  }
  ASSERT_EQ(Pref("RewardedDays"), 4);
  std::set<int> seen;
  for (int i = 0; i < 40; ++i) {
    rewards->buttons[3]->Click();
    seen.insert(rewards->gotRewardPanel->selectedhints);
    EXPECT_EQ(rewards->gotRewardPanel->selectedhints, rewards->gotRewardPanel->selectedshuffles);
    rewards->gotRewardPanel->closeButton->Click();
  }
  EXPECT_GT(seen.size(), 2u);
  EXPECT_EQ(Pref("RewardClaim_4"), 0);
}

}  // namespace
}  // namespace tw

namespace tw {
namespace {

TEST_F(DailyReward, TheRevealFadesOnceAndAgainWhileAllSevenAreOpen) {
  Open();
  DailyButton& day1 = *rewards->buttons[0];
  ASSERT_TRUE(day1.blackScreen->ActiveSelf());
  w.Seconds(1.5f);  // redrawn once since: the fade goes on
  EXPECT_TRUE(day1.blackScreen->ActiveSelf());
  EXPECT_GT(day1.blackScreen->color.a, 0.0f);
  EXPECT_LT(day1.blackScreen->color.a, 1.0f);
  w.Seconds(3);
  EXPECT_FALSE(day1.blackScreen->ActiveSelf());
  rewards->CloseAction();
  rewards->panel->Show();
  w.Seconds(2);
  EXPECT_FALSE(day1.blackScreen->ActiveSelf());  // shown already: no second reveal
  EXPECT_EQ(w.prefs->GetInt("Already_Shown_Date_1", 0), 1);

  w.prefs->SetInt("RewardedDays", 7);
  rewards->Refresh();
  for (DailyButton* b : rewards->buttons) EXPECT_TRUE(b->blackScreen->ActiveSelf()) << b->levelIndex;
}

}  // namespace
}  // namespace tw
