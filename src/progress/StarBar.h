#pragma once
// One star bar of the level timer: a track with a fill that shows the bar's value (0 to 1) from the left.
// Only the timer moves it; it takes no presses.
#include "platform/ui/Slider.h"

namespace tw {

class Timer;

class StarBar : public Slider {
 public:
  explicit StarBar(std::string name = "", ImageId track = 0, ImageId fill = 0);

  ImageId trackImage = 0;  // 0: plain boxes in the slider colours
  ImageId fillImage = 0;
  // The level clock it drains with (null: none). A draining bar then shows its value as it was at the
  // clock's last whole second, so it moves on the frames where the clock's text changes and adds none.
  const Timer* clock = nullptr;

  const char* Kind() const override { return "StarBar"; }
  bool Interactive() const override { return false; }
  void PointerDown(Vec2) override {}
  void PointerMove(Vec2) override {}
  void Paint(const WidgetPlacement& at, WidgetPainter& painter) const override;
  void Update(float dt) override;
  void LateUpdate(float dt) override;
  // When the fill next gains or loses a whole screen pixel at the pace it moved on the last frame (with a
  // clock: nothing of its own, it moves with the clock's seconds).
  double SecondsToNextChange() const override;
  // The value the fill shows.
  float ShownValue() const { return clock ? shown_ : Value(); }

 private:
  float shown_ = 0;
  long shownSecond_ = -1;
  float lastValue_ = 0;
  float pace_ = 0;                   // value lost per second over the last frame (a drain is positive)
  mutable float paintedPixels_ = 0;  // the bar's full width in screen pixels when last painted
};

}  // namespace tw
