#include "daily/DailyButton.h"

#include "look/PageStyle.h"
#include "look/TextForms.h"
#include "platform/Preferences.h"
#include "platform/World.h"
#include "platform/ui/Label.h"

namespace tw {

using namespace page_style;

DailyButton::DailyButton(int day, Preferences* prefs, Images* imageStore, std::string name)
    : Button(std::move(name), 0, Color{1, 1, 1, 1}), levelIndex(day), prefs_(prefs) {
  playClickSound = false;  // the controller plays it
  const ImageId card = Load(imageStore, day == 7 ? "UI/button_yellow" : "UI/button_blue");
  SetNineSlice(card, day == 7 ? Color{0.95f, 0.7f, 0.2f, 1} : Color{0.3f, 0.5f, 0.9f, 1}, 40, 30);
  images.push_back(this);
  Label& caption = AddLabel("", 46, day == 7 ? kOnLightFace : Color::White());
  caption.bold = true;
  caption.Place({0.5f, 0}, {0, 14}, {-20, 60});
  caption.anchorMin = {0, 0};
  caption.anchorMax = {1, 0};
  texts.push_back(&caption);
  // The same gift as the menu's.
  images.push_back(&AddGift(*this, "Gift", imageStore, false, {0.5f, 0.5f}, {0, 4}, {110, 110}));
  // Icons are one line high: at 52 units the narrowest (the hint bulb) is still 12 pixels wide at 540.
  rewardText = &PlaceLabel(*this, "Reward", "", 52, {0.5f, 1}, {0, -8}, {day == 7 ? 600.0f : 244.0f, 66}, TextAlign::Center,
                           day == 7 ? kOnLightFace : Color::White());
  rewardText->raycastTarget = false;
  texts.push_back(rewardText);

  revealAnimation = &AddChild<Image>("Reveal", 0, Color{1, 0.95f, 0.6f, 0.22f});
  revealAnimation->Stretch(-8);
  revealAnimation->raycastTarget = false;
  static_cast<Image*>(revealAnimation)->cornerRadius = 34;
  blackScreen = &AddChild<Image>("Cover", 0, Color{0.05f, 0.03f, 0.1f, 1});
  blackScreen->Stretch();
  blackScreen->raycastTarget = false;
  blackScreen->cornerRadius = 30;
  const ImageId check = Load(imageStore, "UI/check");
  Image& tick = AddChild<Image>("Check", check, check ? Color::White() : Color{0.35f, 0.95f, 0.45f, 1});
  tick.Place({0.5f, 0.5f}, {0, 0}, {120, 120});
  tick.preserveAspect = true;
  tick.raycastTarget = false;
  checkmark = &tick;
  twoXIndicator = &PlaceLabel(*this, "TwoX", "x2", 44, {1, 0}, {10, -10}, {90, 64}, TextAlign::Center,
                              Color{1, 0.85f, 0.2f, 1});
  twoXIndicator->raycastTarget = false;
  static_cast<Label*>(twoXIndicator)->bold = true;
  checkmark->SetActive(false);
  twoXIndicator->SetActive(false);
  revealAnimation->SetActive(false);
  blackScreen->SetActive(false);
  onClick = [this] { OnClickAction(); };
}

// Day 3 gives "Already_Shown_Date_3". The key holds no calendar date, so a day counts as seen
// until ResetShown clears it.
std::string DailyButton::ShownKey() const { return "Already_Shown_Date_" + std::to_string(levelIndex); }

void DailyButton::Intialize(DailyButonDelegate* callbackIn) {
  callback = callbackIn;
  texts[0]->text = Filled(dayCaption, {{"day", std::to_string(levelIndex)}});
}

void DailyButton::OnEnable() {
  texts[0]->text = Filled(dayCaption, {{"day", std::to_string(levelIndex)}});
  blackScreen->color.a = 1;
}

void DailyButton::SetEnabled(bool bEnable, bool bClaimed) {
  isEnabled = bEnable;
  isClaimed = bClaimed;
  // A claimed day and a closed one are dimmed alike, to about 0.39; the check mark tells them
  // apart.
  const float alpha = bClaimed || !bEnable ? 100.0f / 255 : 1.0f;
  checkmark->SetActive(bClaimed);
  for (Image* image : images) image->color.a = alpha;
  for (Label* text : texts) text->color.a = alpha;
  const bool revealing = bEnable && !bClaimed;
  revealAnimation->SetActive(revealing);
  // Read before the key is written below, so the first open showing still counts as unseen. On
  // later redraws a running `reveal_` is what keeps the cover up.
  isAlreadyShown = prefs_ && prefs_->GetInt(ShownKey(), 0) == 1;
  // The cover stays up while its fade runs, so a redraw during the fade does not cut it short.
  blackScreen->SetActive(revealing && (!isAlreadyShown || reveal_.IsActive()));
  // A fade still running goes on: with all seven days open every redraw (once a second while the panel is
  // open) plays the reveal again, and restarting it each time would keep the cover from ever clearing.
  if (revealing && !isAlreadyShown && !reveal_.IsActive()) {
    blackScreen->color.a = 1;
    if (World* world = GetWorld()) {
      Image* cover = blackScreen;
      reveal_ = world->Tweens().Value([cover] { return cover->color.a; }, [cover](float a) { cover->color.a = a; },
                                      0.0f, 3.0f);
    } else {
      // Without a world there is no tween to run, so the cover is cleared at once instead of
      // staying opaque.
      blackScreen->color.a = 0;
    }
  }
  if (revealing && !isAlreadyShown && prefs_) {
    prefs_->SetInt(ShownKey(), 1);
    prefs_->Save();
  }
}

void DailyButton::ResetShown() {
  if (!prefs_) return;
  prefs_->SetInt(ShownKey(), 0);
  prefs_->Save();
}

void DailyButton::OnClickAction() {
  if (!callback) return;
  if (isEnabled && !isClaimed) callback->OnClickDailyAction(levelIndex, 1);
  else if (!isEnabled) callback->OnClickLockedDay(levelIndex);
}

// The badge is in neither list and SetEnabled does not touch it, so call this after SetEnabled to
// make it match the new flags.
void DailyButton::Enable2XIndicator(bool bEnable) { twoXIndicator->SetActive(bEnable && isEnabled && !isClaimed); }

}  // namespace tw
