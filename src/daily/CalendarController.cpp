/*
 * Builds one fixed grid of day cells and refills it for whichever month is shown, with captions,
 * crowns and a bar of wins read from the preferences. The constructor lays out the widgets and a
 * hidden first cell; RestartCalender must follow, since it makes the remaining cells, wires their
 * callbacks and sets the month to the current one. _dateTime holds the month on show, and the
 * arrows, a reset or a change of day alter it and then run CreateCalendar. The cells report a
 * chosen day to DailyChallengesController, which reads the month and year back through Shown().
 */
#include "daily/CalendarController.h"

#include <algorithm>

#include "daily/CalendarDateItem.h"
#include "daily/DailyChallengesController.h"
#include "look/PageStyle.h"
#include "look/PageTexts.h"
#include "look/TextForms.h"
#include "platform/Clock.h"
#include "platform/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"

namespace tw {

using namespace page_style;

CalendarController* CalendarController::_calendarInstance = nullptr;

namespace {

// The steps are larger than the cell, which leaves gaps of 6 across (118 - 112) and 4 down (104 -
// 100).
constexpr Vec2 kCell{112, 100};
constexpr float kColumnStep = 118;
constexpr float kRowStep = 104;
constexpr float kGridTop = 150;
constexpr float kWeekdayHeight = 44;

Button& Arrow(Widget& parent, const std::string& name, const std::string& text, float x) {
  Button& b = parent.AddChild<Button>(name, 0, Color{1, 1, 1, 0.16f});
  b.cornerRadius = 40;
  b.Place({0.5f, 0}, {x, 0}, {96, 96});
  Label& l = b.AddLabel(text, 52);
  l.bold = true;
  return b;
}

}  // namespace

CalendarController::CalendarController(DailyChallengesController& challenges, Preferences* prefs, const Clock& clock,
                                       const PageTexts& texts, Images* images, DailyLinks& links, std::string name)
    : Widget(std::move(name)), challenges_(challenges), prefs_(prefs), clock_(clock), texts_(texts),
      links_(links) {
  raycastTarget = false;
  // The month and the year share the room between the arrows, side by side.
  Widget& bar = AddChild<Widget>("MonthBar");
  bar.raycastTarget = false;
  bar.Place({0.5f, 0}, {0, 0}, {860, 96});
  // The offsets count from the bar's centre: 382 plus half of an arrow's 96 is 430, exactly half
  // of the bar's 860, so a wider arrow or bar needs new offsets here.
  yearPrevButton = &Arrow(bar, "YearPrev", "<<", -382);
  monthPrevButton = &Arrow(bar, "MonthPrev", "<", -276);
  monthNextButton = &Arrow(bar, "MonthNext", ">", 276);
  yearNextButton = &Arrow(bar, "YearNext", ">>", 382);
  yearPrevButton->onClick = [this] { YearPrev(); };
  monthPrevButton->onClick = [this] { MonthPrev(); };
  monthNextButton->onClick = [this] { MonthNext(); };
  yearNextButton->onClick = [this] { YearNext(); };
  _monthNumText = &PlaceLabel(bar, "Month", "", 54, {0.5f, 0.5f}, {-70, 0}, {310, 90}, TextAlign::Center,
                              Color::White());
  _monthNumText->bold = true;
  _yearNumText = &PlaceLabel(bar, "Year", "", 54, {0.5f, 0.5f}, {160, 0}, {130, 90}, TextAlign::Center,
                             Color{1, 0.85f, 0.4f, 1});
  _yearNumText->bold = true;

  // The weekdays' short names over the columns, which start on Sunday.
  Widget& weekdays = AddChild<Widget>("Weekdays");
  weekdays.raycastTarget = false;
  // The strip starts at 150 - 44 - 4 = 102 and ends at 146, 4 units above the first row of days.
  weekdays.Place({0.5f, 0}, {0, kGridTop - kWeekdayHeight - 4}, {7 * kColumnStep, kWeekdayHeight});
  for (int k = 0; k < 7; ++k) {
    Label& day = PlaceLabel(weekdays, "Day" + std::to_string(k + 1), "", 36, {0, 0.5f},
                            {kColumnStep * static_cast<float>(k), 0}, {kColumnStep, kWeekdayHeight}, TextAlign::Center,
                            Color{1, 1, 1, 0.85f});
    // With the pivot on the left edge, the x offset of k * 118 is where the column begins, as it
    // is for the day cells.
    day.pivot = {0, 0.5f};
    day.bold = true;
    weekdayTexts_.push_back(&day);
  }
  Widget& days = AddChild<Widget>("Days");
  days.raycastTarget = false;
  days.Place({0.5f, 0}, {0, kGridTop}, {7 * kColumnStep, 6 * kRowStep});
  const ImageId cellArt = Load(images, "UI/button_purple");
  const ImageId crown = Load(images, "UI/star_filled");
  // The first cell doubles as the pattern: RestartCalender takes the parent and both images for
  // the other cells from it.
  _item = &days.AddChild<CalendarDateItem>("Item1", cellArt, crown);
  _item->SetActive(false);

  Widget& progress = AddChild<Widget>("Progress");
  progress.raycastTarget = false;
  progress.Place({0.5f, 0}, {0, kGridTop + 6 * kRowStep + 30}, {860, 80});
  slider = &progress.AddChild<Slider>("Bar", 0);
  // Shown, never dragged: no knob, no taps, no focus.
  slider->raycastTarget = false;
  slider->focusable = false;
  slider->Place({0, 0.5f}, {0, 0}, {640, 44});
  slider->handleColor = Color{1, 1, 1, 0};
  Image& crownIcon = progress.AddChild<Image>("Crown", crown, crown ? Color::White() : Color{0.98f, 0.75f, 0.15f, 1});
  crownIcon.Place({1, 0.5f}, {-150, 0}, {70, 70});
  crownIcon.preserveAspect = true;
  sliderText = &PlaceLabel(progress, "Wins", "", 44, {1, 0.5f}, {0, 0}, {150, 70}, TextAlign::Right, Color::White());
  _calendarInstance = this;
}

CalendarController::~CalendarController() {
  // A calendar built or restarted later takes over _calendarInstance, so an older one being
  // destroyed must leave that pointer alone.
  if (_calendarInstance == this) _calendarInstance = nullptr;
}

// Each run adds 41 more cells under the same parent, so it is run once, after the constructor. It
// ends by building the current month, which already calls back into DailyChallengesController.
void CalendarController::RestartCalender() {
  _calendarInstance = this;
  _dateItems.clear();
  _dateItems.push_back(_item);
  Widget& days = *static_cast<Widget*>(_item->Parent());
  for (int k = 1; k < _totalDateNum; ++k) {
    auto& cell = days.AddChild<CalendarDateItem>("Item" + std::to_string(k + 1), _item->bgImage->image,
                                                 _item->crownImage->image);
    _dateItems.push_back(&cell);
  }
  for (int k = 0; k < _totalDateNum; ++k) {
    CalendarDateItem& cell = *_dateItems[k];
    // Cells run left to right, then down: k = 8 is column 1, row 1, at x = 118 + 3 = 121 and y =
    // 104. The 3 is half of the spare column width and centres the cell under its weekday.
    cell.Place({0, 0}, {kColumnStep * static_cast<float>(k % 7) + (kColumnStep - kCell.x) / 2,
                        kRowStep * static_cast<float>(k / 7)},
               kCell);
    cell.pivot = {0, 0};
    cell.playClick = [this] { links_.PlayEffect("button"); };
    cell.chosen = [this](int day, CalendarDateItem& item) { challenges_.SaveDate(day, &item); };
    cell.refused = [this] { challenges_.ShowNotOpenYet(); };
  }
  _item->SetActive(false);
  _dateTime = clock_.LocalNow();
  CreateCalendar();
}

// Cells are reused from month to month, so the order of steps matters. The numbers come first,
// because labelledDates and the lookups by day depend on them; then every numbered cell is dimmed,
// and the choosable ones are enabled. The crowns follow, since dimming and enabling make the day
// number visible and SetPlayed hides it on a won day.
void CalendarController::CreateCalendar() {
  labelledDates.clear();
  const CalendarMonth shown = Shown();
  const std::array<int, kCalendarCells> cells = MonthCells(shown);
  for (int b = 0; b < _totalDateNum; ++b) {
    CalendarDateItem& cell = *_dateItems[b];
    cell.SetActive(cells[b] != 0);
    cell.SetDay(cells[b]);
    if (cells[b] != 0) labelledDates.push_back(&cell);
  }
  CheckNewChallengeAction();
  ResetLanguage();
  ResetDates();
  const DateTime today = clock_.LocalNow();
  // Only the date part is kept, so that FollowDayChange compares whole days. Browsing refreshes it
  // too, as every build does.
  builtToday_ = DateTime{today.year, today.month, today.day};
  CalendarDateItem* todayCell = nullptr;
  for (CalendarDateItem* cell : labelledDates) {
    // A day that is neither Choosable nor Today keeps the dimmed look from ResetDates and answers
    // a tap through its refused callback.
    const DayUse use = DayUseOf(shown, cell->Day(), today);
    if (use == DayUse::Choosable) cell->EnableDate();
    if (use == DayUse::Today) todayCell = cell;
  }
  CheckPlayedDate();
  SliderValueChangeAction();
  // Today is chosen last, so that it takes its won look first and keeps the crown when chosen.
  if (todayCell) {
    todayCell->EnableDate();
    // Takes the same path as a tap, minus the click sound, and ends in SaveDate. Browsing back to
    // the month that holds today therefore moves the selection to today again.
    todayCell->SetDateAction();
  }
}

void CalendarController::ResetCalender() {
  _dateTime = clock_.LocalNow();
  CreateCalendar();
}

bool CalendarController::FollowDayChange() {
  const DateTime now = clock_.LocalNow();
  // Built on 30 June and asked just after midnight, this compares 1 July with 30 June and
  // rebuilds. While the date is the same, a browsed month stays on show.
  if (DateTime{now.year, now.month, now.day} == builtToday_) return false;
  ResetCalender();
  return true;
}

void CalendarController::Browse(int months) {
  const CalendarMonth to = ShiftMonth(Shown(), months);
  // Only the year and month are used for the display, so the day is set to 1, which exists in
  // every month.
  _dateTime = DateTime{to.year, to.month, 1};
  CreateCalendar();
}

void CalendarController::YearPrev() { Browse(-12); }
void CalendarController::YearNext() { Browse(12); }
void CalendarController::MonthPrev() { Browse(-1); }
void CalendarController::MonthNext() { Browse(1); }

// Rewrites the captions without rebuilding the cells, so new texts arriving through ApplyTexts
// keep the shown month and the chosen day.
void CalendarController::ResetLanguage() {
  _monthNumText->text = UpperCaseText(MonthText(_dateTime.month));
  _yearNumText->text = std::to_string(_dateTime.year);
  const std::string* names[7] = {&texts_.sundayShortText,   &texts_.mondayShortText, &texts_.tuesdayShortText,
                                 &texts_.wednesdayShortText, &texts_.thursdayShortText, &texts_.fridayShortText,
                                 &texts_.saturdayShortText};
  for (size_t k = 0; k < weekdayTexts_.size() && k < 7; ++k) weekdayTexts_[k]->text = *names[k];
}

std::string CalendarController::MonthText(int monthNum) const { return MonthName(texts_, monthNum); }

// Despite its name, true when today's challenge is stored as won. Without preferences it is false,
// and the marker stays on.
bool CalendarController::CheckEnabledDays() const {
  // Today's real date, whatever month is browsed: the marker says whether today's challenge is still open.
  const DateTime today = clock_.LocalNow();
  return prefs_ && prefs_->GetInt("Save date:" + DailyDateKey(today.day, today.month, today.year), 0) == 1;
}

void CalendarController::CheckNewChallengeAction() {
  // newObject is still null during the first build, which runs inside the constructor of
  // DailyChallengesController.
  if (challenges_.newObject) challenges_.newObject->SetActive(!CheckEnabledDays());
}

// Every numbered cell gets an answer, not just the won ones: a cell that wore a crown in the month
// shown before must lose it if its new day is not won.
void CalendarController::CheckPlayedDate() {
  const CalendarMonth shown = Shown();
  for (CalendarDateItem* cell : labelledDates)
    cell->SetPlayed(prefs_ && prefs_->GetInt("Save date:" + DailyDateKey(cell->Day(), shown.month, shown.year), 0) == 1);
}

int CalendarController::Wins(CalendarMonth month) const {
  // "Save days:" holds a count for a whole month, while "Save date:" holds a 1 for a single won
  // day; the two are easily mixed up.
  return prefs_ ? prefs_->GetInt("Save days:" + DailyMonthKey(month.month, month.year), 0) : 0;
}

void CalendarController::SliderValueChangeAction() {
  const int wins = Wins(Shown());
  slider->SetValue(MonthBarValue(wins), false);
  // The count is clamped for the caption: with a bar of 30 wins, a stored 31 reads "30 / 30" and a
  // negative count reads 0.
  sliderText->text = std::to_string(std::clamp(wins, 0, kMonthBarWins)) + " / " + std::to_string(kMonthBarWins);
}

// DisableDate also clears the chosen mark, so no numbered cell stays selected from the month shown
// before.
void CalendarController::ResetDates() {
  for (CalendarDateItem* cell : labelledDates) cell->DisableDate();
}

}  // namespace tw
