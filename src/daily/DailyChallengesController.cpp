/*
 * Builds the daily challenge panel and turns a chosen calendar day into a level and a category to
 * play. The calendar hands each chosen day to SaveDate, which takes a usable stored challenge or
 * draws and stores one, then settles the label on the play button. PlayButtonAction hides the
 * panel, marks the game as a daily one and opens the game page, asking for a rewarded break when
 * the day is not today. Resume sets the same fields from a saved game without going through the
 * calendar.
 */
#include "daily/DailyChallengesController.h"

#include "daily/CalendarController.h"
#include "daily/CalendarDateItem.h"
#include "daily/DailyDates.h"
#include "daily/DailyDraw.h"
#include "platform/Clock.h"
#include "platform/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "look/PageStyle.h"
#include "look/PageTexts.h"

namespace tw {

using namespace page_style;

DailyChallengesController* DailyChallengesController::instance = nullptr;

namespace {

constexpr Vec2 kBoxSize{page_style::kCardWidth, 1330};
// Category numbers start at 1, so number n sits at index n - 1.
constexpr const char* kCategories[12] = {"Aloha",  "Ancestral", "Atlantis", "Cosmos", "Currency",   "Magic",
                                         "Music",  "Nature",    "Science",  "Social", "Technology", "Tribal"};

// Only a category that can be drawn is taken from a stored challenge: anything else could reach a resource
// path it was never meant for.
bool IsDrawnCategory(const std::string& name) {
  // The loop stops before index 11, so "Tribal" is refused like an unknown name.
  for (int i = 0; i < 11; ++i)
    if (name == kCategories[i]) return true;
  return false;
}

}  // namespace

// 1 gives "Aloha" and 12 gives "Tribal"; 0 or 13 gives an empty name instead of reading outside
// the array.
std::string DailyChallengesController::SelectCategoy(int num) {
  return num >= 1 && num <= 12 ? kCategories[num - 1] : "";
}

DailyChallengesController::DailyChallengesController(Widget& canvas, Services services, const PageTexts& texts,
                                                     DailyLinks& links, std::string name)
    : SceneObject(std::move(name)), services_(services), texts_(texts), links_(links) {
  // The first controller built keeps the instance; a later one neither replaces it nor clears it
  // when destroyed.
  if (!instance) instance = this;
  listener = {this, "OnRewarded", [this] { OnRewarded(); }};

  panel = &canvas.AddChild<Panel>("DailyChallengePanel");
  Images* images = services.images;
  Image& box = panel->panelObject->AddChild<Image>("Body").SetNineSlice(Load(images, "UI/panel"),
                                                                          Color{0.2f, 0.16f, 0.3f, 1}, 60, 40);
  box.Place({0.5f, 0.5f}, {0, 0}, kBoxSize);
  box.color = Color{0.24f, 0.17f, 0.4f, 1};
  title_ = &PlaceLabel(box, "Title", texts.dailyChallengesText, 70, {0.5f, 0}, {0, 50}, {kBoxSize.x - 240, 110},
                       TextAlign::Center, Color::White());
  title_->bold = true;

  closeButton = &AddCloseButton(box, images);
  closeButton->playClickSound = false;
  closeButton->onClick = [this] { CloseAction(); };

  const ImageId green = Load(images, "UI/button_green");
  playButton = &box.AddChild<Button>("Play", green, green ? Color::White() : Color{0.3f, 0.65f, 0.35f, 1});
  playButton->Place({0.5f, 1}, {0, -60}, {520, page_style::kPillHeight});
  playButton->nineSlice = green != 0;
  playButton->border = 40;
  playButton->playClickSound = false;
  playButton->onClick = [this] { PlayButtonAction(); };
  panel->defaultButton = playButton;
  // Both labels lie on the same button, and IsSelectedDateIsCurrentDate shows one of them at a
  // time.
  playWithoutAdText = &playButton->AddLabel(texts.playText, 60);
  playWithoutAdText->SetName("Free");
  playWithoutAdText->bold = true;
  playWithoutAdText->size = {-40, -28};
  playWithoutAdText->SetOffset({0, -6});
  playWithAdText = &playButton->AddLabel(texts.watchadText, 56);
  playWithAdText->SetName("WithAd");
  playWithAdText->bold = true;
  playWithAdText->size = {-40, -28};
  playWithAdText->SetOffset({0, -6});

  // Just under the box: why a tap on a day still to come chose nothing.
  dayNotice = &PlaceLabel(box, "DayNotice", "", 46, {0.5f, 1}, {0, 100}, {kBoxSize.x - 120, 80}, TextAlign::Center,
                          Color::White());
  dayNotice->bold = true;
  dayNotice->SetActive(false);

  panel->onShown = [this] { OnEnablePanel(); };
  panel->onHidden = [this] { StopListening(); };

  // Must come before the calendar is built, because the calendar keeps a reference to this clock.
  if (!services_.clock) services_.clock = &fallbackClock_;
  calendarController =
      &box.AddChild<CalendarController>(*this, services.prefs, *services_.clock, texts, images, links_);
  calendarController->Place({0.5f, 0}, {0, 190}, {900, 900});
  // Kept apart from the calendar's constructor because choosing today calls SaveDate, which asks
  // calendarController for the month, and that pointer is set only once AddChild has returned.
  // SaveDate also uses dayNotice without a null check, so that label has to exist by now.
  calendarController->RestartCalender();
  WantUpdates();
}

// Time adds up until it reaches a second, so at 60 updates a second the date is checked about once
// in 60 calls. The sum restarts from 0, so one long frame leads to a single check.
void DailyChallengesController::Update(float dt) {
  sinceDayCheck_ += dt;
  if (sinceDayCheck_ < 1.0f) return;
  sinceDayCheck_ = 0;
  // Not during a daily level: its date and level are the ones being played until the player leaves.
  if (calendarController && !isFromDailyChallenge) calendarController->FollowDayChange();
}

DailyChallengesController::~DailyChallengesController() {
  if (instance == this) instance = nullptr;
}

void DailyChallengesController::ShowNotOpenYet() {
  // The selection is left as it was, so the play button still stands for the day chosen before.
  dayNotice->text = texts_.challengeOpensText;
  dayNotice->SetActive(true);
}

void DailyChallengesController::OnEnablePanel() {
  dayNotice->SetActive(false);
  // listening_ prevents a second subscription if the panel is shown again without a hide in
  // between.
  if (links_.Ads() && !listening_) {
    links_.Ads()->StartListening(RewardedAds::kRewardEvent, listener);
    listening_ = true;
  }
  // Midnight may have passed since the date was chosen, so the button's label is settled again.
  IsSelectedDateIsCurrentDate();
  links_.Report("daily_challenge_dialog_enabled");
}

void DailyChallengesController::StopListening() {
  // On every hide, however the panel went: a later showing subscribes again.
  if (links_.Ads() && listening_) links_.Ads()->StopListening(RewardedAds::kRewardEvent, listener);
  listening_ = false;
}

// Here level is the day of the month, not a game level; the month and year come from what the
// calendar shows.
void DailyChallengesController::SaveDate(int level, CalendarDateItem* dateItem) {
  // The tap on the cell has clicked already; the calendar's own choice of today stays silent.
  dayNotice->SetActive(false);
  selectedDate = level;
  const CalendarMonth shown = calendarController ? calendarController->Shown() : CalendarMonth{};
  selectedMonth = shown.month;
  selectedYear = shown.year;
  // The cell chosen before goes back to choosable. When it is the same cell it is left alone,
  // because it has just been marked as chosen and ResetDate would undo that.
  if (currentdDateItem && currentdDateItem != dateItem) {
    currentdDateItem->ResetDate();
    currentdDateItem = nullptr;
  }
  Preferences* prefs = services_.prefs;
  const std::string date = DailyDateKey(selectedDate, selectedMonth, selectedYear);
  bool stored = false;
  // A stored challenge counts only if its level is 1 to 24 and its category can be drawn. A stored
  // level of 30, or a missing name, leaves stored false, so the date is drawn again and the entry
  // overwritten.
  if (prefs && prefs->GetInt("SetGame Date :" + date, 0) != 0) {
    const int storedLevel = prefs->GetInt("SetGameDailyLevel :" + date, 0);
    const std::string storedName = prefs->GetString("SetGameDailyName :" + date, "");
    if (storedLevel >= 1 && storedLevel <= kDrawnLevels && IsDrawnCategory(storedName)) {
      levelIndex = storedLevel;
      categoryName = storedName;
      stored = true;
    }
  }
  // Without preferences this runs on every choice and nothing is kept.
  if (!stored) {
    DrawForSelectedDate();
    if (prefs) {
      prefs->SetInt("SetGame Date :" + date, 1);
      prefs->SetInt("SetGameDailyLevel :" + date, levelIndex);
      prefs->SetString("SetGameDailyName :" + date, categoryName);
      prefs->Save();
    }
  }
  currentdDateItem = dateItem;
  IsSelectedDateIsCurrentDate();
}

// More than a question: it also switches the button's label, and SaveDate and OnEnablePanel call
// it for that effect alone. Day, month and year must all match, so the 5th of last month does not
// pass for today on the 5th.
bool DailyChallengesController::IsSelectedDateIsCurrentDate() {
  const DateTime today = services_.clock->LocalNow();
  const bool isToday = selectedMonth == today.month && selectedDate == today.day && selectedYear == today.year;
  if (playWithoutAdText) playWithoutAdText->SetActive(isToday);
  if (playWithAdText) playWithAdText->SetActive(!isToday);
  return isToday;
}

void DailyChallengesController::PlayButtonAction() {
  links_.PlayEffect("button");
  // currentdDateItem is cleared just below, so after a start the button only clicks until a day is
  // chosen again.
  if (!isPlayed || !currentdDateItem) return;
  currentdDateItem->ResetDate();
  currentdDateItem = nullptr;
  const bool isToday = IsSelectedDateIsCurrentDate();
  panel->Hide();
  const DateTime now = services_.clock->LocalNow();
  if (selectedMonth == 0) selectedMonth = now.month;
  if (selectedYear == 0) selectedYear = now.year;
  // Set before the page changes, so that the game page finds the daily mode together with its
  // level and category.
  isFromDailyChallenge = true;
  links_.GoToPage("GamePage");
  // Today's challenge is reported at once, while for another day the reports wait for OnRewarded.
  // Without an ad service, another day is still played but nothing is reported.
  if (isToday) {
    links_.Report("daily_challenge_play");
    links_.Report("daily_challenge_play_without_rewarded_ads");
  } else if (links_.Ads()) {
    // The level is played whether or not the break shows.
    links_.Ads()->ShowRewardedAd([this] { OnRewarded(); });
  }
}

// Only reports; the date, level and page were settled before the break began.
void DailyChallengesController::OnRewarded() {
  links_.Report("daily_challenge_play");
  links_.Report("daily_challenge_play_with_rewarded_ads");
}

void DailyChallengesController::CloseAction() {
  links_.PlayEffect("button");
  // Hiding leads to StopListening again through onHidden; by then listening_ is false, so nothing
  // is unsubscribed twice.
  StopListening();
  panel->Hide();
}

void DailyChallengesController::DrawForSelectedDate() {
  // The 11 keeps category 12 out of the draw. It has to agree with the limit in IsDrawnCategory,
  // or SaveDate would refuse a challenge it had stored itself.
  const DailyDrawResult drawn = DrawDailyChallenge(selectedDate, selectedMonth, selectedYear, kDrawnLevels, 11);
  lastNumber = drawn.level;
  lastCategoryNumber = drawn.categoryNumber;
  levelIndex = drawn.level;
  categoryName = SelectCategoy(drawn.categoryNumber);
}

// Hidden labels are rewritten too, and which labels are visible does not change.
void DailyChallengesController::ApplyTexts() {
  title_->text = texts_.dailyChallengesText;
  playWithoutAdText->text = texts_.playText;
  playWithAdText->text = texts_.watchadText;
  dayNotice->text = texts_.challengeOpensText;
  if (calendarController) calendarController->ResetLanguage();
}

bool DailyChallengesController::Resume(int level, const std::string& category, const std::string& date) {
  int day = 0, month = 0, year = 0;
  // All checks come before the first assignment, so a refused save leaves the current selection
  // and mode untouched.
  if (!ParseDailyDateKey(date, day, month, year) || level < 1 || category.empty()) return false;
  selectedDate = day;
  selectedMonth = month;
  selectedYear = year;
  levelIndex = level;
  categoryName = category;
  isFromDailyChallenge = true;
  return true;
}

}  // namespace tw
