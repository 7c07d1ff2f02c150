#pragma once
// The rating panel's pieces: one star button of the row (it reports its index to the panel), the star
// result that fills as many stars as were chosen, and the face that goes from sad to happy.
#include <string>

#include "platform/DrawList.h"
#include "platform/ui/Button.h"

namespace tw {

class Image;
class Images;
class Label;

class RateStarsDelegate {
 public:
  virtual ~RateStarsDelegate() = default;
  virtual void OnClickRateAction(int index) = 0;
};

class RateStars : public Button {
 public:
  RateStars(int index, ImageId image, std::string name);
  int index = 0;  // 1 to 5
  RateStarsDelegate* callback = nullptr;
  void OnclickRate();
};

// Plays a named animation: the name is kept (the dump shows it) and the widget shows its end state.
struct RateAnimator {
  std::string playing;
};

class RateStarAnimate : public Widget {
 public:
  RateStarAnimate(Images* images, std::string name = "StarResult");
  RateAnimator animator;
  // "Rate_1" to "Rate_5" for 1 to 5; any other index plays nothing and logs "No animation".
  void AnimateRate(int index);

 private:
  Image* stars_[5] = {};
  ImageId filled_ = 0, empty_ = 0;
};

class RateEmoji : public Widget {
 public:
  explicit RateEmoji(std::string name = "Face");
  RateAnimator animator;
  // "Face_1" to "Face_5" for 1 to 5; any other index plays nothing and logs "No Emoji Animation".
  void AnimateEmoji(int index);

 private:
  Image* disc_ = nullptr;
  Label* mouth_ = nullptr;
};

}  // namespace tw
