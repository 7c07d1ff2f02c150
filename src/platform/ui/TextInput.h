#pragma once
// A one-line text field: a tap focuses it, typed text is appended, Backspace removes the last letter, Enter
// submits and Escape leaves. While it has the focus it takes every key event (no shortcuts fire).
#include <functional>
#include <string>

#include "platform/Input.h"
#include "platform/ui/Widget.h"

namespace tw {

class TextInput : public Widget {
 public:
  explicit TextInput(std::string name = "", std::string placeholder = "");

  std::string text;
  std::string placeholder;
  int maxLength = 0;            // letters (code points); 0 = no limit
  float fontSize = 54;
  FontId font = 0;
  Color textColor{0.1f, 0.1f, 0.12f, 1};
  Color placeholderColor{0.55f, 0.55f, 0.6f, 1};
  Color backgroundColor{1, 1, 1, 1};
  Color focusColor{0.98f, 0.72f, 0.2f, 1};  // the frame shown while focused
  std::function<void(const std::string&)> onValueChanged;
  std::function<void(const std::string&)> onSubmit;

  bool IsFocused() const;
  void Focus();
  void Unfocus();

  const char* Kind() const override { return "TextInput"; }
  std::string Text() const override { return text; }
  bool Interactive() const override { return true; }
  void PointerUp(Vec2 p, bool inside) override;
  void Update(float dt) override;
  double SecondsToNextChange() const override;
  void Paint(const WidgetPlacement& at, WidgetPainter& painter) const override;
  void OnDisable() override { Unfocus(); }

  // From the canvas while focused; true when used.
  bool HandleKey(const InputEvent& event);
  void FocusChanged(bool focused);

 private:
  float blink_ = 0;  // seconds since the caret last appeared
};

}  // namespace tw
