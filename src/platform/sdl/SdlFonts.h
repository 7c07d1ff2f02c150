#pragma once
// The game's fonts through SDL2_ttf: "Fonts/Game-Regular" and "Fonts/Game-Bold" from the resources (DejaVu
// Sans from the system until those exist), opened at exact pixel sizes so text is crisp. Also the text
// measurement for widget layout, measured at the pixel size the text will be drawn at.
#include <memory>

#include "platform/TextMetrics.h"

namespace tw {

class Resources;

class SdlFonts : public TextMetrics {
 public:
  explicit SdlFonts(const Resources* resources);
  ~SdlFonts() override;

  // Window pixels per canvas unit, so sizes in canvas units map to pixel sizes.
  void SetPixelScale(float scale);
  float PixelScale() const;
  // The font at a pixel size, as a TTF_Font* (null when no font file could be opened).
  void* Get(FontId font, bool bold, int pixelSize);
  int PixelSize(float canvasSize) const;
  bool Available() const;

  float Width(std::string_view text, FontId font, float size, bool bold) const override;
  float LineHeight(FontId font, float size, bool bold) const override;
  // False too when no font could be opened.
  bool HasGlyph(char32_t codePoint, FontId font, bool bold) const override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tw
