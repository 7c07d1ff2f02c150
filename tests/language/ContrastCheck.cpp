#include "language/ContrastCheck.h"

#include <algorithm>
#include <cmath>

namespace tw::test {
namespace {

double Linear(float channel) {
  const double c = std::clamp(static_cast<double>(channel), 0.0, 1.0);
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Color ColorOf(uint32_t rgba) {
  return {static_cast<float>((rgba >> 24) & 0xFF) / 255.0f, static_cast<float>((rgba >> 16) & 0xFF) / 255.0f,
          static_cast<float>((rgba >> 8) & 0xFF) / 255.0f, 1};
}

float Distance(Color a, Color b) {
  return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
}

float Median(std::vector<float>& v) {
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

}  // namespace

double RelativeLuminance(Color c) { return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b); }

double ContrastRatio(Color a, Color b) {
  const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

ContrastReading ReadContrast(const std::vector<uint32_t>& pixels, int width, int height, Rect box, Color text) {
  // Letters are drawn anti-aliased: only pixels very near the drawn text colour count as letters, and those
  // well apart from the text's own colour as what lies behind; the blend between belongs to neither.
  constexpr float kLetter = 0.08f, kApart = 0.3f, kAnyOther = 0.08f;
  const int x0 = std::max(0, static_cast<int>(std::floor(box.x))), y0 = std::max(0, static_cast<int>(std::floor(box.y)));
  const int x1 = std::min(width, static_cast<int>(std::ceil(box.x + box.w)));
  const int y1 = std::min(height, static_cast<int>(std::ceil(box.y + box.h)));
  const float alpha = std::clamp(text.a, 0.0f, 1.0f);
  text.a = 1;
  std::vector<Color> all, apart, other;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const Color c = ColorOf(pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]);
      all.push_back(c);
      const float d = Distance(c, text);
      if (d > kApart) apart.push_back(c);
      if (d > kAnyOther) other.push_back(c);
    }
  ContrastReading out;
  if (all.empty()) return out;
  // Text nearly the colour of its ground has nothing well apart: the nearest others stand in.
  std::vector<Color>& ground = apart.size() * 4 >= other.size() && !apart.empty() ? apart : other;
  if (ground.empty()) {
    out.behind = text;
  } else {
    std::vector<float> r, g, b;
    for (const Color& c : ground) {
      r.push_back(c.r);
      g.push_back(c.g);
      b.push_back(c.b);
    }
    out.behind = {Median(r), Median(g), Median(b), 1};
  }
  // A see-through text is read as drawn: blended over its ground.
  const Color drawn{text.r * alpha + out.behind.r * (1 - alpha), text.g * alpha + out.behind.g * (1 - alpha),
                    text.b * alpha + out.behind.b * (1 - alpha), 1};
  int letters = 0;
  for (const Color& c : all)
    if (Distance(c, drawn) <= kLetter) ++letters;
  if (letters < 3) return out;
  out.inked = true;
  out.ratio = ground.empty() ? 1 : ContrastRatio(drawn, out.behind);
  return out;
}

double NeededContrast(float pixelSize, bool bold, bool onButton) {
  return onButton || (bold && pixelSize >= 24) ? 3.0 : 4.5;
}

}  // namespace tw::test
