#include "platform/sdl/ImageComposite.h"

#include <algorithm>
#include <cmath>

namespace tw {
namespace {

Uint32* Row(SDL_Surface* s, int y) {
  return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
}

// Blends s onto d as the renderer draws a texture: straight alpha, the surface's own blitter and rounding.
bool BlendInTint(SDL_Surface* s, SDL_Surface* d, SDL_Color tint) {
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  Uint8 r = 255, g = 255, b = 255;
  SDL_GetSurfaceBlendMode(s, &mode);
  SDL_GetSurfaceColorMod(s, &r, &g, &b);
  const bool ok = SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND) == 0 &&
                  SDL_SetSurfaceColorMod(s, tint.r, tint.g, tint.b) == 0 &&
                  SDL_BlitSurface(s, nullptr, d, nullptr) == 0;
  SDL_SetSurfaceBlendMode(s, mode);
  SDL_SetSurfaceColorMod(s, r, g, b);
  return ok;
}

Uint32 Tinted(Uint32 p, SDL_Color tint) {
  const Uint32 r = ((p >> 16) & 0xff) * tint.r / 255, g = ((p >> 8) & 0xff) * tint.g / 255;
  const Uint32 b = (p & 0xff) * tint.b / 255;
  return (p & 0xff000000) | (r << 16) | (g << 8) | b;
}

// How the renderer's blend of one copy with alpha a moves a screen pixel d toward s:
// d' = s W + d K + B, B being its rounding down on average. A pixel of alpha 0 or 255 leaves d or s exactly;
// between them, untinted these images blend in 256ths with one rounding, tinted in 255ths with two.
struct Blend {
  double unit, bias;
  struct Step { double W, K, B; };
  Step Of(double a) const {
    if (a <= 0) return {0, 1, 0};
    if (a >= 255) return {1, 0, 0};
    return {a / unit, (unit - a) / unit, bias};
  }
};
constexpr Blend kPlain{256, -0.5}, kTinted{255, -1};

// The straight-alpha "over" (alpha = as + ad (1 - as), colour = (cs as + cd ad (1 - as)) / alpha) in the
// renderer's terms: the alpha and colour whose one untinted copy moves a screen pixel as the two copies in
// the tint (`blend`) move it on average, so the result differs from them by their rounding only.
Uint32 Over(Uint32 s, Uint32 d, Blend blend) {
  const Blend::Step lower = blend.Of(d >> 24), upper = blend.Of(s >> 24);
  const double keeps = lower.K * upper.K;  // what is left of the screen pixel after both copies
  const double alpha = std::clamp(std::round(kPlain.unit * (1 - keeps)), 0.0, 255.0);
  if (alpha == 0) return d & 0x00ffffff;
  const Blend::Step merged = kPlain.Of(alpha);
  Uint32 out = static_cast<Uint32>(alpha) << 24;
  for (int shift = 0; shift <= 16; shift += 8) {
    const double cs = (s >> shift) & 0xff, cd = (d >> shift) & 0xff;
    const double light = cs * upper.W + (cd * lower.W + lower.B) * upper.K + upper.B;
    out |= static_cast<Uint32>(std::clamp(std::round((light - merged.B) / merged.W), 0.0, 255.0)) << shift;
  }
  return out;
}

}  // namespace

SDL_Surface* CompositeOver(SDL_Surface* under, SDL_Surface* over, SDL_Color tint) {
  if (!under || !over || under->w != over->w || under->h != over->h || under->format->BytesPerPixel != 4 ||
      over->format->BytesPerPixel != 4)
    return nullptr;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, under->w, under->h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* lower = SDL_ConvertSurfaceFormat(under, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_Surface* upper = SDL_ConvertSurfaceFormat(over, SDL_PIXELFORMAT_ARGB8888, 0);
  // Where the lower image covers fully, the renderer's own two tinted blends, as they are drawn onto the
  // screen (the same formats, the same rounding), leave exactly the pixels the two copies leave there.
  const bool ok = out && lower && upper && BlendInTint(under, out, tint) && BlendInTint(over, out, tint);
  const bool white = tint.r == 255 && tint.g == 255 && tint.b == 255;
  const Blend blend = white ? kPlain : kTinted;
  if (ok) {
    for (int y = 0; y < out->h; ++y) {
      const Uint32* l = Row(lower, y);
      const Uint32* u = Row(upper, y);
      Uint32* o = Row(out, y);
      // A blend also lowers the alpha it leaves a little: a covered pixel stays fully covering.
      for (int x = 0; x < out->w; ++x)
        o[x] = (l[x] >> 24) == 255 ? o[x] | 0xff000000 : Over(Tinted(u[x], tint), Tinted(l[x], tint), blend);
    }
  }
  SDL_FreeSurface(lower);
  SDL_FreeSurface(upper);
  // In the images' own format it is copied to the screen as they are, with the same rounding.
  SDL_Surface* merged = ok ? SDL_ConvertSurfaceFormat(out, under->format->format, 0) : nullptr;
  SDL_FreeSurface(out);
  return merged;
}

}  // namespace tw
