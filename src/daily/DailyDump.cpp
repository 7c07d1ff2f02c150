/*
 * Collects the state of the daily features into one JSON object, with a section each for the
 * challenge, the reward track and the timer. A null argument leaves its section out, so three
 * nulls give an empty object. Values come from the live widgets as well as from controller fields,
 * so the result shows what the player sees at that moment.
 */
#include "daily/DailyDump.h"

#include "daily/CalendarController.h"
#include "daily/CalendarDateItem.h"
#include "daily/DailyChallengesController.h"
#include "daily/DailyRewardController.h"
#include "daily/RewardTimer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Slider.h"

namespace tw {

nlohmann::json DumpDaily(const DailyChallengesController* challenges, DailyRewardController* rewards,
                         const RewardTimer* timer) {
  nlohmann::json out = nlohmann::json::object();
  if (challenges) {
    const DailyChallengesController& c = *challenges;
    // A braced list whose items are all pairs starting with a string becomes a JSON object, and
    // other lists become arrays, so "selected" is an array of day, month and year. "chosenCell" is
    // empty after play was pressed, while "selected" keeps the date. "free" reads the caption, so
    // it reflects the last IsSelectedDateIsCurrentDate call.
    nlohmann::json challenge = {{"isFromDailyChallenge", c.isFromDailyChallenge},
                                {"selected", {c.selectedDate, c.selectedMonth, c.selectedYear}},
                                {"chosenCell", c.currentdDateItem ? c.currentdDateItem->Name() : ""},
                                {"levelIndex", c.levelIndex},
                                {"categoryName", c.categoryName},
                                {"free", c.playWithoutAdText && c.playWithoutAdText->ActiveSelf()},
                                {"newMarker", c.newObject && c.newObject->ActiveSelf()},
                                {"panelOpen", c.panel && c.panel->IsShown()}};
    if (const CalendarController* cal = c.calendarController) {
      nlohmann::json days = nlohmann::json::array();
      // Choosing a cell clears its `isEnabled`, so a chosen day shows "enabled" false with
      // "chosen" true, whereas a dimmed one has both false.
      for (const CalendarDateItem* cell : cal->labelledDates)
        days.push_back({{"day", cell->Day()},
                        {"cell", cell->Name()},
                        {"enabled", cell->isEnabled},
                        {"chosen", cell->Chosen()},
                        {"crown", cell->Won()}});
      challenge["calendar"] = {{"year", cal->Shown().year},
                               {"month", cal->Shown().month},
                               {"monthText", cal->_monthNumText->text},
                               {"bar", cal->slider->Value()},
                               {"days", days}};
    }
    out["challenge"] = challenge;
  }
  if (rewards) {
    nlohmann::json claimed = nlohmann::json::array();
    // Days count from 1 but the array from 0, so item 0 is day 1.
    for (int day = 1; day <= DailyRewardController::max_rewards; ++day) claimed.push_back(rewards->IsClaimed(day));
    // Stays null unless the reward message is on screen, so values from an earlier message are not
    // reported.
    nlohmann::json message = nullptr;
    if (rewards->gotRewardPanel && rewards->gotRewardPanel->IsShown())
      message = {{"day", rewards->dayindex},
                 {"text", rewards->gotRewardPanel->gotText->text},
                 {"hints", rewards->gotRewardPanel->selectedhints},
                 {"shuffles", rewards->gotRewardPanel->selectedshuffles},
                 {"coins", rewards->gotRewardPanel->selectedcoins}};
    out["reward"] = {{"rewardedDays", rewards->GetNumberOfDaysRewarded()},
                     {"rewardedDate", rewards->GetRewardedDate()},
                     {"claimed", claimed},
                     {"panelOpened", rewards->panel && rewards->panel->Opened()},
                     {"message", message}};
  }
  // The label and both gift boxes are read without a null check, so the timer must already have
  // them.
  if (timer)
    out["timer"] = {{"text", timer->timerText->text},
                    {"giftOpen", timer->giftbox_open->ActiveSelf()},
                    {"giftClosed", timer->giftbox_closed->ActiveSelf()}};
  return out;
}

}  // namespace tw
