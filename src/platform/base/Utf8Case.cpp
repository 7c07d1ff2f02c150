#include "platform/base/Utf8Case.h"

#include <cstdint>

namespace tw {
namespace {

// Decodes one well-formed sequence at text[at]; returns its length, 0 when the bytes there are not one.
size_t Decode(std::string_view text, size_t at, char32_t& out) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
  const uint8_t lead = byte(at);
  if (lead < 0x80) {
    out = lead;
    return 1;
  }
  // The lead byte gives the length, its payload bits and the smallest value that needs that length.
  struct Form { uint8_t first, last; size_t length; uint8_t mask; char32_t least; };
  constexpr Form kForms[] = {{0xC2, 0xDF, 2, 0x1F, 0x80}, {0xE0, 0xEF, 3, 0x0F, 0x800}, {0xF0, 0xF4, 4, 0x07, 0x10000}};
  const Form* form = nullptr;
  for (const Form& f : kForms)
    if (lead >= f.first && lead <= f.last) form = &f;
  if (!form) return 0;
  const size_t length = form->length;
  const char32_t least = form->least;
  char32_t cp = lead & form->mask;
  if (at + length > text.size()) return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(at + i) & 0x3F);
  }
  // Overlong forms, UTF-16 surrogates and values past the last code point are not characters.
  if (cp < least || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return 0;
  out = cp;
  return length;
}

void Encode(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool Odd(char32_t cp) { return (cp & 1) != 0; }

// The capital of one letter, or the letter itself. (ß is handled by the caller: its capital is two letters.)
char32_t Capital(char32_t cp) {
  if (cp >= 'a' && cp <= 'z') return cp - 0x20;
  if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) return cp - 0x20;  // à..þ, not ÷
  if (cp == 0xFF) return 0x178;                                   // ÿ -> Ÿ
  // Latin Extended-A pairs each capital with its small letter right after it; the runs differ in which
  // of the two sits on the even code point.
  if (cp >= 0x100 && cp <= 0x12F && Odd(cp)) return cp - 1;
  if (cp == 0x131) return 'I';  // dotless ı
  if (cp >= 0x132 && cp <= 0x137 && Odd(cp)) return cp - 1;
  if (cp >= 0x139 && cp <= 0x148 && !Odd(cp)) return cp - 1;
  if (cp >= 0x14A && cp <= 0x177 && Odd(cp)) return cp - 1;
  if (cp >= 0x179 && cp <= 0x17E && !Odd(cp)) return cp - 1;
  if (cp == 0x17F) return 'S';  // long ſ
  return cp;
}

}  // namespace

std::string UpperCase(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t at = 0; at < utf8.size();) {
    char32_t cp = 0;
    const size_t length = Decode(utf8, at, cp);
    if (length == 0) {
      out += utf8[at++];
      continue;
    }
    at += length;
    if (cp == 0xDF) out += "SS";
    else Encode(Capital(cp), out);
  }
  return out;
}

}  // namespace tw
