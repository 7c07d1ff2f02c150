#pragma once
// How well a label's text stands out from what is drawn behind it, read from the drawn pixels: the WCAG
// contrast ratio of the text colour against the colour around the letters.
#include <cstdint>
#include <vector>

#include "platform/base/Math.h"

namespace tw::test {

// WCAG relative luminance and contrast ratio (1 to 21) of two opaque colours.
double RelativeLuminance(Color c);
double ContrastRatio(Color a, Color b);

struct ContrastReading {
  bool inked = false;  // pixels of the text colour were found in the box: the text is drawn there
  Color behind;        // the typical colour around the letters
  double ratio = 21;
};

// Reads the box (pixels, clipped to the picture) of a picture of width x height pixels, 0xRRGGBBAA row by row:
// the median of the pixels clearly apart from the text colour is what lies behind the letters, and the text
// is read as drawn (its alpha blended over that). A text whose drawn colour is nowhere in the box is not
// drawn there and reads as not inked.
ContrastReading ReadContrast(const std::vector<uint32_t>& pixels, int width, int height, Rect box, Color text);

// The least ratio a text needs: 3 for bold text of 24 pixels and more and for button captions, else 4.5.
double NeededContrast(float pixelSize, bool bold, bool onButton);

}  // namespace tw::test
