#pragma once
// Text measurement for layout (shrink-to-fit, wrapping, inline icons, carets), in canvas units. The drawing
// backend supplies the real one, measured with the same fonts and pixel sizes it draws with;
// ApproxTextMetrics stands in where no fonts are loaded (tests, tools).
#include <string_view>

#include "platform/DrawList.h"

namespace tw {

class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  // Advance width of one line of UTF-8 text (no line breaks) at a font size.
  virtual float Width(std::string_view text, FontId font, float size, bool bold) const = 0;
  // Height of one line (distance between baselines).
  virtual float LineHeight(FontId font, float size, bool bold) const = 0;
  // Whether the font has a picture for the character (one it lacks is drawn as an empty box).
  virtual bool HasGlyph(char32_t codePoint, FontId font, bool bold) const = 0;
};

// Every code point 0.55 em wide (a space 0.3 em), lines 1.2 em apart.
class ApproxTextMetrics : public TextMetrics {
 public:
  float Width(std::string_view text, FontId font, float size, bool bold) const override;
  float LineHeight(FontId, float size, bool) const override { return size * 1.2f; }
  bool HasGlyph(char32_t, FontId, bool) const override { return true; }
};

// Number of code points in UTF-8 text, and the byte length of the last code point (0 for empty text).
int CodePointCount(std::string_view utf8);
size_t LastCodePointBytes(std::string_view utf8);

}  // namespace tw
