/*
 * Builds the level-complete box, fills it with a result, records and pays that result, and can pay
 * the same coins once more for a watched advertisement. Showing the panel resets the state of the
 * showing and counts the completion; SetInfo then needs `starsDuration` already set and does the
 * recording and paying. The heading's shake starts once the box has grown in, and hiding stops it.
 * Each press of the advertisement button that is accepted makes a claim holding its amount and
 * showing number, so a report that comes late still pays the right sum without disturbing a newer
 * showing.
 */
#include "progress/RewardController.h"

#include <algorithm>
#include <limits>

#include "board/LevelEndDelegates.h"
#include "platform/Preferences.h"
#include "platform/StoredInt.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ParticleEffect.h"
#include "progress/CompletionRecords.h"
#include "progress/DataController.h"
#include "look/PageStyle.h"
#include "progress/Progress.h"
#include "progress/Wallet.h"

namespace tw {

using namespace page_style;

namespace {

std::string TwoDigits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

constexpr Vec2 kBoxSize{page_style::kNarrowCardWidth, 1360};
constexpr Vec2 kStarSize{190, 190};
constexpr float kStarRow = 500;
constexpr float kStarSpacing = 230;
const Color kGlow{1, 0.86f, 0.35f, 0.9f};

// Offsets run downwards from the box's top centre, so the middle star stands 40 higher: the spots
// are (-230, 500), (0, 460) and (230, 500).
Vec2 StarSpot(int i) { return {static_cast<float>(i - 1) * kStarSpacing, kStarRow + (i == 1 ? -40.0f : 0.0f)}; }

// Anchored to the bottom edge of the box, which is why the callers pass negative vertical offsets.
Button& BoxButton(Widget& box, const std::string& name, ImageId image, Color fallback, Vec2 offset, Vec2 size) {
  Button& b = AddLabelButton(box, name, image, fallback, {.fontSize = 56, .inset = false, .plainRadius = 36});
  b.Place({0.5f, 1}, offset, size);
  return b;
}

}  // namespace

RewardController::RewardController(Preferences* prefs, DataController* data, Images* images, LevelEndLinks& links,
                                   std::string name)
    : Panel(std::move(name)), links(links), prefs_(prefs), data_(data) {
  panel = panelObject;
  fireworksParticle = &panelObject->AddChild<ParticleEffect>("Fireworks", ParticleEffect::Style::Fireworks, 29);
  fireworksParticle->Stretch();
  fireworksParticle->raycastTarget = false;
  fireworksParticle->SetActive(false);

  Image& box = panelObject->AddChild<Image>("Body");
  box.SetNineSlice(Load(images, "UI/panel"), Color{0.2f, 0.16f, 0.3f, 1}, 60, 40);
  box.Place({0.5f, 0.5f}, {0, 0}, kBoxSize);

  congralutionText = &PlaceLabel(box, "Heading", "", 96, {0.5f, 0}, {0, 60}, {kBoxSize.x - 120, 130});
  congralutionText->bold = true;
  congralutionText->color = kGold;
  // The shake moves the heading, and stopping it midway may leave it displaced. This position is
  // what GrownIn and Hidden put back.
  headingRest_ = congralutionText->localPosition;
  // No member keeps this label, nor the time and reward titles below. ApplyTexts finds them by
  // path, so renaming one of them or "Body" means changing the path there too.
  PlaceLabel(box, "Title", "", 60, {0.5f, 0}, {0, 190}, {kBoxSize.x - 160, 70}, TextAlign::Center, kMuted);
  resultText = &PlaceLabel(box, "Result", "", 40, {0.5f, 0}, {0, 262}, {kBoxSize.x - 140, 96}, TextAlign::Center,
                           kMuted);
  resultText->wrap = true;

  // Drawn in this order: the glows, the empty slots over them, the gold stars over the slots.
  Widget& starRow = box.AddChild<Widget>("Stars");
  starRow.Stretch();
  starRow.raycastTarget = false;
  for (int i = 0; i < 3; ++i) {
    Image& glow = PlacePicture(starRow, "Shine" + std::to_string(i + 1), Load(images, "UI/particle_sparkle"),
                               {0.5f, 0}, StarSpot(i), kStarSize * 1.5f);
    glow.SetPivot({0.5f, 0.5f});
    glow.color = kGlow;
    glow.SetActive(false);
    shines.push_back(&glow);
  }
  Widget& slots = starRow.AddChild<Widget>("Slots");
  slots.Stretch();
  slots.raycastTarget = false;
  for (int i = 0; i < 3; ++i)
    PlacePicture(slots, "Slot" + std::to_string(i + 1), Load(images, "UI/star_empty"), {0.5f, 0}, StarSpot(i),
                 kStarSize)
        .SetPivot({0.5f, 0.5f});
  // The three slots share one parent and take index 0, so the gold stars have their own numbers 1
  // to 3 as indices. EnableStarAction counts on this.
  starImages.push_back(&slots);
  for (int i = 0; i < 3; ++i) {
    Image& star = PlacePicture(starRow, "Star" + std::to_string(i + 1), Load(images, "UI/star_filled"), {0.5f, 0},
                               StarSpot(i), kStarSize);
    star.SetPivot({0.5f, 0.5f});
    starImages.push_back(&star);
  }

  PlaceLabel(box, "TimeTitle", "", 52, {0.5f, 0}, {0, 610}, {kBoxSize.x - 200, 64}, TextAlign::Center, kMuted);
  timerText = &PlaceLabel(box, "Time", "00:00", 96, {0.5f, 0}, {0, 670}, {400, 100});
  timerText->bold = true;
  PlaceLabel(box, "RewardTitle", "", 52, {0.5f, 0}, {0, 772}, {kBoxSize.x - 200, 64}, TextAlign::Center, kMuted);
  Widget& reward = box.AddChild<Widget>("Reward");
  reward.Place({0.5f, 0}, {0, 838}, {420, 120});
  reward.raycastTarget = false;
  // `stars` points to the coin picture beside the amount, not to one of the gold stars.
  stars = &PlacePicture(reward, "Coin", Load(images, "UI/coin"), {0, 0.5f}, {10, 0}, {110, 110});
  RewardText = &PlaceLabel(reward, "Amount", "+0", 96, {1, 0.5f}, {-10, 0}, {280, 120}, TextAlign::Left, kGold);
  RewardText->bold = true;

  nextButton = &BoxButton(box, "Next", Load(images, "UI/button_green"), Color{0.3f, 0.65f, 0.35f, 1}, {0, -220},
                          {600, 150});
  // On to the next level, or to the categories after the last one: an arrow says both.
  PlacePicture(*nextButton, "Arrow", Load(images, "UI/icon_play"), {0.5f, 0.5f}, {0, -6}, {96, 96});
  // Wide enough for the longer words of the break's button ("Obejrzyj przerwę"), which may take two lines.
  restartButton = &BoxButton(box, "Restart", Load(images, "UI/button_blue"), Color{0.3f, 0.45f, 0.75f, 1},
                             {-190, -56}, {360, 136});
  adButton = &BoxButton(box, "WatchAd", Load(images, "UI/button_purple"), Color{0.55f, 0.35f, 0.75f, 1},
                        {190, -56}, {360, 136});
  for (Button* b : {restartButton, adButton}) {
    Label& caption = *b->FindAs<Label>("Text");
    caption.wrap = true;
    caption.lineSpacing = 0.85f;
  }
  // The game page plays the click where the flow wants it.
  for (Button* b : {nextButton, restartButton}) b->playClickSound = false;
  nextButton->onClick = [this] { NextButtonAction(); };
  defaultButton = nextButton;
  restartButton->onClick = [this] { RestartButtonAction(); };
  adButton->onClick = [this] { AdButtonAction(); };
  // Has to come last, since it writes to labels and buttons created above. The result line is left
  // empty because no result has been set yet.
  ApplyTexts(PageTexts{});
}

// The shake is run by the world's tweens and moves the heading, so it must end before the heading
// goes.
RewardController::~RewardController() { sequence.Kill(); }

void RewardController::ApplyTexts(const PageTexts& texts) {
  texts_ = texts;
  // Rebuilds the line for the result on show, so a change of language does not leave it in the old
  // one. It uses the current `starsDuration`, which must still be that result's.
  if (shownStars_ >= 0) resultText->text = ResultLine(texts_, shownStars_, starsDuration, newBest_);
  congralutionText->text = texts.congralutionsText;
  panelObject->FindAs<Label>("Body/Title")->text = texts.levelCompletedText;
  panelObject->FindAs<Label>("Body/TimeTitle")->text = texts.timerecordText;
  panelObject->FindAs<Label>("Body/RewardTitle")->text = texts.rewardtext;
  restartButton->FindAs<Label>("Text")->text = texts.restartText;
  adButton->FindAs<Label>("Text")->text = texts.watchadText;
}

int RewardController::Coins() const { return wallet::Count(prefs_, wallet::kCoins); }

void RewardController::Shown() {
  ++showing_;
  buttonUsed_ = false;
  isrewardClicked = false;
  // Drops only the panel's own share. A video still pending from an earlier showing holds its
  // claim through its callback and can still be paid.
  claim_.reset();
  adButton->interactable = true;
  // Only prepared here; it is registered with the event bus when the advertisement button is
  // pressed.
  listener = {this, "OnRewarded", [this] { OnRewarded(); }};
  fireworksParticle->SetActive(true);
  fireworksParticle->Play();
  if (!prefs_) return;
  // The upper bound is one below the largest int, so adding 1 cannot overflow. Every showing
  // counts, a daily challenge's too.
  const int count = ReadIntInRange(*prefs_, "AnalyticsLevelsCompleted", 0, std::numeric_limits<int>::max() - 1) + 1;
  prefs_->SetInt("AnalyticsLevelsCompleted", count);
  prefs_->Save();
  if (const std::string event = LevelsCompletedEvent(count); !event.empty()) links.Report(event);
}

void RewardController::Hidden() {
  // Must come before the listener is cleared, because the bus is given this same listener to
  // remove.
  if (ads) ads->StopListening(kRewardedEvent, listener);
  listener = {};
  fireworksParticle->Stop(true);
  fireworksParticle->SetActive(false);
  for (Widget* shine : shines) shine->SetActive(false);
  sequence.Kill();
  congralutionText->localPosition = headingRest_;
  // The advertisement button does not set `buttonUsed_`, so watching a video and then closing the
  // panel still counts as closing without a button.
  if (!buttonUsed_) links.RewardClosedWithoutButton();
}

void RewardController::GrownIn() {
  World* world = GetWorld();
  if (!world) return;
  sequence.Kill();
  congralutionText->localPosition = headingRest_;
  sequence = world->Tweens().NewSequence();
  sequence.Append(world->Tweens().ShakePosition(*congralutionText, 0.5f, {5, 5, 5}, 5, 50, true, true));
  sequence.SetLoops(5);
  sequence.SetEase(Ease::Linear);
}

std::string RewardController::ResultLine(const PageTexts& texts, int stars, float starsDuration, bool newBestTime) {
  // A new best time is mentioned only with three stars; with fewer, the line tells how to win the
  // next star.
  if (stars >= 3) return newBestTime ? texts.resultBestTimeText : texts.resultThreeStarsText;
  // The next star stays lit while the clock is under this.
  const int seconds = static_cast<int>(std::max(0.0f, starsDuration) * static_cast<float>(3 - stars) / 3.0f);
  const std::string time = TwoDigits(seconds / 60) + ":" + TwoDigits(seconds % 60);
  std::string line = stars == 0 ? texts.resultNoStarText : texts.resultNextStarText;
  // Only the first "<time>" is replaced, and a text without one is used as it is.
  if (const size_t at = line.find("<time>"); at != std::string::npos) line.replace(at, 6, time);
  return line;
}

// Each call pays, so call it once per completion. Coins are added for a daily challenge as well;
// only the level's record and the best-time check are skipped there.
void RewardController::SetInfo(const std::string& intimerText, int num_stars) {
  // A star score is 0 to 3; anything else is held to that range rather than reaching past the pictures.
  const int n = std::clamp(num_stars, 0, 3);
  const bool daily = links.IsDailyChallenge();
  // A record beaten, not a first one: the stored best is read before this completion is recorded.
  newBest_ = false;
  if (!daily && prefs_ && data_) {
    const std::string best = prefs_->GetString(BestTimeKey(data_->selectedCategoryName, data_->selectedLevel), "");
    const int storedStars = prefs_->GetInt(StarsKey(data_->selectedCategoryName, data_->selectedLevel), 0);
    // A tie is no record, and neither is a faster time with fewer stars than are already stored.
    newBest_ = !best.empty() && n >= storedStars && IsNewBestTime(intimerText, best) && intimerText != best;
  }
  shownStars_ = n;
  resultText->text = ResultLine(texts_, n, starsDuration, newBest_);
  numStars = 0;
  timerText->text = intimerText;
  EnableStarAction(n);
  // The glows have no slot entry in front, so they compare with < where the star pictures use <=.
  for (size_t i = 0; i < shines.size(); ++i) shines[i]->SetActive(static_cast<int>(i) < n);
  RewardText->text = "+0";
  const int coins = kCoinsPerStar * n;
  AnimateCoinRewardText(coins);
  if (!daily && prefs_ && data_)
    RecordLevelProgress(*prefs_, data_->selectedCategoryName, data_->selectedLevel, n, timerText->text);
  if (prefs_) {
    wallet::Add(prefs_, wallet::kCoins, coins);
    prefs_->Save();
  }
  // Holds coins, not stars: two stars give 10. An advertisement claim takes its amount from here.
  numStars = coins;
}

void RewardController::EnableStarAction(int numOfStars) {
  // For two stars this shows the slots and the first two gold stars; for none, the slots alone.
  for (size_t i = 0; i < starImages.size(); ++i) starImages[i]->SetActive(static_cast<int>(i) <= numOfStars);
}

RoutineId RewardController::AnimateCoinRewardText(int num) {
  // Two counters running at once would both write the label, so the earlier one is stopped first.
  if (counter_) StopRoutine(counter_);
  counter_ = 0;
  // Without a world, or while the panel is inactive, the final amount is written at once and 0 is
  // returned instead of a routine.
  if (!GetWorld() || !ActiveInHierarchy()) {
    RewardText->text = "+" + std::to_string(num);
    return 0;
  }
  counter_ = StartRoutine(CountCoins(num));
  return counter_;
}

Routine RewardController::CountCoins(int num) {
  for (int k = 0; k <= num; ++k) {
    RewardText->text = "+" + std::to_string(k);
    co_await Seconds{kCounterStep};
  }
}

void RewardController::RestartButtonAction() {
  // Set before the callback, which may hide the panel: Hidden reads this flag to decide whether to
  // report a close without a button.
  buttonUsed_ = true;
  if (callback) callback->RewardRestartButtonOnClickAction();
}

void RewardController::NextButtonAction() {
  buttonUsed_ = true;
  if (callback) callback->RewardNextButtonOnClickAction();
}

void RewardController::AdButtonAction() {
  if (isrewardClicked) return;
  // The reward is what this completion paid when the button was pressed, whatever the panel shows by the
  // time the advertisement reports back.
  claim_ = std::make_shared<AdClaim>(AdClaim{numStars, showing_, false});
  if (ads) {
    ads->StartListening(kRewardedEvent, listener);
    std::weak_ptr<int> alive = life_;
    // The callback may outlive the panel. `life_` goes with the panel, so the weak pointer then
    // locks to null and `this` is not touched.
    ads->ShowRewardedAd([this, alive, claim = claim_] {
      if (alive.lock()) Pay(*claim);
    });
  }
  isrewardClicked = true;
  adButton->interactable = false;
}

void RewardController::OnRewarded() {
  if (claim_) Pay(*claim_);
}

// Both the video's callback and the bus event can lead here with the same claim, and the `paid`
// flag lets only the first of them pay.
void RewardController::Pay(AdClaim& claim) {
  if (claim.paid) return;
  claim.paid = true;
  if (prefs_) {
    wallet::Add(prefs_, wallet::kCoins, claim.amount);
    prefs_->Save();
  }
  // The counter runs only on the showing that asked for the reward.
  if (claim.showing == showing_ && IsShown()) AnimateCoinRewardText(2 * claim.amount);
}

}  // namespace tw
