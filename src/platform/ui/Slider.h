#pragma once
// A horizontal slider with a value from 0 to 1, set by pressing or dragging along it, or by Left / Right while
// it has the keyboard focus.
#include <functional>

#include "platform/ui/Widget.h"

namespace tw {

class Slider : public Widget {
 public:
  explicit Slider(std::string name = "", float value = 0);

  std::function<void(float)> onValueChanged;
  bool interactable = true;
  Color trackColor{0.25f, 0.22f, 0.3f, 1};
  Color fillColor{0.98f, 0.72f, 0.2f, 1};
  Color handleColor{1, 1, 1, 1};
  ImageId handleImage = 0;  // 0: a round knob of handleColor
  float keyStep = 0.1f;     // moved by one Left / Right key

  float Value() const { return value_; }
  // Clamps to 0..1; reports a change to onValueChanged when notify is set.
  void SetValue(float v, bool notify = true);

  const char* Kind() const override { return "Slider"; }
  std::string Text() const override;
  bool Interactive() const override { return true; }
  bool YieldsDragToScroll() const override { return false; }
  bool TakesKeyFocus() const override { return interactable; }
  bool KeyStep(int direction) override;
  void PointerDown(Vec2 p) override { Track(p); }
  void PointerMove(Vec2 p) override { Track(p); }
  void Paint(const WidgetPlacement& at, WidgetPainter& painter) const override;

 private:
  void Track(Vec2 p);
  float value_ = 0;
};

}  // namespace tw
