// The contrast reading that the text walk applies to every label: WCAG's ratio, and the colour behind the
// letters told from the letters in a drawn box.
#include <gtest/gtest.h>

#include "language/ContrastCheck.h"

namespace tw::test {
namespace {

uint32_t Rgba(Color c) {
  auto b = [](float v) { return static_cast<uint32_t>(v * 255 + 0.5f); };
  return b(c.r) << 24 | b(c.g) << 16 | b(c.b) << 8 | 0xFF;
}

TEST(Contrast, RatiosAsWcagGivesThem) {
  EXPECT_NEAR(ContrastRatio(Color{0, 0, 0, 1}, Color::White()), 21, 1e-6);
  EXPECT_NEAR(ContrastRatio(Color::White(), Color::White()), 1, 1e-6);
  // #767676 on white is the lightest grey that passes 4.5:1.
  const float g = 0x76 / 255.0f;
  EXPECT_NEAR(ContrastRatio(Color{g, g, g, 1}, Color::White()), 4.54, 0.01);
  EXPECT_EQ(NeededContrast(12, false, false), 4.5);
  EXPECT_EQ(NeededContrast(24, true, false), 3.0);
  EXPECT_EQ(NeededContrast(24, false, false), 4.5);
  EXPECT_EQ(NeededContrast(14, false, true), 3.0);
}

// A 20 x 10 box of ground with a stroke of text colour and a blended edge beside it.
std::vector<uint32_t> Box(Color ground, Color text) {
  std::vector<uint32_t> px(200, Rgba(ground));
  const Color edge{(ground.r + text.r) / 2, (ground.g + text.g) / 2, (ground.b + text.b) / 2, 1};
  for (int y = 2; y < 8; ++y) {
    for (int x = 4; x < 8; ++x) px[static_cast<size_t>(y * 20 + x)] = Rgba(text);
    px[static_cast<size_t>(y * 20 + 8)] = Rgba(edge);
  }
  return px;
}

TEST(Contrast, ReadsTheGroundAroundTheLetters) {
  const Color white = Color::White(), yellow{0.98f, 0.72f, 0.2f, 1}, ink{0.16f, 0.14f, 0.24f, 1};
  struct Case {
    const char* what;
    Color ground, text;
    double atLeast, atMost;
  };
  const Case cases[] = {
      {"white on yellow fails", yellow, white, 1.5, 2.2},
      {"ink on white passes", white, ink, 14, 17},
      {"grey on a near grey", Color{0.5f, 0.5f, 0.5f, 1}, Color{0.6f, 0.6f, 0.6f, 1}, 1, 1.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ContrastReading r = ReadContrast(Box(c.ground, c.text), 20, 10, Rect{0, 0, 20, 10}, c.text);
    ASSERT_TRUE(r.inked);
    EXPECT_NEAR(r.behind.r, c.ground.r, 0.01f);
    EXPECT_GE(r.ratio, c.atLeast);
    EXPECT_LE(r.ratio, c.atMost);
  }
  // Half see-through white on ink is read as the grey it is drawn in.
  const Color halfWhite{1, 1, 1, 0.5f}, grey{0.58f, 0.57f, 0.62f, 1};
  const ContrastReading faded = ReadContrast(Box(ink, grey), 20, 10, Rect{0, 0, 20, 10}, halfWhite);
  ASSERT_TRUE(faded.inked);
  EXPECT_NEAR(faded.ratio, ContrastRatio(grey, ink), 0.1);
  EXPECT_FALSE(ReadContrast(Box(yellow, white), 20, 10, Rect{0, 0, 20, 10}, ink).inked)
      << "a colour drawn nowhere in the box is not this text";
  EXPECT_FALSE(ReadContrast(Box(yellow, white), 20, 10, Rect{30, 30, 5, 5}, white).inked) << "outside the picture";
}

}  // namespace
}  // namespace tw::test
