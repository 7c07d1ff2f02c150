/*
 * Edits one line of text at its end only. The canvas holds the focus, so the field asks it instead
 * of keeping a flag of its own. The blink_ timer drives the caret: Update advances it, edits and
 * focus changes reset it, and Paint shows the caret during the first half of each second.
 */
#include "platform/ui/TextInput.h"

#include <algorithm>
#include <cmath>

#include "platform/TextMetrics.h"
#include "platform/ui/Canvas.h"

namespace tw {

TextInput::TextInput(std::string name, std::string hint) : Widget(std::move(name)), placeholder(std::move(hint)) {
  size = {700, 110};
  WantUpdates();
}

bool TextInput::IsFocused() const {
  const Canvas* canvas = GetCanvas();
  return canvas && canvas->Focused() == this;
}

void TextInput::Focus() {
  if (Canvas* canvas = GetCanvas()) canvas->Focus(this);
}

void TextInput::Unfocus() {
  // IsFocused is true only when there is a canvas, so the pointer needs no check of its own here.
  if (IsFocused()) GetCanvas()->Focus(nullptr);
}

void TextInput::FocusChanged(bool) { blink_ = 0; }

void TextInput::PointerUp(Vec2, bool inside) {
  if (inside) Focus();
}

void TextInput::Update(float dt) { blink_ = std::fmod(blink_ + dt, 1.0f); }

double TextInput::SecondsToNextChange() const {
  if (!IsFocused()) return kNoChangeDue;
  return blink_ < 0.5f ? 0.5 - blink_ : 1.0 - blink_;  // the caret's next blink
}

bool TextInput::HandleKey(const InputEvent& event) {
  using T = InputEvent::Type;
  if (event.type == T::Text) {
    std::string added;
    // The bytes must be unsigned: as signed values, those of multi-byte characters would be
    // negative and fail the test against 0x20.
    for (unsigned char c : event.text)
      if (c >= 0x20 && c != 0x7f) added += static_cast<char>(c);  // no control characters
    if (maxLength > 0) {
      // Drops whole code points from the end of the addition and leaves the existing text alone.
      // With a limit of 10 and 8 letters present, 5 new ones are cut to 2.
      while (!added.empty() && CodePointCount(text) + CodePointCount(added) > maxLength)
        added.resize(added.size() - LastCodePointBytes(added));
    }
    if (!added.empty()) {
      text += added;
      blink_ = 0;
      if (onValueChanged) onValueChanged(text);
    }
  } else if (event.type == T::KeyDown) {
    if (event.key == Key::Backspace && !text.empty()) {
      text.resize(text.size() - LastCodePointBytes(text));
      blink_ = 0;
      if (onValueChanged) onValueChanged(text);
    } else if (event.key == Key::Enter) {
      // Giving up the focus before the callback lets onSubmit focus this field again and have that
      // last.
      Unfocus();
      if (onSubmit) onSubmit(text);
    } else if (event.key == Key::Escape) {
      Unfocus();
    }
  }
  return true;
}

void TextInput::Paint(const WidgetPlacement& at, WidgetPainter& painter) const {
  const Rect r = at.rect;
  const float s = std::abs(at.scale.y);
  const bool focused = IsFocused();
  auto box = [&](Rect rect, Color c, float radius) { painter.RoundedBox(rect, c, radius, at); };
  const float radius = std::min(24 * s, r.h / 2);
  if (focused) {
    box(r, focusColor, radius);
    const float f = 6 * s;
    // The focus frame is the rim left visible around this smaller box; reducing the radius by the
    // same amount keeps the rim even at the corners.
    box({r.x + f, r.y + f, r.w - 2 * f, r.h - 2 * f}, backgroundColor, std::max(0.0f, radius - f));
  } else {
    box(r, backgroundColor, radius);
  }

  const float pad = 28 * s;
  const Rect inner{r.x + pad, r.y, std::max(0.0f, r.w - 2 * pad), r.h};
  const float size = fontSize * s;
  const bool empty = text.empty();
  const std::string& shown = empty ? placeholder : text;
  // At scale 1 a field 700 wide has 644 inside its padding, so text 700 wide shifts left by 64.
  // The 8 spare units hold the caret's gap of 2 and its width of 5.
  const float width = shown.empty() ? 0 : painter.Metrics().Width(shown, font, size, false);
  // Long text scrolls left so its end and the caret stay in view.
  const float shift = empty ? 0 : std::max(0.0f, width + 8 * s - inner.w);
  if (!shown.empty()) {
    CanvasText t{shown, font, size, {inner.x - shift, inner.y, width + 2, inner.h}, TextAlign::Left,
                 Faded(empty ? placeholderColor : textColor, at.alpha), 0, inner, false};
    painter.Text(t, at);
  }
  if (focused && blink_ < 0.5f) {
    const float caretH = size * 1.1f;
    CanvasQuad caret;
    caret.rect = {inner.x + (empty ? 0 : width) - shift + 2 * s, r.y + (r.h - caretH) / 2, 5 * s, caretH};
    caret.tint = Faded(textColor, at.alpha);
    caret.clip = {inner.x - 4 * s, r.y, inner.w + 8 * s, r.h};
    painter.Quad(caret, at);
  }
}

}  // namespace tw
