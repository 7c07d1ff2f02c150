#pragma once
// A button: a picture (or colour box) that shrinks to 0.95 while pressed and clicks when released over itself.
// Every click plays the canvas's click sound first (unless playClickSound is off), then runs onClick.
#include <functional>

#include "platform/ui/Image.h"

namespace tw {

class Label;

class Button : public Image {
 public:
  explicit Button(std::string name = "", ImageId image = 0, Color color = Color::White());

  std::function<void()> onClick;
  bool interactable = true;
  bool playClickSound = true;
  static constexpr float kPressedScale = 0.95f;

  // A centred label child named "Text".
  Label& AddLabel(std::string text, float fontSize = 56, Color color = Color::White());
  // Clicks now, as a release over the button would.
  void Click();
  bool IsPressed() const { return pressed_; }

  const char* Kind() const override { return "Button"; }
  std::string Text() const override;  // the text of its first label
  bool Interactive() const override { return true; }
  bool TakesKeyFocus() const override { return interactable; }
  void Activate() override { Click(); }
  Vec2 PressScale() const override { return pressed_ ? Vec2{kPressedScale, kPressedScale} : Vec2{1, 1}; }
  void PointerDown(Vec2 p) override;
  void PointerUp(Vec2 p, bool inside) override;
  void PointerCancel() override { pressed_ = false; }
  void OnDisable() override { pressed_ = false; }
  void Paint(const WidgetPlacement& at, WidgetPainter& painter) const override;

 private:
  bool pressed_ = false;
};

}  // namespace tw
