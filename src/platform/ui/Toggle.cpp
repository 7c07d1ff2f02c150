/*
 * Keeps an on/off state and a knob position that trails behind it. Clicks go through Activate to
 * SetIsOn, which changes the state and reports it at once, while Update slides the knob over the
 * following frames.
 */
#include "platform/ui/Toggle.h"

#include <algorithm>

#include "platform/ui/Canvas.h"

namespace tw {

Toggle::Toggle(std::string name, bool on) : Widget(std::move(name)), on_(on), knob_(on ? 1.0f : 0.0f) {
  size = {180, 96};
  WantUpdates();
}

void Toggle::SetIsOn(bool on, bool notify) {
  if (on == on_) return;
  on_ = on;
  if (notify && onValueChanged) onValueChanged(on_);
}

void Toggle::PointerUp(Vec2, bool inside) {
  if (inside) Activate();
}

void Toggle::Activate() {
  if (!interactable) return;
  if (const Canvas* canvas = GetCanvas(); canvas && playClickSound) canvas->PlayClickSound();
  SetIsOn(!on_);
}

double Toggle::SecondsToNextChange() const {
  // The exact comparison works because Update clamps the knob to precisely 0 or 1.
  return knob_ == (on_ ? 1.0f : 0.0f) ? kNoChangeDue : 0.0;
}

void Toggle::Update(float dt) {
  const float target = on_ ? 1.0f : 0.0f;
  const float step = dt / 0.15f;  // the knob crosses in 0.15 s
  // A flip in mid-slide turns the knob back from where it is.
  knob_ = knob_ < target ? std::min(target, knob_ + step) : std::max(target, knob_ - step);
}

void Toggle::Paint(const WidgetPlacement& at, WidgetPainter& painter) const {
  const Rect r = at.rect;
  CanvasQuad bg;
  bg.rect = r;
  // A picture swaps at once with the state, whereas the plain colours blend along with the knob.
  if (on_ ? onImage : offImage) {
    bg.image = on_ ? onImage : offImage;
    bg.tint = Faded(Color::White(), at.alpha);
  } else {
    bg.image = kCircleImage;
    bg.nineSlice = true;
    bg.nineSliceBorder = r.h / 2;
    const Color c{offColor.r + (onColor.r - offColor.r) * knob_, offColor.g + (onColor.g - offColor.g) * knob_,
                  offColor.b + (onColor.b - offColor.b) * knob_, offColor.a + (onColor.a - offColor.a) * knob_};
    bg.tint = Faded(c, at.alpha);
  }
  painter.Quad(bg, at);
  const float inset = r.h * 0.1f;
  const float d = r.h - 2 * inset;
  CanvasQuad knob;
  knob.image = kCircleImage;
  // At 180 by 96 the inset is 9.6 and the knob 76.8, which leaves 84 of travel.
  knob.rect = {r.x + inset + knob_ * (r.w - 2 * inset - d), r.y + inset, d, d};
  knob.tint = Faded(interactable ? knobColor : Color{0.75f, 0.75f, 0.75f, 1}, at.alpha);
  painter.Quad(knob, at);
}

}  // namespace tw
