#include "daily/DailyRewardController.h"

#include <algorithm>
#include <limits>

#include "daily/DailyRewardTable.h"
#include "daily/TimeUtils.h"
#include "look/PageStyle.h"
#include "look/PageTexts.h"
#include "look/TextForms.h"
#include "platform/Preferences.h"
#include "platform/StoredInt.h"
#include "platform/base/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "progress/Wallet.h"

namespace tw {

using namespace page_style;

DailyRewardController* DailyRewardController::instance = nullptr;

namespace {

constexpr Vec2 kBoxSize{page_style::kCardWidth, 1250};
constexpr Vec2 kDaySize{260, 300};
// The box grows from a fifth of its size, and snaps back to it when closed.
constexpr float kClosedScale = 0.2f;
// A first start counts as a day and a bit ago, so that day 1 opens at once.
constexpr int64_t kFirstStartAge = TimeUtils::OneDayDuration + 100000;

}  // namespace

DailyRewardController::DailyRewardController(Widget& canvas, Services services, const PageTexts& texts,
                                             DailyLinks& links, std::string name)
    : SceneObject(std::move(name)), services_(services), texts_(texts), links_(links) {
  if (!services_.clock) services_.clock = &fallbackClock_;
  listener = {this, "OnRewardAdsFinished", [this] { OnRewardAdsFinished(); }};
  Images* images = services.images;
  panel = &canvas.AddChild<Panel>("DailyRewardPanel", kClosedScale);
  panelObject = panel->panelObject;
  Image& box = panelObject->AddChild<Image>("Body").SetNineSlice(Load(images, "UI/panel"),
                                                                  Color{0.2f, 0.16f, 0.3f, 1}, 60, 40);
  box.Place({0.5f, 0.5f}, {0, 0}, kBoxSize);
  box.color = Color{0.24f, 0.17f, 0.4f, 1};
  title_ = &PlaceLabel(box, "Title", texts.dailyRewardText, 72, {0.5f, 0}, {0, 50}, {kBoxSize.x - 240, 110},
                       TextAlign::Center, Color::White());
  title_->bold = true;
  closeButton = &AddCloseButton(box, images);
  closeButton->playClickSound = false;
  closeButton->onClick = [this] { CloseAction(); };

  Widget& days = box.AddChild<Widget>("Days");
  days.raycastTarget = false;
  days.Place({0.5f, 0}, {0, 200}, {3 * kDaySize.x + 2 * 40, 3 * kDaySize.y + 2 * 40});
  Random fixed(7);
  for (int day = 1; day <= max_rewards; ++day) {
    auto& button = days.AddChild<DailyButton>(day, services.prefs, images, "Day" + std::to_string(day));
    const int i = day - 1;
    if (day < 7) {
      button.Place({0, 0}, {static_cast<float>(i % 3) * (kDaySize.x + 40), static_cast<float>(i / 3) * (kDaySize.y + 40)},
                   kDaySize);
    } else {
      button.Place({0, 0}, {0, 2 * (kDaySize.y + 40)}, {3 * kDaySize.x + 80, kDaySize.y});
    }
    button.pivot = {0, 0};
    // Icons for hints, shuffles and coins; days 4 and 6 draw their amount when opened.
    const DayReward reward = RewardOfDay(day, fixed);
    const bool drawn = day == 4 || day == 6;
    std::string what;
    if (reward.hints || drawn) what += (drawn ? std::string("?") : std::to_string(reward.hints)) + " <sprite=0> ";
    if (reward.shuffles || drawn) what += (drawn ? std::string("?") : std::to_string(reward.shuffles)) + " <sprite=1> ";
    if (reward.coins) what += std::to_string(reward.coins) + " <sprite=2>";
    button.rewardText->sprites = {Load(images, "UI/icon_hint"), Load(images, "UI/icon_shuffle"), Load(images, "UI/coin")};
    button.rewardText->text = what;
    buttons.push_back(&button);
  }
  // Just under the box: when a day not open yet opens, after a tap on it.
  dayNotice = &PlaceLabel(box, "DayNotice", "", 46, {0.5f, 1}, {0, 100}, {kBoxSize.x - 120, 80}, TextAlign::Center,
                          Color::White());
  dayNotice->bold = true;
  dayNotice->SetActive(false);
  gotRewardPanel = &canvas.AddChild<DailyRewardGotPanel>(texts, images);
  gotRewardPanel->playClick = [this] { links_.PlayEffect("button"); };
  if (!instance) {
    instance = this;
    for (DailyButton* b : buttons) {
      b->dayCaption = texts.dayNumberText;
      b->Intialize(this);
    }
  }
  gotRewardPanel->callback = this;
  panel->onShown = [this] { PanelShown(); };
  panel->onHidden = [this] { PanelHidden(); };
}

DailyRewardController::~DailyRewardController() {
  // A controller that never became the instance must not clear the pointer to the one that did.
  if (instance == this) instance = nullptr;
}

// A call while the controller is inactive leaves begun_ false, so Begin can be called again later;
// after a successful start further calls do nothing.
void DailyRewardController::Begin() {
  if (begun_ || !ActiveInHierarchy()) return;
  begun_ = true;
  StartRoutine(DailyRewardsChecker());
}

// The count goes up by one and the wait restarts from now, not from when the day fell due: after
// three days away, one day opens and the next needs another full wait.
bool DailyRewardController::CheckForNewDay() {
  if (!IsWaitTimeOver() || GetNumberOfDaysRewarded() >= max_rewards || !services_.prefs) return false;
  services_.prefs->SetInt("RewardedDays", GetNumberOfDaysRewarded() + 1);
  services_.prefs->SetInt64("DailyRewardedDate", TimeUtils::GetEpochTimestamp(*services_.clock));
  services_.prefs->Save();
  return true;
}

// The check comes before the wait for the panel, so one day can open at start with the panel
// closed. After that, a day falling due while the panel is closed opens on the pass that follows
// the first redraw, about a second after the panel has opened.
Routine DailyRewardController::DailyRewardsChecker() {
  for (;;) {
    CheckForNewDay();
    // The panel's own grow-in sets the flag when it ends and a close clears it: a tweened scale is never
    // compared with a number.
    co_await Until{[this] { return panel->Opened(); }};
    Refresh();
    co_await Seconds{1.0f};
  }
}

void DailyRewardController::PanelShown() {
  links_.Report("daily_reward_screen");
}

void DailyRewardController::PanelHidden() {
  dayNotice->SetActive(false);
  if (links_.Ads() && listening_) links_.Ads()->StopListening(RewardedAds::kRewardEvent, listener);
  listening_ = false;
}

void DailyRewardController::EnableRewardPanel() {
  // One opener: the navigation plays the click, shows the panel and asks for the redraw.
  links_.OpenRewardPanel();
}

void DailyRewardController::CloseAction() {
  links_.Report("daily_rewards_close");
  links_.PlayEffect("button");
  panel->Hide();
  closeButton->SetActive(true);
}

void DailyRewardController::Refresh() {
  const int n = GetNumberOfDaysRewarded();
  if (n == max_rewards)
    for (DailyButton* b : buttons) b->ResetShown();
  // Button indexes start at 0 and days at 1: with n = 3, indexes 0 to 2 are enabled, which are
  // days 1 to 3.
  for (size_t i = 0; i < buttons.size(); ++i)
    buttons[i]->SetEnabled(static_cast<int>(i) < n, IsClaimed(static_cast<int>(i) + 1));
  // Each redraw clears the 2x indicators, so what OnRewardAdsFinished turns on lasts until the
  // next Refresh.
  Enable2XRewards(false);
}

// Stays within 0 to 7 whatever is stored. Without preferences it is 0, so no day can be clicked
// through to a claim.
int DailyRewardController::GetNumberOfDaysRewarded() const {
  return services_.prefs ? ReadIntInRange(*services_.prefs, "RewardedDays", 0, max_rewards) : 0;
}

// Strictly more than 86400 seconds must have passed; at exactly 86400 the day is still closed.
bool DailyRewardController::IsWaitTimeOver() {
  return TimeUtils::GetEpochTimestamp(*services_.clock) - GetRewardedDate() > reward_duration;
}

int64_t DailyRewardController::GetRewardedDate() {
  const int64_t now = TimeUtils::GetEpochTimestamp(*services_.clock);
  Preferences* prefs = services_.prefs;
  if (!prefs) return now - kFirstStartAge;
  // 64 bits under the same key; an older 32-bit value reads as it was.
  if (!prefs->HasKey("DailyRewardedDate")) {
    prefs->SetDefaultInt64("DailyRewardedDate", now - kFirstStartAge);
    prefs->Save();
  }
  // A date after now (a clock set back) is kept as it is: it only makes the wait longer. Written back as now,
  // it would shorten the wait once the clock is right again.
  return ReadInt64InRange(*prefs, "DailyRewardedDate", std::min<int64_t>(0, now - kFirstStartAge),
                          std::numeric_limits<int64_t>::max(), now - kFirstStartAge);
}

// Each day has its own key, such as "RewardClaim_3", and only the value 1 counts as claimed.
bool DailyRewardController::IsClaimed(int day) const {
  return services_.prefs && services_.prefs->GetInt("RewardClaim_" + std::to_string(day), 0) == 1;
}

// Looks at open days only: with three open and days 1 and 2 claimed, day 3 makes it true.
// RewardTimer uses it to choose its line.
bool DailyRewardController::IsAnyUnclaimedReward() const {
  const int n = GetNumberOfDaysRewarded();
  for (int day = 1; day <= n && day <= max_rewards; ++day)
    if (!IsClaimed(day)) return true;
  return false;
}

void DailyRewardController::Enable2XRewards(bool bValue) {
  for (DailyButton* b : buttons) b->Enable2XIndicator(bValue);
}

void DailyRewardController::OnClickDailyAction(int index, int multiplier) {
  links_.PlayEffect("button");
  if (GetNumberOfDaysRewarded() < index) return;
  links_.Report("daily_rewards_claim");
  dayindex = index;
  daymultiplier = multiplier;
  EnableGotRewardAction();
}

void DailyRewardController::OnClickLockedDay(int index) {
  links_.PlayEffect("button");
  const int open = GetNumberOfDaysRewarded();
  if (index <= open || index > max_rewards) return;
  // The next day opens a day after the last one did; each later day a day after that.
  const int64_t left = reward_duration + GetRewardedDate() - TimeUtils::GetEpochTimestamp(*services_.clock) +
                       static_cast<int64_t>(index - open - 1) * reward_duration;
  dayNotice->text = Filled(texts_.dayOpensText, {{"day", std::to_string(index)}, {"time", ClockText(left)}});
  dayNotice->SetActive(true);
}

// Days 4 and 6 are drawn here, once per showing. The message keeps the numbers and hands them
// back, so what is paid is what was shown; drawing again at the claim would break that.
void DailyRewardController::EnableGotRewardAction() {
  gotRewardPanel->Show();
  Random fallback(1);
  Random& random = services_.random ? *services_.random : fallback;
  const DayReward reward = RewardOfDay(dayindex, random);
  gotRewardPanel->GotRewardTextAction(reward.hints, reward.shuffles, reward.coins);
}

// Pays with the multiplier stored by the click, for the day in dayindex.
void DailyRewardController::CollectRewardAction(int hints, int shuffles, int coins) {
  ClaimButtonAction(dayindex, hints, shuffles, coins);
  Refresh();
}

void DailyRewardController::RewardAction(int hints, int shuffles, int coins) {
  if (links_.Ads()) {
    // The flag keeps the listener from being registered twice before PanelHidden removes it.
    if (!listening_) links_.Ads()->StartListening(RewardedAds::kRewardEvent, listener);
    listening_ = true;
    links_.Ads()->ShowRewardedAd([this] { OnRewardAdsFinished(); });
  }
  // Paid at once, whether or not the break is watched to its end.
  daymultiplier = 2;
  ClaimButtonAction(dayindex, hints, shuffles, coins);
  Refresh();
}

void DailyRewardController::ClaimButtonAction(int index, int hints, int shuffles, int coins) {
  Preferences* prefs = services_.prefs;
  // A claimed day pays once: a second claim, however it comes, is nothing.
  if (!prefs || index < 1 || index > max_rewards || IsClaimed(index)) return;
  wallet::Add(prefs, wallet::kCoins, coins * daymultiplier);
  wallet::Add(prefs, wallet::kHint, hints * daymultiplier);
  wallet::Add(prefs, wallet::kShuffle, shuffles * daymultiplier);
  prefs->SetInt("RewardClaim_" + std::to_string(index), 1);
  prefs->Save();
  links_.RefreshCoins();
}

// Touches the indicators only; the doubled payment was already made in RewardAction. It can be
// reached through both the listener and the callback of the ad, and running twice changes nothing
// more.
void DailyRewardController::OnRewardAdsFinished() { Enable2XRewards(true); }

void DailyRewardController::ApplyTexts() {
  title_->text = texts_.dailyRewardText;
  for (DailyButton* b : buttons) {
    b->dayCaption = texts_.dayNumberText;
    b->texts[0]->text = Filled(b->dayCaption, {{"day", std::to_string(b->levelIndex)}});
  }
  gotRewardPanel->ApplyTexts();
}

}  // namespace tw
