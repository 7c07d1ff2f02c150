/*
 * Pieces for a rating from 1 to 5: a star button that reports its index to a callback, a row of
 * five stars that lights up to the rating, and a face whose mouth and colour follow it. Both
 * displays log a rating outside that range and keep what they showed.
 */
#include "shell/RateStars.h"

#include "platform/Images.h"
#include "platform/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace tw {

RateStars::RateStars(int indexIn, ImageId image, std::string name)
    : Button(std::move(name), image, image ? Color::White() : Color{0.7f, 0.7f, 0.75f, 1}), index(indexIn) {
  preserveAspect = true;
  if (!image) cornerRadius = 40;
  onClick = [this] { OnclickRate(); };
}

void RateStars::OnclickRate() {
  // Without a callback the tap has no effect.
  if (callback) callback->OnClickRateAction(index);
}

RateStarAnimate::RateStarAnimate(Images* images, std::string name) : Widget(std::move(name)) {
  raycastTarget = false;
  filled_ = images ? images->Load("UI/star_filled") : 0;
  empty_ = images ? images->Load("UI/star_empty") : 0;
  for (int i = 0; i < 5; ++i) {
    Image& star = AddChild<Image>("Star" + std::to_string(i + 1), empty_, Color{0.7f, 0.7f, 0.75f, 1});
    // Centres lie at -260, -130, 0, 130 and 260, which leaves 20 between stars 110 wide.
    star.Place({0.5f, 0.5f}, {(static_cast<float>(i) - 2) * 130, 0}, {110, 110});
    star.preserveAspect = true;
    star.raycastTarget = false;
    stars_[i] = &star;
  }
}

void RateStarAnimate::AnimateRate(int index) {
  if (index < 1 || index > 5) {
    LogWarning("RateStarAnimate", "No animation");
    return;
  }
  animator.playing = "Rate_" + std::to_string(index);
  for (int i = 0; i < 5; ++i) {
    // For a rating of 3, stars 0 to 2 light up with 0.25, 0.33 and 0.41 passed to PopIn, and stars
    // 3 and 4 go back to empty, so a lower rating clears a higher one.
    const bool lit = i < index;
    stars_[i]->image = lit ? filled_ : empty_;
    // Without the filled picture the colour alone tells lit stars from unlit ones.
    if (!filled_) stars_[i]->color = lit ? Color{0.98f, 0.75f, 0.15f, 1} : Color{0.7f, 0.7f, 0.75f, 1};
    // The lit stars pop in one after the other.
    if (lit) stars_[i]->PopIn(0.6f, 0.25f + 0.08f * static_cast<float>(i));
  }
}

RateEmoji::RateEmoji(std::string name) : Widget(std::move(name)) {
  raycastTarget = false;
  disc_ = &AddChild<Image>("Disc", 0, Color{0.98f, 0.8f, 0.25f, 1});
  disc_->Stretch();
  disc_->cornerRadius = 1000;
  disc_->raycastTarget = false;
  mouth_ = &disc_->AddChild<Label>("Mouth", "", 90);
  mouth_->Stretch();
  mouth_->bold = true;
  mouth_->color = {0.25f, 0.15f, 0.1f, 1};
}

void RateEmoji::AnimateEmoji(int index) {
  if (index < 1 || index > 5) {
    LogWarning("RateEmoji", "No Emoji Animation");
    return;
  }
  animator.playing = "Face_" + std::to_string(index);
  static const char* const kMouths[5] = {":(", ":/", ":|", ":)", ":D"};
  static const Color kColors[5] = {{0.9f, 0.45f, 0.35f, 1}, {0.95f, 0.6f, 0.3f, 1}, {0.98f, 0.78f, 0.3f, 1},
                                   {0.85f, 0.85f, 0.3f, 1}, {0.55f, 0.85f, 0.4f, 1}};
  // The check above keeps index - 1 within 0 to 4; a rating of 4 gives ":)".
  mouth_->text = kMouths[index - 1];
  disc_->color = kColors[index - 1];
  PopIn(0.6f, 0.3f);
}

}  // namespace tw
