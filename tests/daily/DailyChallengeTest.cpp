// The daily challenge panel and its calendar: the stored challenge of each date, the captions, starting a
// challenge, the calendar's looks and browsing, the "new" marker and the bus subscription.
#include <gtest/gtest.h>

#include <fstream>

#include "DailyFixture.h"
#include "daily/CalendarController.h"
#include "daily/CalendarDateItem.h"
#include "daily/DailyChallengesController.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Slider.h"

namespace tw {
namespace {

using test::DailyWorld;

// Builds the panel with its calendar inside a test world, and gives the tests short ways to reach
// a day's cell and a stored string. The tests act through clicks, stored values and the world's
// clock, then read the outcome from the panel, the calendar and the lists the world records. The
// pointers refer to widgets on the current canvas, so anything held across Restart() is stale and
// must be fetched again.
class DailyChallenge : public ::testing::Test {
 protected:
  DailyWorld w;
  DailyChallengesController* daily = nullptr;
  CalendarController* cal = nullptr;
  Widget* marker = nullptr;

  void SetUp() override { Build(); }
  void Build() {
    marker = &w.ui->canvas->AddChild<Widget>("New");
    daily = &w.ui->canvas->AddChild<DailyChallengesController>(*w.ui->canvas, w.Svc(), w.texts, w.links);
    cal = daily->calendarController;
    daily->newObject = marker;
    // Run once more after newObject is set, so that the marker shows today's state from the outset
    // instead of waiting for a later refresh.
    cal->CheckNewChallengeAction();
  }
  // Replaces the world's run first and then the widgets, since Build() needs the new canvas.
  // Stored values are expected to survive, which is what the test across runs depends on.
  void Restart() {
    w.Restart();
    Build();
  }
  // Days count from 1 and the list from 0. It covers the month now shown, so the same day means
  // another date after browsing, and at() throws for a day the month lacks, such as 30 in
  // February.
  CalendarDateItem& Cell(int day) { return *cal->labelledDates.at(static_cast<size_t>(day - 1)); }
  std::string Str(const std::string& key) { return w.prefs->GetString(key, ""); }
};

TEST_F(DailyChallenge, TodayIsChosenAndItsChallengeStored) {
  EXPECT_EQ(daily->selectedDate, 15);
  EXPECT_EQ(daily->selectedMonth, 3);
  EXPECT_EQ(daily->selectedYear, 2024);
  // Date keys are day/month/year without leading zeros, so 7 March is "7/3/2024". A padded key
  // would read the default instead.
  EXPECT_EQ(w.prefs->GetInt("SetGame Date :15/3/2024", 0), 1);
  const int level = w.prefs->GetInt("SetGameDailyLevel :15/3/2024", 0);
  EXPECT_GE(level, 1);
  EXPECT_LE(level, 24);
  EXPECT_EQ(level, daily->levelIndex);
  EXPECT_EQ(Str("SetGameDailyName :15/3/2024"), daily->categoryName);
  EXPECT_TRUE(daily->playWithoutAdText->ActiveSelf());
  EXPECT_FALSE(daily->playWithAdText->ActiveSelf());
  // The calendar's own choice while the panel is closed makes no click.
  EXPECT_TRUE(w.effects.empty());
}

TEST_F(DailyChallenge, ADateKeepsItsChallengeAcrossRuns) {
  daily->panel->Show();
  Cell(7).Click();
  // Copied before the restart, because the panel they come from is replaced by it.
  const int level = daily->levelIndex;
  const std::string category = daily->categoryName;
  EXPECT_EQ(w.prefs->GetInt("SetGame Date :7/3/2024", 0), 1);
  EXPECT_EQ(w.prefs->GetInt("SetGameDailyLevel :7/3/2024", 0), level);
  EXPECT_EQ(Str("SetGameDailyName :7/3/2024"), category);
  EXPECT_TRUE(daily->playWithAdText->ActiveSelf());
  EXPECT_FALSE(daily->playWithoutAdText->ActiveSelf());
  // Exactly one sound: the click on the cell. Showing the panel adds none.
  EXPECT_EQ(w.effects, std::vector<std::string>{"button"});
  Restart();
  daily->panel->Show();
  Cell(7).Click();
  EXPECT_EQ(daily->levelIndex, level);
  EXPECT_EQ(daily->categoryName, category);
}

TEST_F(DailyChallenge, DatesInARowNeverShareALevelOrACategory) {
  int lastLevel = 0;
  std::string lastCategory;
  // Days 1 to 14 are the ones before today, the 15th, and so can be clicked. Day 1 has no earlier
  // draw to compare with.
  for (int day = 1; day <= 14; ++day) {
    Cell(day).Click();
    if (day > 1) {
      EXPECT_NE(daily->levelIndex, lastLevel) << day;
      EXPECT_NE(daily->categoryName, lastCategory) << day;
    }
    EXPECT_NE(daily->categoryName, "Tribal");
    EXPECT_NE(daily->categoryName, "");
    lastLevel = daily->levelIndex;
    lastCategory = daily->categoryName;
  }
}

TEST_F(DailyChallenge, AStoredChallengeOutsideTheTableIsDrawnAgain) {
  // The rows cover different ways to be out of range: a string that is no category, Tribal, which
  // is in the table but past the 11 drawn names, an empty name, Welcome, which is a category but
  // not in the table, and a good name with levels 0 and 25, just outside 1 to 24.
  const std::pair<std::string, int> broken[] = {{"../../etc", 3}, {"Tribal", 3}, {"", 3}, {"Welcome", 3},
                                                {"Science", 0},    {"Science", 25}};
  for (const auto& [name, level] : broken) {
    // All three keys must be in place before the click, since choosing the cell is what reads
    // them. The first marks the date as already drawn, so the bad values are really considered.
    w.prefs->SetInt("SetGame Date :3/3/2024", 1);
    w.prefs->SetString("SetGameDailyName :3/3/2024", name);
    w.prefs->SetInt("SetGameDailyLevel :3/3/2024", level);
    Cell(3).Click();
    // For the two Science rows the name itself is valid, so this check also relies on the date's
    // own draw being another category.
    EXPECT_NE(daily->categoryName, name);
    EXPECT_NE(DailyChallengesController::SelectCategoy(1), "");
    // The new draw is written back over the bad value, so the date has a valid challenge from then
    // on.
    EXPECT_EQ(Str("SetGameDailyName :3/3/2024"), daily->categoryName);
    EXPECT_GE(daily->levelIndex, 1);
    EXPECT_LE(daily->levelIndex, 24);
    Cell(4).Click();  // another cell, so that 3 can be chosen again
  }
}

TEST_F(DailyChallenge, CategoryTable) {
  // Twelve names at 1 to 12, with empty strings at 0 and 13 for the numbers just outside. The
  // order is part of the contract, since a drawn number is turned into a name through it.
  const char* names[] = {"", "Aloha", "Ancestral", "Atlantis", "Cosmos", "Currency", "Magic", "Music", "Nature",
                         "Science", "Social", "Technology", "Tribal", ""};
  for (int n = 0; n <= 13; ++n) EXPECT_EQ(DailyChallengesController::SelectCategoy(n), names[n]) << n;
  EXPECT_EQ(DailyChallengesController::SelectCategoy(-1), "");
}

TEST_F(DailyChallenge, PlayStartsTheChallengeAndAPastDayAsksForABreak) {
  daily->panel->Show();
  daily->PlayButtonAction();  // today
  EXPECT_TRUE(daily->isFromDailyChallenge);
  EXPECT_FALSE(daily->panel->ActiveSelf());
  EXPECT_EQ(w.pages, std::vector<std::string>{"GamePage"});
  EXPECT_TRUE(w.ads.requests.empty());
  EXPECT_EQ(w.events.back(), "daily_challenge_play_without_rewarded_ads");
  // No cell chosen now: a second press does nothing.
  daily->PlayButtonAction();
  EXPECT_EQ(w.pages.size(), 1u);

  // Cleared by hand so that the next check shows the flag being set by the second start and not
  // left over from the first.
  daily->isFromDailyChallenge = false;
  daily->panel->Show();
  Cell(2).Click();
  w.ads.available = false;
  daily->PlayButtonAction();
  EXPECT_TRUE(daily->isFromDailyChallenge);
  EXPECT_EQ(w.pages.size(), 2u);  // the game page opens without a break too
  EXPECT_EQ(daily->selectedDate, 2);
  w.ads.available = true;
  daily->panel->Show();
  Cell(5).Click();
  daily->PlayButtonAction();
  // The list has grown over the whole test, so a count of one also shows that the earlier press,
  // with no break available, asked for nothing.
  ASSERT_EQ(w.ads.requests.size(), 1u);
  // Runs the callback that the request was given, as if the break had ended; the rewarded event is
  // looked for only after that.
  w.ads.requests[0]();
  EXPECT_EQ(w.events.back(), "daily_challenge_play_with_rewarded_ads");
}

TEST_F(DailyChallenge, CurrentMonthLooks) {
  ASSERT_EQ(cal->labelledDates.size(), 31u);
  for (int day = 1; day <= 31; ++day) {
    CalendarDateItem& cell = Cell(day);
    // Enabled means selectable and not yet chosen: days 1 to 14. Today is chosen and therefore not
    // enabled, and the 16 later days are neither.
    EXPECT_EQ(cell.isEnabled, day < 15) << day;
    EXPECT_EQ(cell.Chosen(), day == 15) << day;
  }
  // A dimmed day clicks and changes nothing.
  daily->panel->Show();
  Cell(20).Click();
  EXPECT_EQ(daily->selectedDate, 15);
  EXPECT_EQ(w.effects, std::vector<std::string>{"button"});
  // The first cell of March 2024 (a Friday) is the sixth.
  EXPECT_EQ(cal->labelledDates.front()->Name(), "Item6");
}

TEST_F(DailyChallenge, BrowsingEnablesPastAndDimsLaterMonths) {
  cal->MonthPrev();
  EXPECT_EQ(cal->Shown(), (CalendarMonth{2024, 2}));
  // February 2024 has 29 days and February 2025 has 28, so the two counts also check the leap year
  // rule.
  EXPECT_EQ(cal->labelledDates.size(), 29u);
  for (CalendarDateItem* c : cal->labelledDates) EXPECT_TRUE(c->isEnabled);
  EXPECT_EQ(cal->_monthNumText->text, "FEBRUARY");
  cal->YearNext();
  EXPECT_EQ(cal->Shown(), (CalendarMonth{2025, 2}));
  EXPECT_EQ(cal->labelledDates.size(), 28u);
  for (CalendarDateItem* c : cal->labelledDates) EXPECT_FALSE(c->isEnabled);
  // Two steps back from 2025, to 2023, which lies wholly in the past.
  cal->YearPrev();
  cal->YearPrev();
  EXPECT_EQ(cal->_yearNumText->text, "2023");
  for (CalendarDateItem* c : cal->labelledDates) EXPECT_TRUE(c->isEnabled);
  // The earlier choice stays selected, invisibly, until a new one.
  EXPECT_EQ(daily->selectedDate, 15);
  EXPECT_EQ(daily->selectedMonth, 3);
  cal->ResetCalender();
  EXPECT_EQ(cal->Shown(), (CalendarMonth{2024, 3}));
  EXPECT_TRUE(Cell(15).Chosen());
  // Far back and far ahead stops at the calendar's ends.
  for (int i = 0; i < 54; ++i) cal->YearPrev();
  EXPECT_EQ(cal->Shown(), (CalendarMonth{1970, 3}));
  cal->YearPrev();
  EXPECT_EQ(cal->Shown(), (CalendarMonth{1970, 1}));
  cal->MonthPrev();
  EXPECT_EQ(cal->Shown(), (CalendarMonth{1970, 1}));
  // Deliberately too many: 8029 steps take 1970 to 9999, and 11 month steps take January to
  // December. The surplus must leave the calendar at its last month.
  for (int i = 0; i < 9000; ++i) cal->YearNext();
  for (int i = 0; i < 20; ++i) cal->MonthNext();
  EXPECT_EQ(cal->Shown(), (CalendarMonth{9999, 12}));
  EXPECT_EQ(cal->labelledDates.size(), 31u);
}

TEST_F(DailyChallenge, CrownsBarAndTheNewMarker) {
  EXPECT_TRUE(marker->ActiveSelf());
  w.prefs->SetInt("Save date:15/3/2024", 1);
  w.prefs->SetInt("Save date:3/3/2024", 1);
  w.prefs->SetInt("Save days:3/2024", 12);
  // The wins were written straight to the stored values, so the calendar has to be redrawn before
  // its crowns, bar and marker can show them.
  cal->ResetCalender();
  EXPECT_FALSE(marker->ActiveSelf());
  EXPECT_TRUE(Cell(3).Won());
  EXPECT_EQ(Cell(3).dayText->color.a, 0.0f);
  EXPECT_TRUE(Cell(15).Won());
  EXPECT_TRUE(Cell(15).Chosen());  // chosen, keeping its crown
  // The bar counts towards 30 days whatever the month's length: 12 / 30 = 0.4, even though March
  // has 31.
  EXPECT_FLOAT_EQ(cal->slider->Value(), 0.4f);
  EXPECT_EQ(cal->sliderText->text, "12 / 30");
  // A won day can still be chosen and keeps its look.
  Cell(3).Click();
  EXPECT_EQ(daily->selectedDate, 3);
  EXPECT_EQ(Cell(3).dayText->color.a, 0.0f);
  // Browsing to a month where the 15th is not won leaves the marker alone: it follows today.
  cal->MonthPrev();
  EXPECT_FALSE(marker->ActiveSelf());
  EXPECT_FALSE(Cell(3).Won());
  EXPECT_FLOAT_EQ(cal->slider->Value(), 0.0f);
  w.prefs->SetInt("Save days:2/2024", 45);
  // Leaving February and coming back makes the calendar read the new count. 45 / 30 would be 1.5,
  // and the bar stops at 1.
  cal->MonthNext();
  cal->MonthPrev();
  EXPECT_FLOAT_EQ(cal->slider->Value(), 1.0f);
  w.prefs->SetInt("Save date:15/3/2024", 0);
  // Today's win was removed above, and the redraw for March is what brings the marker back.
  cal->MonthNext();
  EXPECT_TRUE(marker->ActiveSelf());
}

TEST_F(DailyChallenge, TheDayChangesAtMidnightWhileTheGameRuns) {
  // One second before the end of a leap day, so that the next day is also a new month. The
  // calendar was built for another date and is reset to follow the jump.
  w.clock.Set(DateTime{2024, 2, 29, 23, 59, 59});
  cal->ResetCalender();
  EXPECT_EQ(cal->labelledDates.size(), 29u);
  EXPECT_TRUE(Cell(29).Chosen());
  w.prefs->SetInt("Save date:29/2/2024", 1);
  cal->CheckNewChallengeAction();
  EXPECT_FALSE(marker->ActiveSelf());
  w.ui->Steps(70);
  EXPECT_EQ(cal->Shown(), (CalendarMonth{2024, 2}));  // same day: nothing moves
  // From 23:59:59 two seconds lead to 00:00:01 on 1 March. The calendar moves only when the
  // following steps let its check run.
  w.clock.Advance(2);
  w.ui->Steps(70);  // the once-a-second check
  EXPECT_EQ(cal->Shown(), (CalendarMonth{2024, 3}));
  EXPECT_TRUE(marker->ActiveSelf());
  EXPECT_TRUE(Cell(1).Chosen());
  EXPECT_EQ(daily->selectedDate, 1);
  EXPECT_TRUE(daily->IsSelectedDateIsCurrentDate());
  // A challenge being played keeps its date past midnight.
  daily->panel->Show();
  daily->PlayButtonAction();
  const int level = daily->levelIndex;
  // A full day, 86400 seconds, takes the clock to 2 March. Without the running challenge the
  // selection would follow, as it did above.
  w.clock.Advance(86400);
  w.ui->Steps(70);
  EXPECT_EQ(daily->selectedDate, 1);
  EXPECT_EQ(daily->levelIndex, level);
}

TEST_F(DailyChallenge, ThePanelListensOnlyWhileShown) {
  for (int i = 0; i < 3; ++i) {
    daily->panel->Show();
    // Exactly one listener each time round: a subscription left behind by an earlier showing would
    // make this 2.
    EXPECT_EQ(w.ads.listening, 1);
    daily->panel->Hide();  // not through its close button
    EXPECT_EQ(w.ads.listening, 0);
  }
  daily->panel->Show();
  daily->CloseAction();
  EXPECT_EQ(w.ads.listening, 0);
  // Three showings in the loop and one after it. Closing and hiding do not subscribe again.
  EXPECT_EQ(w.ads.subscribes, 4);
  daily->panel->Show();
  daily->PlayButtonAction();
  EXPECT_EQ(w.ads.listening, 0);
}

TEST_F(DailyChallenge, ResumingASavedDailyChallenge) {
  EXPECT_TRUE(daily->Resume(9, "Cosmos", "7/3/2024"));
  EXPECT_TRUE(daily->isFromDailyChallenge);
  EXPECT_EQ(daily->selectedDate, 7);
  EXPECT_EQ(daily->levelIndex, 9);
  EXPECT_EQ(daily->categoryName, "Cosmos");
  daily->isFromDailyChallenge = false;
  // February has no 31st, so the saved date is refused. The flag was cleared just before, because
  // the successful resume had left it true and would mask a wrong start here.
  EXPECT_FALSE(daily->Resume(9, "Cosmos", "31/2/2024"));
  EXPECT_FALSE(daily->isFromDailyChallenge);
}

// Every drawn category has the levels a challenge can name.
TEST(DailyContent, EveryDrawnCategoryHasTwentyFourLevels) {
  // Numbers 1 to 11 are the ones a draw can give. Number 12, Tribal, is in the table but is not
  // drawn, so it is not required here.
  for (int n = 1; n <= 11; ++n) {
    const std::string category = DailyChallengesController::SelectCategoy(n);
    for (int level = 1; level <= DailyChallengesController::kDrawnLevels; ++level) {
      const std::string path = std::string(TILEWISE_ASSETS_DIR) + "/Categories/" + category + "/Levels/level_" +
                               std::to_string(level) + ".json";
      EXPECT_TRUE(std::ifstream(path).good()) << path;
    }
    std::ifstream catalog(std::string(TILEWISE_ASSETS_DIR) + "/Categories/" + category + "/Json/" + category + ".json");
    const std::string text((std::istreambuf_iterator<char>(catalog)), std::istreambuf_iterator<char>());
    size_t entries = 0;
    // Counts the quoted key in the raw text without parsing it. Searching again from at + 1 steps
    // past the match just found; from at itself the loop would find the same one without end.
    for (size_t at = text.find("\"dataPath\""); at != std::string::npos; at = text.find("\"dataPath\"", at + 1)) ++entries;
    EXPECT_GE(entries, 24u) << category;
  }
}

}  // namespace
}  // namespace tw
