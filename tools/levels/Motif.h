#pragma once
// Motifs: the small drawings (one mark per tile) that the levels of a category are shaped from.
#include <cstdint>
#include <string>
#include <vector>

namespace tw::levels {

struct Bitmap {
  int w = 0, h = 0;
  std::vector<uint8_t> px;  // row-major, 1 = tile
  bool At(int c, int r) const { return c >= 0 && r >= 0 && c < w && r < h && px[r * w + c]; }
  int Count() const;
};

// A motif may come in several drawn forms (a small and a large one, a thin and a bold one); each
// counts as exact, resampled sizes of them as approximations.
struct Motif {
  std::string name;
  std::vector<Bitmap> forms;
};

struct CategoryArt {
  std::string name;
  std::vector<Motif> motifs;
  // When not empty: the motif of each level in turn (by name), instead of a free choice.
  std::vector<std::string> order;
};

// Parses a drawing text: "@name" starts a motif (a repeated name adds a form), then rows of '#' (tile) and '.' (empty);
// an "order:" line lists motif names level by level. Blank lines and "//" lines are skipped.
// Throws std::runtime_error on a malformed drawing.
CategoryArt ParseArt(const std::string& category, const std::string& text);

// Nearest-neighbour resampling to w x h (cell centres sampled).
Bitmap Resample(const Bitmap& src, int w, int h);

// Every mark doubled across: a bold form of thin line art.
Bitmap Bold(const Bitmap& src);

// Places glyphs side by side with a gap of empty columns.
Bitmap Beside(const Bitmap& a, const Bitmap& b, int gap);

// Every category's drawings, in catalog order.
const std::vector<CategoryArt>& AllCategoryArt();
// The price in coins of every category not open from the start: a JSON object in catalog order.
std::string CategoryPricesJson(const std::vector<CategoryArt>& arts);

// Drawing texts, one per category (ArtText.cpp and the font).
std::string ArtTextFor(const std::string& category);
Bitmap Glyph(char c);  // 5 x 7 letters A-Z and digits 0-9

}  // namespace tw::levels
