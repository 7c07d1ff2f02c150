#include "platform/ui/Slider.h"

#include <algorithm>
#include <cstdio>

#include "platform/ui/Canvas.h"

namespace tw {

Slider::Slider(std::string name, float value) : Widget(std::move(name)), value_(std::clamp(value, 0.0f, 1.0f)) {
  size = {600, 80};
}

void Slider::SetValue(float v, bool notify) {
  v = std::clamp(v, 0.0f, 1.0f);
  // Comparing after the clamp means that dragging on past an end reports nothing more.
  if (v == value_) return;
  value_ = v;
  if (notify && onValueChanged) onValueChanged(value_);
}

std::string Slider::Text() const {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%.3f", value_);
  return buf;
}

bool Slider::KeyStep(int direction) {
  if (!interactable) return false;
  SetValue(value_ + static_cast<float>(direction) * keyStep);
  return true;  // at an end too: the key still belongs to the slider, not to the focus
}

void Slider::Track(Vec2 p) {
  const Canvas* canvas = GetCanvas();
  if (!interactable || !canvas) return;
  const Rect r = canvas->PlacementOf(*this).rect;
  const float knob = r.h / 2;  // the knob's centre travels between the two ends
  const float span = r.w - 2 * knob;
  // A rectangle of 600 by 80 leaves a span of 520, so a press 300 from its left edge gives (300 -
  // 40) / 520 = 0.5. One no wider than it is high has no travel and gives 0.
  SetValue(span > 0 ? (p.x - r.x - knob) / span : 0);
}

void Slider::Paint(const WidgetPlacement& at, WidgetPainter& painter) const {
  const Rect r = at.rect;
  const float knob = r.h / 2;
  const float trackH = r.h * 0.3f;
  const float cx = r.x + knob + value_ * (r.w - 2 * knob);
  const float ty = r.y + (r.h - trackH) / 2;
  auto box = [&](Rect rect, Color c, float radius) { painter.RoundedBox(rect, c, radius, at); };
  box({r.x, ty, r.w, trackH}, trackColor, trackH / 2);
  box({r.x, ty, std::max(trackH, cx - r.x), trackH}, fillColor, trackH / 2);
  // A bar that only shows progress has a see-through knob: none is drawn, greyed or not.
  if (handleColor.a <= 0) return;
  CanvasQuad handle;
  handle.image = handleImage ? handleImage : kCircleImage;
  handle.rect = {cx - knob, r.y, 2 * knob, r.h};
  handle.tint = Faded(interactable ? handleColor : Color{0.7f, 0.7f, 0.7f, 1}, at.alpha);
  painter.Quad(handle, at);
}

}  // namespace tw
