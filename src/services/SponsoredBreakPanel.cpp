/*
 * Builds the widgets once and refills them for each break. Begin() stores the callbacks and resets
 * the time before showing the panel, Update() runs the time down, and ShowCountdown() derives
 * buttons, bar and caption from remaining_. Both buttons merely hide the panel; Hidden() alone
 * decides from the time left whether the reward is paid.
 */
#include "services/SponsoredBreakPanel.h"

#include <algorithm>
#include <cmath>

#include "look/PageStyle.h"
#include "look/PageTexts.h"
#include "look/TextForms.h"
#include "platform/Images.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "progress/OfferPanel.h"

namespace tw {

using namespace page_style;

namespace {

constexpr Vec2 kCardSize{page_style::kNarrowCardWidth, 1240};
constexpr Vec2 kBar{640, 36};
constexpr float kBackdrop = 0.9f;

// Both buttons made here sit at the same spot near the card's bottom edge, so only one of them may
// be active at a time; ShowCountdown() sees to that.
Button& WideButton(Widget& parent, const std::string& name, ImageId art, Color plain, Vec2 size) {
  Button& b = AddLabelButton(parent, name, art, plain, {.fontSize = 54, .labelInset = {-60, -30}, .plainRadius = 30});
  b.Place({0.5f, 1}, {0, -60}, size);
  return b;
}

}  // namespace

SponsoredBreakPanel::SponsoredBreakPanel(Images* images, std::string name)
    : Panel(std::move(name), 0.5f, kBackdrop), texts(&DefaultPageTexts()) {
  WantUpdates();
  const ImageId art = Load(images, "UI/panel");
  // Image id 0 means there is no art: the card then becomes a plain tinted rectangle with rounded
  // corners instead of a nine-sliced picture.
  Image& card = panelObject->AddChild<Image>("Card", art, art ? Color::White() : Color{0.96f, 0.94f, 0.98f, 1});
  card.Place({0.5f, 0.5f}, {0, 0}, kCardSize);
  card.nineSlice = art != 0;
  card.border = 60;
  card.cornerRadius = art ? 0 : 40;

  heading = &PlaceLabel(card, "Heading", "", 46, {0.5f, 0}, {0, 56}, {kCardSize.x - 160, 70}, TextAlign::Center,
                        kMuted);
  picture = &PlacePicture(card, "Picture", 0, {0.5f, 0}, {0, 150}, {300, 300});
  cardTitle = &PlaceLabel(card, "Title", "", 70, {0.5f, 0}, {0, 480}, {kCardSize.x - 120, 110});
  cardTitle->bold = true;
  cardText = &PlaceLabel(card, "Text", "", 50, {0.5f, 0}, {0, 600}, {kCardSize.x - 140, 230}, TextAlign::Center,
                         kMuted);
  cardText->wrap = true;
  countdown = &PlaceLabel(card, "Countdown", "", 52, {0.5f, 0}, {0, 860}, {kCardSize.x - 120, 80});
  countdown->bold = true;
  Image& track = card.AddChild<Image>("Bar", 0, Color{0.85f, 0.82f, 0.9f, 1});
  track.Place({0.5f, 0}, {0, 960}, kBar);
  track.cornerRadius = kBar.y / 2;
  track.raycastTarget = false;
  barFill = &track.AddChild<Image>("Fill", 0, Color{0.35f, 0.75f, 0.4f, 1});
  // Pinned to the track's left edge and stretched over its height, so changing size.x alone makes
  // the bar grow to the right.
  barFill->SetAnchors({0, 0}, {0, 1}).SetPivot({0, 0.5f}).SetSize({0, 0});
  barFill->cornerRadius = kBar.y / 2;
  barFill->raycastTarget = false;

  skipButton = &WideButton(card, "Skip", Load(images, "UI/button_neutral"), Color{0.6f, 0.6f, 0.65f, 1}, {460, 120});
  Label& skipCaption = *skipButton->FindAs<Label>("Text");
  skipCaption.color = kInk;
  skipCaption.wrap = true;  // the longer words ("Passer, sans récompense") take two lines on a small screen
  skipCaption.lineSpacing = 0.85f;
  skipButton->onClick = [this] { Hide(); };
  closeButton = &WideButton(card, "Close", Load(images, "UI/button_green"), Color{0.3f, 0.65f, 0.35f, 1}, {520, 140});
  closeButton->onClick = [this] { Hide(); };
}

void SponsoredBreakPanel::Begin(const BreakCard& card, float seconds, std::function<void()> onEarned,
                                std::function<void()> onClosed) {
  card_ = card;
  // A negative length counts as 0: such a break is over at once, with a full bar and the close
  // button showing.
  total_ = std::max(0.0f, seconds);
  remaining_ = total_;
  // No real second is -1, so the first ShowCountdown() writes the caption even if the last break
  // stopped on the same number.
  shownSecond_ = -1;
  onEarned_ = std::move(onEarned);
  onClosed_ = std::move(onClosed);
  heading->text = texts->breakTitleText;
  picture->image = card.picture;
  cardTitle->text = card.title;
  cardText->text = card.text;
  skipButton->FindAs<Label>("Text")->text = texts->breakSkipText;
  closeButton->FindAs<Label>("Text")->text = texts->breakCloseText;
  ShowCountdown();
  Show();
}

// The countdown goes on; Hidden() later finds both callbacks empty and calls neither.
void SponsoredBreakPanel::Forget() {
  onEarned_ = nullptr;
  onClosed_ = nullptr;
}

void SponsoredBreakPanel::Update(float dt) {
  if (remaining_ <= 0) return;
  // A negative frame time counts as 0, and the time left stops at exactly 0, so the closing
  // ShowCountdown() runs once and later frames return early.
  remaining_ = std::max(0.0f, remaining_ - std::max(0.0f, dt));
  ShowCountdown();
}

void SponsoredBreakPanel::ShowCountdown() {
  const bool over = CountdownOver();
  skipButton->SetActive(!over);
  closeButton->SetActive(over);
  // With 10 seconds in total and 4 left the fill is 640 * 0.6 = 384 wide. A total of 0 is caught
  // first, as it would divide by zero.
  barFill->size.x = total_ > 0 ? kBar.x * (1 - remaining_ / total_) : kBar.x;
  // Rounding up makes 2.1 seconds read as 3 and gives 0 only when the countdown is over, so the
  // ready text arrives together with the close button. The caption is rebuilt only when this
  // number changes.
  const int second = static_cast<int>(std::ceil(remaining_));
  if (second == shownSecond_) return;
  shownSecond_ = second;
  countdown->text = over ? texts->breakRewardReadyText : Counted(*texts, texts->breakRewardInText, second);
}

void SponsoredBreakPanel::Hidden() {
  // Both callbacks leave the members before either runs, so a callback that calls Begin() again
  // keeps the new ones, and a second hide pays nothing twice.
  auto earned = std::move(onEarned_);
  auto closed = std::move(onClosed_);
  onEarned_ = nullptr;
  onClosed_ = nullptr;
  // Once the countdown is over the reward is earned, however the break goes: its close button, the back key,
  // or anything else that hides it. Before that, nothing is.
  if (CountdownOver() && earned) earned();
  if (closed) closed();
}

}  // namespace tw
