/*
 * Loads a regular and a bold font file into memory once, then opens them at whatever pixel sizes
 * are asked for and keeps the recently used ones open. Measurements go from canvas units to
 * pixels, through SDL_ttf, and back by the same scale, so the scale must be set before measuring.
 * Without a usable font, widths and line heights come from an approximation instead.
 */
#include "platform/sdl/SdlFonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <list>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace tw {

struct SdlFonts::Impl {
  float scale = 0.5f;
  bool started = false;
  // SDL_ttf reads glyphs from these bytes while a font is open, so they must stay unchanged until
  // every font is closed.
  std::vector<char> data[2];  // regular, bold: the whole file, opened from memory at every size
  struct Open { bool bold; int px; TTF_Font* font; };
  std::list<Open> open;       // most recently used first
  static constexpr size_t kMaxOpen = 48;
  ApproxTextMetrics approx;

  // A file that cannot be opened gives an empty vector, which the other methods take as no font.
  static std::vector<char> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return in ? std::vector<char>(std::istreambuf_iterator<char>(in), {}) : std::vector<char>{};
  }

  // Returned fonts stay owned by this list: a later call that opens another size may close one, so
  // callers should not hold the pointer.
  TTF_Font* Get(bool bold, int px) {
    px = std::clamp(px, 4, 512);
    for (auto it = open.begin(); it != open.end(); ++it) {
      if (it->bold == bold && it->px == px) {
        // Splicing moves the node without copying, so the iterator stays valid for the return
        // below.
        open.splice(open.begin(), open, it);
        return it->font;
      }
    }
    const std::vector<char>& bytes = !data[bold ? 1 : 0].empty() ? data[bold ? 1 : 0] : data[0];
    if (bytes.empty()) return nullptr;
    // The 1 makes SDL_ttf free the stream with the font; the bytes themselves are not copied.
    TTF_Font* f = TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, px);
    if (!f) return nullptr;
    if (data[bold ? 1 : 0].empty() && bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);  // no bold file: synthesise
    open.push_front({bold, px, f});
    if (open.size() > kMaxOpen) {
      TTF_CloseFont(open.back().font);
      open.pop_back();
    }
    return f;
  }
};

SdlFonts::SdlFonts(const Resources* resources) : impl_(std::make_unique<Impl>()) {
  // TTF_Init counts its callers, so every font set starts and stops it once.
  if (TTF_Init() != 0) {
    LogError("fonts", std::string("cannot start the font renderer: ") + TTF_GetError());
    return;
  }
  impl_->started = true;
  const char* names[2] = {"Fonts/Game-Regular", "Fonts/Game-Bold"};
  const char* fallbacks[2] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                              "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
  for (int i = 0; i < 2; ++i) {
    std::string path;
    if (resources)
      if (auto file = resources->FindFile(names[i], ".ttf")) path = file->string();
    if (path.empty()) path = fallbacks[i];
    impl_->data[i] = Impl::ReadFile(path);
    if (impl_->data[i].empty()) LogError("fonts", std::string("no font for ") + names[i]);
  }
}

SdlFonts::~SdlFonts() {
  // Fonts must be closed before TTF_Quit shuts the library down.
  for (auto& o : impl_->open) TTF_CloseFont(o.font);
  impl_->open.clear();
  if (impl_->started) TTF_Quit();
}

// Zero, negative or NaN falls back to 0.5, since measurements divide by the scale.
void SdlFonts::SetPixelScale(float scale) { impl_->scale = scale > 0 ? scale : 0.5f; }
float SdlFonts::PixelScale() const { return impl_->scale; }
bool SdlFonts::Available() const { return !impl_->data[0].empty(); }

// Rounds to the nearest pixel, at least 1: size 25 at scale 0.5 is 12.5, giving 13.
int SdlFonts::PixelSize(float canvasSize) const {
  return std::max(1, static_cast<int>(std::lround(canvasSize * impl_->scale)));
}

void* SdlFonts::Get(FontId, bool bold, int pixelSize) { return impl_->Get(bold, pixelSize); }

float SdlFonts::Width(std::string_view text, FontId font, float size, bool bold) const {
  TTF_Font* f = impl_->Get(bold, PixelSize(size));
  if (!f || text.empty()) return impl_->approx.Width(text, font, size, bold);
  int w = 0, h = 0;
  if (TTF_SizeUTF8(f, std::string(text).c_str(), &w, &h) != 0) return impl_->approx.Width(text, font, size, bold);
  return static_cast<float>(w) / impl_->scale;
}

float SdlFonts::LineHeight(FontId font, float size, bool bold) const {
  TTF_Font* f = impl_->Get(bold, PixelSize(size));
  if (!f) return impl_->approx.LineHeight(font, size, bold);
  return static_cast<float>(TTF_FontHeight(f)) / impl_->scale;
}

bool SdlFonts::HasGlyph(char32_t codePoint, FontId, bool bold) const {
  // Coverage does not depend on the size; any open size will do.
  TTF_Font* f = impl_->Get(bold, 40);
  return f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(codePoint)) != 0;
}

}  // namespace tw
