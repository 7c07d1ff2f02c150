#pragma once
// The month calendar of the daily challenge panel: 42 day cells from Sunday, the month and year captions with
// their arrows, crowns on won days, the month's bar of wins, and the "new" marker of today's challenge.
#include <vector>

#include "daily/DailyDates.h"
#include "daily/DailyLinks.h"
#include "platform/ui/Widget.h"

namespace tw {

class Button;
class CalendarDateItem;
class Clock;
class DailyChallengesController;
class Images;
class Label;
class Preferences;
class Slider;
struct PageTexts;

class CalendarController : public Widget {
 public:
  CalendarController(DailyChallengesController& challenges, Preferences* prefs, const Clock& clock,
                     const PageTexts& texts, Images* images, DailyLinks& links, std::string name = "Calendar");
  ~CalendarController() override;

  static CalendarController* _calendarInstance;

  Label* _yearNumText = nullptr;
  Label* _monthNumText = nullptr;
  CalendarDateItem* _item = nullptr;
  std::vector<CalendarDateItem*> _dateItems;
  static constexpr int _totalDateNum = kCalendarCells;
  DateTime _dateTime;
  std::vector<CalendarDateItem*> labelledDates;
  Slider* slider = nullptr;
  Label* sliderText = nullptr;  // "12 / 30"
  Button* monthPrevButton = nullptr;
  Button* monthNextButton = nullptr;
  Button* yearPrevButton = nullptr;
  Button* yearNextButton = nullptr;

  void RestartCalender();
  void CreateCalendar();
  void ResetCalender();
  void YearPrev();
  void YearNext();
  void MonthPrev();
  void MonthNext();
  void ResetLanguage();
  std::string MonthText(int monthNum) const;
  bool CheckEnabledDays() const;
  void CheckNewChallengeAction();
  void CheckPlayedDate();
  void SliderValueChangeAction();
  void ResetDates();

  CalendarMonth Shown() const { return {_dateTime.year, _dateTime.month}; }
  // After midnight: the current month again, so that the new today is chosen and the marker follows it.
  // True when the day had changed since the last build.
  bool FollowDayChange();

 private:
  void Browse(int months);
  int Wins(CalendarMonth month) const;

  DateTime builtToday_;  // today's date as of the last build
  DailyChallengesController& challenges_;
  Preferences* prefs_;
  const Clock& clock_;
  const PageTexts& texts_;
  DailyLinks& links_;
  std::vector<Label*> weekdayTexts_;  // Sunday first
};

}  // namespace tw
