/*
 * Draws text with inline icons, wrapped and shrunk to fit its box. Paint has LayOut split the text
 * through Tokenize into lines of text and icon runs, and repeats this at smaller sizes until the
 * lines fit or the tries or the size limit run out. The result stays in cache_ until a compared
 * input changes, so later paints only place and draw the stored lines. Colour, alignment and
 * position are applied while drawing and need no new layout.
 */
#include "platform/ui/Label.h"

#include <algorithm>

#include "platform/Images.h"
#include "platform/Log.h"
#include "platform/TextMetrics.h"

namespace tw {
namespace {

struct Token {
  std::string text;
  int sprite = -1;
  bool newline = false;
};

// Words (each with its trailing spaces), inline icons and line breaks.
std::vector<Token> Tokenize(const std::string& s) {
  std::vector<Token> out;
  std::string word;
  auto endWord = [&] {
    if (!word.empty()) out.push_back({word});
    word.clear();
  };
  for (size_t i = 0; i < s.size();) {
    if (s.compare(i, 8, "<sprite=") == 0) {
      size_t j = i + 8;
      int n = 0;
      bool digits = false;
      // Stopping at 1000 keeps n far from overflow: after 1234 no further digit is read, so a
      // longer number finds no '>' next and the tag stays ordinary text.
      while (j < s.size() && s[j] >= '0' && s[j] <= '9' && n < 1000) {
        n = n * 10 + (s[j] - '0');
        ++j;
        digits = true;
      }
      if (digits && j < s.size() && s[j] == '>') {
        endWord();
        out.push_back({"", n});
        i = j + 1;
        continue;
      }
    }
    const char c = s[i];
    if (c == '\n') {
      endWord();
      out.push_back({"", -1, true});
    } else if (c == ' ') {
      word += c;
      // A run of spaces stays with the word before it, so the word ends only at the last of them.
      if (i + 1 >= s.size() || s[i + 1] != ' ') endWord();
    } else {
      word += c;
    }
    ++i;
  }
  endWord();
  return out;
}

std::string TrimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace

Label::Label(std::string name, std::string t, float size)
    : Widget(std::move(name)), text(std::move(t)), fontSize(size) {
  raycastTarget = false;
}

float Label::SpriteWidth(const WidgetPainter& painter, int sprite, float size) const {
  if (sprite < 0 || sprite >= static_cast<int>(sprites.size())) return size;
  if (const Images* images = painter.GetImages()) {
    const Vec2 px = images->Size(sprites[static_cast<size_t>(sprite)]);
    // A 40 x 20 icon at size 30 is 60 wide; one of unknown size counts as square.
    if (px.x > 0 && px.y > 0) return size * px.x / px.y;
  }
  return size;
}

std::vector<Label::Line> Label::LayOut(const WidgetPainter& painter, float size, float maxWidth) const {
  const TextMetrics& m = painter.Metrics();
  // With trim, trailing spaces of the last run do not count, so a space at the end of a line
  // cannot force a wrap.
  auto measure = [&](Line& line, bool trim) {
    line.width = 0;
    for (size_t i = 0; i < line.runs.size(); ++i) {
      Run& r = line.runs[i];
      if (r.sprite >= 0) r.width = SpriteWidth(painter, r.sprite, size);
      else r.width = m.Width(trim && i + 1 == line.runs.size() ? TrimRight(r.text) : r.text, font, size, bold);
      line.width += r.width;
    }
  };
  auto append = [](Line& line, const Token& t) {
    if (t.sprite < 0 && !line.runs.empty() && line.runs.back().sprite < 0) line.runs.back().text += t.text;
    else line.runs.push_back({t.text, t.sprite});
  };

  std::vector<Line> lines;
  Line cur;
  auto flush = [&] {
    if (!cur.runs.empty() && cur.runs.back().sprite < 0) cur.runs.back().text = TrimRight(cur.runs.back().text);
    measure(cur, true);
    lines.push_back(std::move(cur));
    cur = {};
  };
  for (const Token& t : Tokenize(text)) {
    if (t.newline) {
      flush();
      continue;
    }
    // The first token of a line is taken whatever its width, so a word wider than the box makes
    // one overlong line without an empty one before it.
    if (wrap && !cur.runs.empty()) {
      Line candidate = cur;
      append(candidate, t);
      measure(candidate, true);
      if (candidate.width > maxWidth) flush();
    }
    append(cur, t);
  }
  // Runs even with nothing pending, so text ending in a line break gets an empty last line.
  flush();
  return lines;
}

void Label::Paint(const WidgetPlacement& at, WidgetPainter& painter) const {
  if (text.empty()) return;
  const Rect box = at.rect;
  const float startSize = fontSize * std::abs(at.scale.y);
  // The floor is capped at startSize, so small text is not enlarged: fontSize 20 with minFontSize
  // 24 gives 20 at scale 1, and no shrinking is tried.
  const float minSize = std::min(startSize, std::max(minFontSize, fontSize * minShrink) * std::abs(at.scale.y));
  const TextMetrics& m = painter.Metrics();

  // A new property that changes the lines or their size must be compared here and stored below, or
  // a stale layout is drawn.
  if (cache_.text != text || cache_.size != startSize || cache_.boxW != box.w || cache_.boxH != box.h ||
      cache_.minSize != minSize || cache_.spacing != lineSpacing || cache_.pixelScale != painter.PixelScale() ||
      cache_.wrap != wrap || cache_.shrink != shrinkToFit || cache_.bold != bold || cache_.font != font ||
      cache_.sprites != sprites) {
    float size = startSize;
    std::vector<Line> lines = LayOut(painter, size, box.w);
    auto fits = [&] {
      float widest = 0;
      for (const Line& l : lines) widest = std::max(widest, l.width);
      const float height = static_cast<float>(lines.size()) * m.LineHeight(font, size, bold) * lineSpacing;
      return std::pair{widest <= box.w + 0.5f && height <= box.h + 0.5f,
                       std::min(widest > 0 ? box.w / widest : 1.0f, height > 0 ? box.h / height : 1.0f)};
    };
    for (int attempt = 0; shrinkToFit && attempt < 16 && size > minSize; ++attempt) {
      const auto [fit, ratio] = fits();
      if (fit) break;
      // Wrapped text reflows as it shrinks, so step down gently there.
      size = std::max(minSize, size * std::clamp(wrap ? std::max(ratio, 0.9f) : ratio * 0.995f, 0.3f, 0.97f));
      lines = LayOut(painter, size, box.w);
    }
    // A text too long for its box even at the smallest size wants a shorter wording; said once per text.
    if (shrinkToFit && size <= minSize && box.w > 0 && box.h > 0 && !fits().first && text != cache_.reported) {
      cache_.reported = text;
      LogWarning("label", PathName() + ": \"" + text + "\" does not fit its box even at the smallest size");
    }
    // The values go in by position. reported is carried over, or each new layout would repeat the
    // warning.
    cache_ = {text, startSize, box.w, box.h, minSize, lineSpacing, painter.PixelScale(), wrap, shrinkToFit,
              bold, font, sprites, size, std::move(lines), std::move(cache_.reported)};
  }

  const float size = cache_.fitted;
  const float lineH = m.LineHeight(font, size, bold) * lineSpacing;
  const float total = lineH * static_cast<float>(cache_.lines.size());
  float y = box.y;
  // Text taller than the box sticks out evenly: a total of 60 in a height of 40 starts 10 above
  // it.
  if (verticalAlign == VerticalAlign::Middle) y += (box.h - total) / 2;
  else if (verticalAlign == VerticalAlign::Bottom) y += box.h - total;
  const Color tint = Faded(color, at.alpha);

  for (const Line& line : cache_.lines) {
    // A lone text run leaves the alignment to the painter; with icons, the runs are placed one
    // after another, starting from the line's measured width.
    if (line.runs.size() == 1 && line.runs[0].sprite < 0) {
      painter.Text({line.runs[0].text, font, size, {box.x, y, box.w, lineH}, align, tint, 0, {0, 0, -1, -1}, bold},
                   at);
    } else {
      float x = box.x;
      if (align == TextAlign::Center) x += (box.w - line.width) / 2;
      else if (align == TextAlign::Right) x += box.w - line.width;
      for (const Run& r : line.runs) {
        if (r.sprite >= 0) {
          // An index without an icon draws nothing but still takes up its width.
          if (r.sprite < static_cast<int>(sprites.size())) {
            CanvasQuad q;
            q.image = sprites[static_cast<size_t>(r.sprite)];
            q.rect = {x, y + (lineH - size) / 2, r.width, size};
            q.tint = Faded(Color::White(), at.alpha);
            painter.Quad(q, at);
          }
        } else if (!r.text.empty()) {
          painter.Text({r.text, font, size, {x, y, r.width + 1, lineH}, TextAlign::Left, tint, 0, {0, 0, -1, -1},
                        bold},
                       at);
        }
        x += r.width;
      }
    }
    y += lineH;
  }
}

}  // namespace tw
