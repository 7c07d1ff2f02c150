/*
 * Reads drawing texts into bitmaps and derives new bitmaps from them by scaling, widening and
 * joining. ParseArt collects rows for one open motif at a time, and Finish checks and stores it
 * when the next "@" line or the end of the text arrives. The transforms leave their sources alone
 * and fill px row by row, as Bitmap::At expects.
 */
#include "Motif.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace tw::levels {

// Summing works as a count because px holds only 0 and 1.
int Bitmap::Count() const {
  int n = 0;
  for (uint8_t p : px) n += p;
  return n;
}

namespace {

// Dropping "\r" lets texts with Windows line ends parse too.
std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  const size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

struct Pending {
  std::string name;
  Bitmap art;
};

// Does nothing while no motif is open, as at the first "@" line. After storing a motif it clears
// both name and rows, or the next one would inherit them.
void Finish(CategoryArt& art, Pending& m, std::vector<std::string>& rows) {
  if (m.name.empty()) return;
  if (rows.empty()) throw std::runtime_error(art.name + ": motif " + m.name + " has no rows");
  m.art.w = static_cast<int>(rows[0].size());
  m.art.h = static_cast<int>(rows.size());
  for (const std::string& r : rows) {
    if (static_cast<int>(r.size()) != m.art.w)
      throw std::runtime_error(art.name + ": motif " + m.name + " has ragged rows");
    for (char ch : r) m.art.px.push_back(ch == '#' ? 1 : 0);
  }
  if (m.art.w > 12 || m.art.h > 12)
    throw std::runtime_error(art.name + ": motif " + m.name + " is larger than the board");
  auto same = std::find_if(art.motifs.begin(), art.motifs.end(),
                           [&](const Motif& x) { return x.name == m.name; });
  if (same == art.motifs.end())
    art.motifs.push_back({m.name, {m.art}});
  else
    same->forms.push_back(m.art);
  m = Pending{};
  rows.clear();
}

}  // namespace

CategoryArt ParseArt(const std::string& category, const std::string& text) {
  CategoryArt art;
  art.name = category;
  std::istringstream in(text);
  std::string line;
  Pending cur;
  std::vector<std::string> rows;
  while (std::getline(in, line)) {
    line = Trim(line);
    if (line.empty() || line.rfind("//", 0) == 0) continue;
    if (line[0] == '@') {
      Finish(art, cur, rows);
      cur.name = line.substr(1);
    } else if (line.rfind("order:", 0) == 0) {
      std::istringstream names(line.substr(6));
      std::string n;
      while (names >> n) art.order.push_back(n);
    } else {
      if (line.find_first_not_of("#.") != std::string::npos)
        throw std::runtime_error(category + ": bad drawing row '" + line + "'");
      if (cur.name.empty()) throw std::runtime_error(category + ": row before any @name");
      rows.push_back(line);
    }
  }
  // The last motif has no "@" line after it to close it.
  Finish(art, cur, rows);
  return art;
}

Bitmap Resample(const Bitmap& src, int w, int h) {
  Bitmap out;
  out.w = w;
  out.h = h;
  out.px.assign(static_cast<size_t>(w * h), 0);
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c) {
      // This is (c + 0.5) * src.w / w in whole numbers, which stays below src.w. Shrinking 5
      // columns to 3 samples columns 0, 2 and 4.
      const int sc = (2 * c + 1) * src.w / (2 * w);
      const int sr = (2 * r + 1) * src.h / (2 * h);
      out.px[r * w + c] = src.At(sc, sr) ? 1 : 0;
    }
  return out;
}

Bitmap Bold(const Bitmap& src) {
  Bitmap out;
  out.w = src.w * 2;
  out.h = src.h;
  for (int r = 0; r < src.h; ++r)
    for (int c = 0; c < out.w; ++c) out.px.push_back(src.At(c / 2, r) ? 1 : 0);
  return out;
}

Bitmap Beside(const Bitmap& a, const Bitmap& b, int gap) {
  Bitmap out;
  out.w = a.w + gap + b.w;
  out.h = a.h > b.h ? a.h : b.h;
  out.px.assign(static_cast<size_t>(out.w * out.h), 0);
  for (int r = 0; r < out.h; ++r) {
    // Both glyphs align at the top; below the shorter one At returns false, leaving empty cells.
    for (int c = 0; c < a.w; ++c) out.px[r * out.w + c] = a.At(c, r);
    for (int c = 0; c < b.w; ++c) out.px[r * out.w + a.w + gap + c] = b.At(c, r);
  }
  return out;
}

}  // namespace tw::levels
