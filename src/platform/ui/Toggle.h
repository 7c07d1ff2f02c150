#pragma once
// An on/off switch: a pill with a knob that slides to the right when on. A click (release over it) or Enter /
// Space while it has the keyboard focus flips it.
#include <functional>

#include "platform/ui/Widget.h"

namespace tw {

class Toggle : public Widget {
 public:
  explicit Toggle(std::string name = "", bool on = false);

  std::function<void(bool)> onValueChanged;
  bool interactable = true;
  bool playClickSound = true;  // off where the owner plays its own
  Color onColor{0.3f, 0.78f, 0.4f, 1};
  Color offColor{0.45f, 0.43f, 0.5f, 1};
  Color knobColor{1, 1, 1, 1};
  ImageId onImage = 0, offImage = 0;  // background pictures instead of the colours

  bool IsOn() const { return on_; }
  // Reports to onValueChanged when notify is set and the state changes; the knob slides there.
  void SetIsOn(bool on, bool notify = true);

  const char* Kind() const override { return "Toggle"; }
  std::string Text() const override { return on_ ? "on" : "off"; }
  bool Interactive() const override { return true; }
  bool TakesKeyFocus() const override { return interactable; }
  // Flips it with the click sound, as a tap does.
  void Activate() override;
  void PointerUp(Vec2 p, bool inside) override;
  void Update(float dt) override;
  double SecondsToNextChange() const override;
  void OnEnable() override { knob_ = on_ ? 1.0f : 0.0f; }  // shown settled, not sliding
  void Paint(const WidgetPlacement& at, WidgetPainter& painter) const override;

 private:
  bool on_ = false;
  float knob_ = 0;  // 0 = left (off) .. 1 = right (on)
};

}  // namespace tw
