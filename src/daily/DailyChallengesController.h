#pragma once
// The daily challenge panel and its rules: every date has one level of one category, drawn the first time
// the date is chosen and stored for good; today's is free, a past day's comes with a rewarded break. While
// `isFromDailyChallenge` is set, the game page plays `levelIndex` of `categoryName`.
#include <string>

#include "daily/DailyLinks.h"
#include "platform/Clock.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"
#include "progress/RewardedAds.h"

namespace tw {

class Button;
class CalendarController;
class CalendarDateItem;
class Label;
class Panel;
class Widget;
struct PageTexts;

class DailyChallengesController : public SceneObject {
 public:
  // Builds the panel on `canvas` (hidden) with its calendar, which chooses today at once.
  DailyChallengesController(Widget& canvas, Services services, const PageTexts& texts, DailyLinks& links,
                           std::string name = "DailyChallengesController");
  ~DailyChallengesController() override;

  static DailyChallengesController* instance;
  static DailyChallengesController* Instance() { return instance; }

  // The categories a challenge is drawn from, by number 1 to 11 (12, "Tribal", is never drawn).
  static std::string SelectCategoy(int num);
  static constexpr int kDrawnLevels = 24;

  Panel* panel = nullptr;
  Widget* newObject = nullptr;  // placed by whoever shows it (the menu's daily button)
  bool isFromDailyChallenge = false;
  int levelIndex = 0;
  std::string categoryName = "Science";
  CalendarDateItem* currentdDateItem = nullptr;
  int selectedDate = 0;
  int selectedMonth = 0;
  int selectedYear = 0;
  const bool isPlayed = true;
  CalendarController* calendarController = nullptr;
  int lastNumber = 0;          // the level and category numbers drawn last in this run
  int lastCategoryNumber = 0;
  EventListener listener;
  Label* playWithAdText = nullptr;
  Label* playWithoutAdText = nullptr;
  Label* dayNotice = nullptr;  // under the box, after a tap on a day still to come
  Button* playButton = nullptr;
  Button* closeButton = nullptr;

  // Once a second: a new day while the game runs chooses the new today.
  void Update(float dt) override;

  void OnEnablePanel();
  void SaveDate(int level, CalendarDateItem* dateItem);
  // A tap on a day still to come: says that its challenge opens on that day.
  void ShowNotOpenYet();
  bool IsSelectedDateIsCurrentDate();
  void PlayButtonAction();
  void CloseAction();
  void OnRewarded();
  // The challenge of the selected date, drawn from the date itself (the same for every player on that date;
  // two dates in a row never share a level or a category): fills levelIndex and categoryName.
  void DrawForSelectedDate();

  // The texts of the panel again (and the calendar's captions).
  void ApplyTexts();
  // Daily mode again for a saved daily challenge (its date "d/m/y"): false when the date is unreadable.
  bool Resume(int level, const std::string& category, const std::string& date);

  // What it was wired with (the check that the game leaves none of it empty reads it).

 private:
  void StopListening();

  VirtualClock fallbackClock_;  // only without a game clock (a bare test)
  Services services_;
  const PageTexts& texts_;
  DailyLinks& links_;
  Label* title_ = nullptr;
  bool listening_ = false;
  float sinceDayCheck_ = 0;
};

}  // namespace tw
