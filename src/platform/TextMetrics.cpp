/*
 * Measures UTF-8 text by skipping continuation bytes, so each code point counts once, at its lead
 * byte.
 */
#include "platform/TextMetrics.h"

namespace tw {

namespace {
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

int CodePointCount(std::string_view utf8) {
  int n = 0;
  for (unsigned char c : utf8)
    if (!IsContinuation(c)) ++n;
  return n;
}

size_t LastCodePointBytes(std::string_view utf8) {
  if (utf8.empty()) return 0;
  // Stopping at index 0 keeps text of only continuation bytes in bounds.
  size_t i = utf8.size() - 1;
  while (i > 0 && IsContinuation(static_cast<unsigned char>(utf8[i]))) --i;
  return utf8.size() - i;
}

float ApproxTextMetrics::Width(std::string_view text, FontId, float size, bool bold) const {
  float em = 0;
  for (unsigned char c : text) {
    if (IsContinuation(c)) continue;
    // "a b" at size 10 gives 1.4 em, so 14, or 14.7 in bold.
    em += c == ' ' ? 0.3f : 0.55f;
  }
  return em * size * (bold ? 1.05f : 1.0f);
}

}  // namespace tw
