#pragma once
// A text label: font, size, alignment, colour, bold, optional wrapping, and shrink-to-fit into its box.
// The tag "<sprite=N>" in the text draws the label's icon N (sprites[N]) inline, one line high, e.g. the star
// of "5 / 75 <sprite=0>". Labels let pointer events through unless made raycast targets.
#include <string>
#include <vector>

#include "platform/ui/Widget.h"

namespace tw {

enum class VerticalAlign { Top, Middle, Bottom };

class Label : public Widget {
 public:
  explicit Label(std::string name = "", std::string text = "", float fontSize = 60);

  std::string text;
  FontId font = 0;
  float fontSize = 60;        // canvas units
  float minFontSize = 16;     // shrink-to-fit stops here, or at minShrink of fontSize if that is larger
  float minShrink = 0.6f;     // below this share of its size a text is too small to read: shorten it instead
  TextAlign align = TextAlign::Center;
  VerticalAlign verticalAlign = VerticalAlign::Middle;
  Color color{};
  bool bold = false;
  bool shrinkToFit = true;    // smaller type until the text fits the box
  bool wrap = false;          // break lines at spaces to fit the width
  float lineSpacing = 1;      // multiplies the font's line height
  std::vector<ImageId> sprites;  // the icons of "<sprite=N>"

  const char* Kind() const override { return "Label"; }
  std::string Text() const override { return text; }
  void Paint(const WidgetPlacement& at, WidgetPainter& painter) const override;

  // The font size used in the last paint after shrinking, in canvas units (0 before the first paint).
  float FittedFontSize() const { return cache_.fitted; }

  struct Run { std::string text; int sprite = -1; float width = 0; };
  struct Line { std::vector<Run> runs; float width = 0; };
  // The lines of the last paint, as drawn at FittedFontSize().
  const std::vector<Line>& LaidOutLines() const { return cache_.lines; }

 private:
  std::vector<Line> LayOut(const WidgetPainter& painter, float size, float maxWidth) const;
  float SpriteWidth(const WidgetPainter& painter, int sprite, float size) const;

  // The last layout and everything it depends on.
  struct Cache {
    std::string text;
    float size = -1, boxW = -1, boxH = -1, minSize = -1, spacing = -1, pixelScale = -1;
    bool wrap = false, shrink = false, bold = false;
    FontId font = 0;
    std::vector<ImageId> sprites;
    float fitted = 0;
    std::vector<Line> lines;
    std::string reported;  // the last text logged as too long for its box
  };
  mutable Cache cache_;
};

}  // namespace tw
