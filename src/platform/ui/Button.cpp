/*
 * Turns a press and its release into one click and paints the button, dimmed while it is not
 * interactable. PointerDown arms pressed_, PointerUp disarms it and may call Click, which runs the
 * sound and then the handler.
 */
#include "platform/ui/Button.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"

namespace tw {

Button::Button(std::string name, ImageId img, Color c) : Image(std::move(name), img, c) {}

Label& Button::AddLabel(std::string text, float fontSize, Color color) {
  Label& label = AddChild<Label>("Text", std::move(text), fontSize);
  label.Stretch(16);
  label.color = color;
  return label;
}

std::string Button::Text() const {
  for (const auto& child : Children())
    if (auto* label = dynamic_cast<const Label*>(child.get())) return label->text;
  return "";
}

void Button::PointerDown(Vec2) { pressed_ = interactable; }

void Button::PointerUp(Vec2, bool inside) {
  const bool wasPressed = pressed_;
  pressed_ = false;
  // interactable is tested again because it may have been switched off during the press. pressed_
  // is already false, so the handler sees a released button.
  if (wasPressed && inside && interactable) Click();
}

void Button::Click() {
  if (playClickSound)
    if (const Canvas* canvas = GetCanvas()) canvas->PlayClickSound();
  // A copy: the handler may replace onClick or switch this button off.
  auto handler = onClick;
  if (handler) handler();
}

void Button::Paint(const WidgetPlacement& at, WidgetPainter& painter) const {
  Color tint = color;
  // Alpha is left alone: white becomes a 0.6 grey that is just as opaque.
  if (!interactable) tint = {color.r * 0.6f, color.g * 0.6f, color.b * 0.6f, color.a};
  PaintImage(at, painter, tint);
}

}  // namespace tw
