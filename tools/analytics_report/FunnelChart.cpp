/*
 * Lays out the tallied figures as a picture in two passes. The first pass finds the largest count
 * and the widest row, which fix the bar scale and the picture size; the second draws each category
 * at a fixed row height. Everything ends in RgbImage::Fill, which clips, so text or bars that run
 * past an edge are cut off there.
 */
#include "FunnelChart.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "levels/Motif.h"

namespace tw::report {
namespace {

constexpr Rgb kBackground{250, 247, 240};
constexpr Rgb kInk{45, 45, 50};
constexpr Rgb kRule{190, 190, 195};
constexpr Rgb kLoads{110, 155, 215};
constexpr Rgb kCompletions{60, 160, 90};

constexpr int kMargin = 20;
constexpr int kBarWidth = 16;
constexpr int kBarGap = 2;
// Two bars, the gap between them and 10 pixels before the next level: 44 in all.
constexpr int kGroupWidth = 2 * kBarWidth + kBarGap + 10;
constexpr int kBarArea = 120;
constexpr int kHeaderHeight = 84;
// Label, counts, bars, level index and the space before the next row.
constexpr int kRowHeight = 14 + 8 + 10 + kBarArea + 4 + 14 + 18;

// The 5 x 7 font has capitals and digits: lower case is raised, anything else leaves a gap.
int TextWidth(const std::string& text, int scale) { return static_cast<int>(text.size()) * 6 * scale; }

// Each character advances x by a cell of 6 * scale pixels, five for the glyph and one for the gap.
// TextWidth counts the same cells, so "Loads" at scale 2 takes 60 pixels.
void DrawText(RgbImage& image, int x, int y, const std::string& text, int scale, Rgb color) {
  for (const char raw : text) {
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(raw)));
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
      const levels::Bitmap glyph = levels::Glyph(c);
      for (int r = 0; r < glyph.h; ++r)
        for (int col = 0; col < glyph.w; ++col)
          if (glyph.At(col, r)) image.Fill(x + col * scale, y + r * scale, scale, scale, color);
    }
    x += 6 * scale;
  }
}

void DrawCentred(RgbImage& image, int centreX, int y, const std::string& text, int scale, Rgb color) {
  DrawText(image, centreX - TextWidth(text, scale) / 2, y, text, scale, color);
}

// The height is the count's share of kBarArea, rounded down: 3 out of a maximum of 8 gives 45 of
// 120 pixels. The product is taken in long long so that a large count cannot overflow. The count
// stands 9 pixels above the bar, which leaves 2 clear below its 7-pixel digits.
void DrawBar(RgbImage& image, int x, int baseline, int count, int maxCount, Rgb color) {
  const int h = maxCount > 0 ? static_cast<int>(static_cast<long long>(count) * kBarArea / maxCount) : 0;
  image.Fill(x, baseline - h, kBarWidth, h, color);
  DrawCentred(image, x + kBarWidth / 2, baseline - h - 9, std::to_string(count), 1, kInk);
}

}  // namespace

RgbImage DrawFunnelChart(const PlayTally& tally) {
  const size_t rows = std::min(tally.categories.size(), kChartMaxCategories);
  size_t groups = 0;
  // One scale serves all rows, so bars compare across categories; starting at 1 keeps the divisor
  // above zero when every count is 0.
  int maxCount = 1;
  for (size_t i = 0; i < rows; ++i) {
    const CategoryFigures& c = tally.categories[i];
    groups = std::max(groups, std::min(c.levels.size(), kChartMaxLevels));
    // Levels past kChartMaxLevels still count towards the scale, though they get no bars.
    for (const auto& [index, f] : c.levels) maxCount = std::max({maxCount, f.loads, f.completions});
  }
  const std::string title = "Loads and completions";
  // The title sets the least width, 40 + 252 = 292 pixels; from 6 levels on the groups are wider
  // (40 + 6 * 44 = 304).
  const int width = std::max(2 * kMargin + static_cast<int>(groups) * kGroupWidth, 2 * kMargin + TextWidth(title, 2));
  const int height = kHeaderHeight + (rows == 0 ? 50 : static_cast<int>(rows) * kRowHeight);
  RgbImage image(width, height, kBackground);

  DrawText(image, kMargin, kMargin, title, 2, kInk);
  int x = kMargin;
  for (const auto& [label, color] : {std::pair<std::string, Rgb>{"Loads", kLoads}, {"Completed", kCompletions}}) {
    image.Fill(x, 50, 14, 14, color);
    DrawText(image, x + 20, 50, label, 2, kInk);
    x += 20 + TextWidth(label, 2) + 20;
  }
  if (rows == 0) DrawText(image, kMargin, kHeaderHeight + 20, "No levels played", 2, kInk);

  for (size_t i = 0; i < rows; ++i) {
    const CategoryFigures& c = tally.categories[i];
    const int top = kHeaderHeight + static_cast<int>(i) * kRowHeight;
    DrawText(image, kMargin, top, c.name, 2, kInk);
    // These terms must match the start of kRowHeight, or rows would run into each other.
    const int baseline = top + 14 + 8 + 10 + kBarArea;
    image.Fill(kMargin - 4, baseline, width - 2 * kMargin + 8, 1, kRule);
    int left = kMargin;
    size_t drawn = 0;
    for (const auto& [index, f] : c.levels) {
      if (drawn++ == kChartMaxLevels) break;
      DrawBar(image, left, baseline, f.loads, maxCount, kLoads);
      DrawBar(image, left + kBarWidth + kBarGap, baseline, f.completions, maxCount, kCompletions);
      // The centre of the pair is left + 17, the middle of its 34 pixels.
      DrawCentred(image, left + kBarWidth + kBarGap / 2, baseline + 4, std::to_string(index), 2, kInk);
      left += kGroupWidth;
    }
  }
  return image;
}

}  // namespace tw::report
