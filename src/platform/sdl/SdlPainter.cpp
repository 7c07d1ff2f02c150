#include "platform/sdl/SdlPainter.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Camera.h"
#include "platform/ImageStore.h"
#include "platform/Log.h"
#include "platform/sdl/ImageComposite.h"
#include "platform/sdl/SdlFonts.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
// The page's side (platform/web/page.js).
EM_JS(void, TellPageImageWanted, (const char* file), {
  if (Module.tilewiseImageWanted) Module.tilewiseImageWanted(UTF8ToString(file));
});
#endif

namespace tw {
namespace {

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

void Tint(SDL_Texture* tex, Color c) {
  SDL_SetTextureColorMod(tex, Byte(c.r), Byte(c.g), Byte(c.b));
  SDL_SetTextureAlphaMod(tex, Byte(c.a));
}

SDL_Texture* MakeTexture(SDL_Renderer* r, SDL_Surface* s) {
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  if (t) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  }
  return t;
}

}  // namespace

struct SdlPainter::Impl {
  SDL_Renderer* renderer;
  const ImageStore& images;
  SdlFonts& fonts;
  // An image: its texture, and with the software renderer its pixels (the texture is then made only when
  // an item needs it at the image's own size: rotated, nine-sliced or partly clipped).
  struct Tex {
    SDL_Texture* tex = nullptr;
    SDL_Surface* pixels = nullptr;
    int w = 0, h = 0;
    bool tried = false;
    bool opaque = false;  // every pixel fully covers: drawn untinted in alpha it is copied without blending
    bool dropped = false; // a large image's pixels were let go once scaled; read again when needed
    uint64_t lastFrame = 0;    // the last frame it was drawn on, or shown through the still picture
    uint64_t pixelsFrame = 0;  // the last frame its pixels were scaled
    // A large picture's part that shows, scaled to its place on screen (software renderer): the part of
    // the picture it shows and its size. One texture, rewritten in place when the picture moves.
    SDL_Texture* shown = nullptr;
    SDL_Rect shownFrom{};
    int shownW = 0, shownH = 0;
    bool Usable() const { return tex || pixels || dropped; }
    void Free() {
      if (tex) SDL_DestroyTexture(tex);
      if (pixels) SDL_FreeSurface(pixels);
      if (shown) SDL_DestroyTexture(shown);
      *this = Tex{};
    }
  };
  // Pictures from about 512x512 up (the backgrounds) are held once: as read while they are scaled to new
  // sizes (a zooming background), then only as scaled at one size; unused, they go altogether (a menu
  // background drawn during start-up would otherwise stay in memory all game long).
  static constexpr int kLargePixels = 1 << 18;
  static constexpr uint64_t kUnusedFrames = 120;
  // Copies kept by each cache below at most, in bytes: a flood of sizes never grows memory beyond it.
  static constexpr size_t kCacheBudget = size_t{32} << 20;
  // Pictures made for one drawn size (software renderer only): the renderer then copies them pixel for
  // pixel instead of scaling with filtering every frame. A size asked for again on the same or the next frame
  // is kept, once it has been asked for `framesToKeep` frames in a row; one that changes every frame (a zoom)
  // is not. Sizes unused for two seconds go (a zoom leaves one per frame behind); a cap bounds a long zoom.
  template <class Key, class Hash = std::hash<Key>>
  struct SizedCache {
    explicit SizedCache(uint64_t framesToKeep = 0) : framesToKeep(framesToKeep) {}
    struct Kept { SDL_Texture* tex; uint64_t lastFrame; size_t bytes; };
    struct Asked { uint64_t first, last; };  // the frames a size not kept yet was drawn at, in a row
    uint64_t framesToKeep;
    std::unordered_map<Key, Kept, Hash> kept;
    std::unordered_map<Key, Asked, Hash> askedFor;
    size_t bytes = 0;  // of everything kept
    ~SizedCache() {
      for (auto& [k, e] : kept) SDL_DestroyTexture(e.tex);
    }
    SDL_Texture* Find(const Key& key, uint64_t frame) {
      auto it = kept.find(key);
      if (it == kept.end()) return nullptr;
      it->second.lastFrame = frame;
      return it->second.tex;
    }
    // Notes that the size is drawn on this frame; true when it was drawn on this or the frame before as well,
    // and on enough frames in a row.
    bool AskedAgain(const Key& key, uint64_t frame) {
      auto [asked, fresh] = askedFor.try_emplace(key, Asked{frame, frame});
      const bool inARow = !fresh && asked->second.last + 1 >= frame;
      if (!inARow) asked->second.first = frame;
      asked->second.last = frame;
      return inARow && frame - asked->second.first >= framesToKeep;
    }
    void Keep(const Key& key, SDL_Texture* tex, uint64_t frame, int w, int h) {
      askedFor.erase(key);
      const size_t size = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
      if (kept.emplace(key, Kept{tex, frame, size}).second) bytes += size;
      if (bytes > kCacheBudget) Trim(frame);
    }
    void Touch(const Key& key, uint64_t frame) {
      if (auto it = kept.find(key); it != kept.end()) it->second.lastFrame = frame;
    }
    // Destroys the copies for which forget(key, copy) holds, except those drawn on this frame.
    template <class Forget>
    void ForgetIf(const Forget& forget, uint64_t frame) {
      for (auto it = kept.begin(); it != kept.end();) {
        if (it->second.lastFrame != frame && forget(it->first, it->second)) {
          SDL_DestroyTexture(it->second.tex);
          bytes -= it->second.bytes;
          it = kept.erase(it);
        } else {
          ++it;
        }
      }
    }
    // Over the budget, the copies unused longest go first, down to three quarters of it.
    void Trim(uint64_t frame) {
      std::vector<std::pair<uint64_t, size_t>> byAge;  // last frame drawn, bytes
      byAge.reserve(kept.size());
      for (const auto& entry : kept) byAge.emplace_back(entry.second.lastFrame, entry.second.bytes);
      std::sort(byAge.begin(), byAge.end());
      const size_t excess = bytes - kCacheBudget / 4 * 3;
      size_t freed = 0;
      uint64_t cutoff = 0;
      for (const auto& [age, size] : byAge) {
        if (freed >= excess) break;
        cutoff = age;
        freed += size;
      }
      ForgetIf([cutoff](const Key&, const Kept& copy) { return copy.lastFrame <= cutoff; }, frame);
    }
    void Evict(uint64_t frame) {
      if (frame % 60 != 0 && kept.size() < 3000) return;
      for (auto it = askedFor.begin(); it != askedFor.end();) {
        if (it->second.last + 1 < frame) it = askedFor.erase(it);
        else ++it;
      }
      const uint64_t keep = kept.size() >= 3000 ? 1 : 120;
      ForgetIf([frame, keep](const Key&, const Kept& copy) { return frame - copy.lastFrame > keep; }, frame);
    }
  };
  // Single images scaled with the same filter as the renderer's own (the same picture): image id and size.
  SizedCache<uint64_t> scaled;
  // A tile's body with its face drawn over it in their tint, both scaled to the tile's size: one blended
  // copy per tile instead of two where both are drawn alike. Made once the tiles' size stood for a sixth of
  // a second: the slow end of a zoom would leave a set behind for nearly every size it passes.
  struct CompositeKey {
    ImageId body, face;
    int w, h;
    Uint32 tint;  // the colour bytes
    friend bool operator==(const CompositeKey&, const CompositeKey&) = default;
  };
  struct CompositeHash {
    size_t operator()(const CompositeKey& k) const {
      const uint64_t images =
          (static_cast<uint64_t>(static_cast<uint32_t>(k.body)) << 32) | static_cast<uint32_t>(k.face);
      const uint64_t rest =
          (static_cast<uint64_t>(k.tint) << 32) | (static_cast<uint64_t>(k.w) << 16) | static_cast<uint64_t>(k.h);
      return std::hash<uint64_t>{}(images * 0x9E3779B97F4A7C15ull ^ rest);
    }
  };
  SizedCache<CompositeKey, CompositeHash> composites{10};
  // Merges are made only while the board changes frame after frame: a still board drawn again later (at the
  // next clock second) shows the merges it showed or none, never a first one (the picture stays the same).
  bool boardMoving = false;
  // Or at once while a still board is drawn whole over a picture that moved (a zooming background): that
  // frame changes the whole picture anyway, and the frames after show the same merges.
  bool boardStill = false;
  // The stretched pieces of nine-sliced images: image, the piece's rectangle in it, its size on screen.
  struct PieceKey {
    ImageId image;
    int x, y, w, h, toW, toH;
    friend bool operator==(const PieceKey&, const PieceKey&) = default;
  };
  struct PieceHash {
    size_t operator()(const PieceKey& k) const {
      size_t h = std::hash<int>{}(k.image);
      for (int v : {k.x, k.y, k.w, k.h, k.toW, k.toH}) h = h * 0x100000001B3ull ^ std::hash<int>{}(v);
      return h;
    }
  };
  SizedCache<PieceKey, PieceHash> pieces;
  bool software = false;
  bool targets = false;  // the renderer draws into textures
  int outW = 0, outH = 0;  // the picture drawn into

  // A renderer that draws into textures keeps the still part under the controls (the background and the
  // board) in a picture of its own, drawn again only when it changes: a frame where only the clock or a bar
  // moved copies it and draws the controls over it. While it changes frame after frame it is drawn directly.
  struct Under {
    DrawList items;  // the world quads and the canvas items of negative order
    Vec2 origin{};   // where the camera shows the board's origin, and its scale
    float pixelsPerUnit = 0;
    int width = 0, height = 0;
    float scale = 0;
    Color clear{};
    friend bool operator==(const Under&, const Under&) = default;
  };
  Under under;              // as drawn last frame
  // What the still picture was drawn from: kept while it is shown instead of being drawn.
  std::vector<uint64_t> underScaled;
  std::vector<CompositeKey> underComposites;
  bool drawingUnder = false;
  std::vector<SDL_Rect> mendPlaces;  // where it changed since the last frame, when only there
  size_t mendedFrames = 0;
  SDL_Texture* underTex = nullptr;
  bool underValid = false;  // underTex shows `under`
  bool underChanged = false;  // it changed on the last frame, more than in a few small places
  std::atomic<bool> targetsLost{false};  // the renderer lost what its textures showed (Direct3D can)
  std::vector<Tex> imageTex;  // index = image id - 1
  Tex white, circle;
  struct TextTex { SDL_Texture* tex; int w, h; uint64_t lastFrame; };
  std::unordered_map<std::string, TextTex> texts;
  uint64_t frame = 0;
  bool clipOn = false;     // the item being drawn has a clip of its own: clipRect
  SDL_Rect clipRect{};
  // While the still picture is mended in a few small places, drawing is bounded to one of them at a time;
  // anything drawn there that is not copied pixel for pixel makes the mend inexact (it is then drawn whole).
  bool bounded = false;
  SDL_Rect bound{};
  bool inexact = false;
  float scale = 0.5f;

  Impl(SDL_Renderer* r, const ImageStore& i, SdlFonts& f) : renderer(r), images(i), fonts(f) {
    SDL_RendererInfo info{};
    software = SDL_GetRendererInfo(renderer, &info) == 0 && info.name && std::string(info.name) == "software";
    targets = SDL_RenderTargetSupported(renderer) == SDL_TRUE;
    SDL_AddEventWatch(WatchTargets, this);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xFFFFFFFF);
    white = {MakeTexture(renderer, s), nullptr, 4, 4, true};
    SDL_FreeSurface(s);
    // A white disc with a one-pixel soft edge.
    constexpr int n = 128;
    s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        const float dx = x + 0.5f - n / 2.0f, dy = y + 0.5f - n / 2.0f;
        const float a = std::clamp(n / 2.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
        px[y * (s->pitch / 4) + x] = (Uint32{Byte(a)} << 24) | 0x00FFFFFF;
      }
    // The software renderer keeps its pixels to pre-scale it as other images.
    circle = {MakeTexture(renderer, s), software ? s : nullptr, n, n, true};
    if (!software) SDL_FreeSurface(s);
  }

  ~Impl() {
    SDL_DelEventWatch(WatchTargets, this);
    if (underTex) SDL_DestroyTexture(underTex);
    for (auto& t : imageTex) t.Free();
    for (auto& [k, t] : texts) SDL_DestroyTexture(t.tex);
    if (white.tex) SDL_DestroyTexture(white.tex);
    if (circle.tex) SDL_DestroyTexture(circle.tex);
    if (circle.pixels) SDL_FreeSurface(circle.pixels);
  }

  // The files under a folder were written anew (the browser build fetches some pictures when first needed):
  // their pictures are read again when next drawn, and no copy made from the old ones is used again.
  void Reload(std::string_view folder) {
    for (size_t i = 0; i < imageTex.size(); ++i) {
      if (images.FilePath(static_cast<ImageId>(i + 1)).rfind(folder, 0) != 0) continue;
      imageTex[i].Free();
    }
    const auto all = [](const auto&, const auto&) { return true; };
    scaled.ForgetIf(all, frame + 1);
    composites.ForgetIf(all, frame + 1);
    pieces.ForgetIf(all, frame + 1);
    underValid = false;
    windowShows = false;
  }

  static int WatchTargets(void* impl, SDL_Event* e) {
    if (e->type == SDL_RENDER_TARGETS_RESET || e->type == SDL_RENDER_DEVICE_RESET)
      static_cast<Impl*>(impl)->targetsLost = true;
    return 0;
  }

  Tex& Texture(ImageId id) {
    if (id == kCircleImage) return circle;
    if (id <= 0 || id > images.Count()) return white;
    if (imageTex.size() < static_cast<size_t>(images.Count())) imageTex.resize(static_cast<size_t>(images.Count()));
    Tex& t = imageTex[static_cast<size_t>(id - 1)];
    t.lastFrame = frame;
    if (!t.tried) {
      t.tried = true;
      if (SDL_Surface* s = LoadPixels(id)) {
        t.w = s->w;
        t.h = s->h;
        if (software) {
          t.pixels = s;
          t.opaque = Opaque(s);
        } else {
          t.tex = MakeTexture(renderer, s);
          SDL_FreeSurface(s);
        }
      }
      if (!t.Usable()) LogWarning("images", "cannot load " + images.FilePath(id) + ": " + IMG_GetError());
    }
    return t.Usable() ? t : white;
  }

  SDL_Surface* LoadPixels(ImageId id) const {
    const std::string file = images.FilePath(id);
#ifdef __EMSCRIPTEN__
    // The browser page fetches some pictures only when they are first drawn (it shows a clear stand-in of
    // the same size until then, and calls Reload when they came): it hears of each picture read.
    TellPageImageWanted(file.c_str());
#endif
    SDL_Surface* s = IMG_Load(file.c_str());
    // Scaling works on 32-bit pixels; other images are made so once. Opaque ones take the channel order of
    // the pictures drawn into (the still board's and the headless one): copied without blending they are then
    // copied row by row instead of converted pixel by pixel. The pixels stay the same.
    if (s && software && (s->format->BytesPerPixel != 4 ||
                          (s->format->format != SDL_PIXELFORMAT_ARGB8888 && Opaque(s)))) {
      SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(s);
      s = converted;
    }
    return s;
  }

  bool HavePixels(ImageId id, Tex& t) {
    if (!t.pixels && t.dropped) t.pixels = LoadPixels(id);
    return t.pixels != nullptr;
  }

  static bool Large(const Tex& t) { return t.w * t.h >= kLargePixels; }
  static void Drop(Tex& t) {
    if (!t.pixels) return;
    SDL_FreeSurface(t.pixels);
    t.pixels = nullptr;
    t.dropped = true;
  }

  static bool Opaque(SDL_Surface* s) {
    const Uint32 mask = s->format->Amask;
    if (mask == 0) return true;
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
    bool opaque = true;
    for (int y = 0; y < s->h && opaque; ++y) {
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < s->w; ++x)
        if ((row[x] & mask) != mask) {
          opaque = false;
          break;
        }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    return opaque;
  }

  // The texture at the image's own size.
  SDL_Texture* Full(ImageId id, Tex& t) {
    if (!t.tex && HavePixels(id, t)) {
      t.tex = MakeTexture(renderer, t.pixels);
      // Drawn at its own size (nine-sliced, turned), an image seldom needs scaling: one copy is enough.
      Drop(t);
    }
    return t.tex;
  }

  static bool PreScalable(int w, int h) { return w > 0 && h > 0 && w <= 8192 && h <= 8192; }

  // The image's pixels scaled to w x h (the caller frees them); needs the pixels.
  static SDL_Surface* Stretched(const Tex& t, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, t.pixels->format->format);
    if (s && SDL_SoftStretchLinear(t.pixels, nullptr, s, nullptr) != 0) {
      SDL_FreeSurface(s);
      s = nullptr;
    }
    return s;
  }

  // The image pre-scaled to w x h pixels (software renderer only; nullptr otherwise).
  // A size not kept yet is scaled for the one draw only (`temporary`: the caller destroys it), as the
  // renderer itself would.
  SDL_Texture* ScaledTo(ImageId id, Tex& t, int w, int h, bool& temporary) {
    temporary = false;
    if (!software || (!t.pixels && !t.dropped) || !PreScalable(w, h)) return nullptr;
    const uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(id)) << 32) |
                         (static_cast<uint64_t>(w) << 16) | static_cast<uint64_t>(h);
    if (SDL_Texture* tex = scaled.Find(key, frame)) {
      if (drawingUnder) underScaled.push_back(key);
      return tex;
    }
    if (!HavePixels(id, t)) return nullptr;
    t.pixelsFrame = frame;
    const bool keep = scaled.AskedAgain(key, frame);
    SDL_Surface* s = Stretched(t, w, h);
    SDL_Texture* tex = s ? MakeTexture(renderer, s) : nullptr;
    if (s) SDL_FreeSurface(s);
    if (!tex) return nullptr;
    if (!keep) {
      temporary = true;
      return tex;
    }
    scaled.Keep(key, tex, frame, w, h);
    if (drawingUnder) underScaled.push_back(key);
    return tex;
  }

  // A large picture (a background) drawn unturned at d, software renderer: the part of it that shows (in the
  // picture drawn into and in the item's clip) is scaled straight into one texture of that part's size, kept
  // and rewritten in place when the picture's size or place changes, then copied pixel for pixel. A zooming
  // background overshoots the window by up to a half: only what shows is scaled, with nothing allocated per
  // step. False when it cannot be drawn so.
  bool DrawShownPart(ImageId id, Tex& t, const SDL_FRect& d, Color tint) {
    // The place the renderer itself would give the whole picture.
    const SDL_Rect place{static_cast<int>(d.x), static_cast<int>(d.y), static_cast<int>(d.w), static_cast<int>(d.h)};
    if (!PreScalable(place.w, place.h)) return false;
    SDL_Rect part{0, 0, outW, outH};
    if (clipOn && !SDL_IntersectRect(&part, &clipRect, &part)) return true;
    if (!SDL_IntersectRect(&part, &place, &part)) return true;
    // The picture's pixels under that part; whole pixels, so the part's scale may differ from the whole
    // picture's by less than a pixel across.
    const double kx = static_cast<double>(t.w) / place.w, ky = static_cast<double>(t.h) / place.h;
    const int x0 = static_cast<int>(std::lround((part.x - place.x) * kx));
    const int y0 = static_cast<int>(std::lround((part.y - place.y) * ky));
    const int x1 = static_cast<int>(std::lround((part.x + part.w - place.x) * kx));
    const int y1 = static_cast<int>(std::lround((part.y + part.h - place.y) * ky));
    const SDL_Rect from{std::min(x0, t.w - 1), std::min(y0, t.h - 1), std::max(1, x1 - x0), std::max(1, y1 - y0)};
    if (!t.shown || t.shownW != part.w || t.shownH != part.h || !SDL_RectEquals(&t.shownFrom, &from)) {
      if (!HavePixels(id, t)) return false;
      t.pixelsFrame = frame;
      if (t.shown && (t.shownW != part.w || t.shownH != part.h)) {
        SDL_DestroyTexture(t.shown);
        t.shown = nullptr;
      }
      if (!t.shown) {
        t.shown = SDL_CreateTexture(renderer, t.pixels->format->format, SDL_TEXTUREACCESS_STREAMING, part.w, part.h);
        if (!t.shown) return false;
        SDL_SetTextureBlendMode(t.shown, SDL_BLENDMODE_BLEND);
        t.shownW = part.w;
        t.shownH = part.h;
      }
      void* pixels = nullptr;
      int pitch = 0;
      if (SDL_LockTexture(t.shown, nullptr, &pixels, &pitch) != 0) return false;
      SDL_Surface* into = SDL_CreateRGBSurfaceWithFormatFrom(pixels, part.w, part.h, 32, pitch,
                                                             t.pixels->format->format);
      const bool stretched = into && SDL_SoftStretchLinear(t.pixels, &from, into, nullptr) == 0;
      if (into) SDL_FreeSurface(into);
      SDL_UnlockTexture(t.shown);
      t.shownFrom = stretched ? from : SDL_Rect{};
      if (!stretched) return false;
    }
    Tint(t.shown, tint);
    SDL_SetTextureBlendMode(t.shown, t.opaque && tint.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(renderer, t.shown, nullptr, &part);
    return true;
  }

  // The face drawn over the body at w x h pixels in their tint (full alpha), made once it is asked for on
  // enough frames in a row (nullptr before that, or when it cannot be made: the two are then drawn one by one).
  // Made only from images whose pixels are kept (small ones): a large picture would cost more than it saves.
  struct Composite { SDL_Texture* tex; bool opaque; };
  Composite CompositeTo(ImageId body, ImageId face, int w, int h, Color tint) {
    if (!software || !PreScalable(w, h) || body <= 0 || face <= 0) return {};
    const SDL_Color bytes{Byte(tint.r), Byte(tint.g), Byte(tint.b), 255};
    const CompositeKey key{body, face, w, h, (Uint32{bytes.r} << 16) | (Uint32{bytes.g} << 8) | bytes.b};
    if (SDL_Texture* tex = composites.Find(key, frame)) {
      if (drawingUnder) underComposites.push_back(key);
      return {tex, Texture(body).opaque};
    }
    Tex& b = Texture(body);
    Tex& f = Texture(face);
    if (!b.pixels || !f.pixels || !(boardStill || (boardMoving && composites.AskedAgain(key, frame)))) return {};
    SDL_Surface* under = Stretched(b, w, h);
    SDL_Surface* over = Stretched(f, w, h);
    SDL_Surface* merged = CompositeOver(under, over, bytes);
    SDL_Texture* tex = merged ? MakeTexture(renderer, merged) : nullptr;
    for (SDL_Surface* s : {under, over, merged})
      if (s) SDL_FreeSurface(s);
    if (!tex) return {};
    composites.Keep(key, tex, frame, w, h);
    if (drawingUnder) underComposites.push_back(key);
    return {tex, b.opaque};
  }

  // Draws t over d, pre-scaled when it can be drawn so: unturned and not cut by a clip, or reaching out of
  // the picture (the renderer then scales it whole first too); an edge the renderer cuts while scaling is
  // placed slightly differently from one cut from a pre-scaled copy.
  void Copy(ImageId id, Tex& t, const SDL_FRect& d, float rotationDeg, Color tint) {
    if (&t == &white && rotationDeg == 0 && software) {
      // A plain rectangle is filled: the software renderer would stretch the white texture through a
      // scratch picture of the rectangle's size, allocated anew on every frame.
      SDL_SetRenderDrawColor(renderer, Byte(tint.r), Byte(tint.g), Byte(tint.b), Byte(tint.a));
      SDL_SetRenderDrawBlendMode(renderer, tint.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_RenderFillRectF(renderer, &d);
      return;
    }
    if (rotationDeg == 0 && software && Large(t) && (t.pixels || t.dropped) && DrawShownPart(id, t, d, tint))
      return;
    SDL_Texture* tex = nullptr;
    bool temporary = false;
    if (rotationDeg == 0 && PreScaledShowsTheSame(d))
      tex = ScaledTo(id, t, static_cast<int>(d.w), static_cast<int>(d.h), temporary);
    if (tex) {
      Tint(tex, tint);
      // Blending a fully covering pixel gives the pixel itself: the plain copy is several times cheaper.
      SDL_SetTextureBlendMode(tex, t.opaque && tint.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_RenderCopyF(renderer, tex, nullptr, &d);
      if (temporary) SDL_DestroyTexture(tex);
      return;
    }
    // A scaled copy cut by the bound is scaled from the cut part, slightly off the whole copy's pixels; a
    // turned one is turned whole into a picture of its own first and only then cut.
    if (bounded && rotationDeg == 0 && !Inside(d, bound)) inexact = true;
    tex = Full(id, t);
    if (!tex) return;
    Tint(tex, tint);
    SDL_RenderCopyExF(renderer, tex, nullptr, &d, -rotationDeg, nullptr, SDL_FLIP_NONE);
  }

  // The pixels an item drawn at d, turned about its centre, can touch: the box round the turned rectangle,
  // with a pixel more for the turn's filter.
  static SDL_Rect Reach(const SDL_FRect& d, float rotationDeg) {
    if (rotationDeg == 0) return Reach(d);
    const double turn = rotationDeg * 3.14159265358979 / 180;
    const float c = static_cast<float>(std::abs(std::cos(turn))), s = static_cast<float>(std::abs(std::sin(turn)));
    const float w = d.w * c + d.h * s, h = d.w * s + d.h * c;
    return Reach({d.x + d.w / 2 - w / 2 - 1, d.y + d.h / 2 - h / 2 - 1, w + 2, h + 2});
  }

  // The pixels an item drawn at d can touch (with a pixel to spare for the filter's reach).
  static SDL_Rect Reach(const SDL_FRect& d) {
    const int x0 = static_cast<int>(std::floor(d.x)) - 1, y0 = static_cast<int>(std::floor(d.y)) - 1;
    const int x1 = static_cast<int>(std::ceil(d.x + d.w)) + 1, y1 = static_cast<int>(std::ceil(d.y + d.h)) + 1;
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  }

  // Bounded drawing skips what lies wholly outside the bound.
  bool OutOfBound(const SDL_FRect& d, float rotationDeg = 0) const {
    if (!bounded) return false;
    const SDL_Rect r = Reach(d, rotationDeg);
    return r.x >= bound.x + bound.w || r.y >= bound.y + bound.h || r.x + r.w <= bound.x || r.y + r.h <= bound.y;
  }

  // No clip of the item's own: the whole picture, or the bound.
  void Unclip() {
    SDL_RenderSetClipRect(renderer, bounded ? &bound : nullptr);
    clipOn = false;
  }

  bool PreScaledShowsTheSame(const SDL_FRect& d) const {
    return !clipOn || Inside(d, clipRect) || !Inside(d, SDL_Rect{0, 0, outW, outH});
  }

  static bool Inside(const SDL_FRect& d, const SDL_Rect& c) {
    return static_cast<int>(d.x) >= c.x && static_cast<int>(d.y) >= c.y &&
           static_cast<int>(d.x) + static_cast<int>(d.w) <= c.x + c.w &&
           static_cast<int>(d.y) + static_cast<int>(d.h) <= c.y + c.h;
  }

  // Sets the clip for the next item; false when nothing of it can show.
  bool Clip(const Rect& clip) {
    if (clip.w < 0) {
      if (clipOn) Unclip();
      return true;
    }
    const int x0 = static_cast<int>(std::floor(clip.x * scale)), y0 = static_cast<int>(std::floor(clip.y * scale));
    const int x1 = static_cast<int>(std::ceil((clip.x + clip.w) * scale));
    const int y1 = static_cast<int>(std::ceil((clip.y + clip.h) * scale));
    if (x1 <= x0 || y1 <= y0) return false;
    const SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
    if (bounded) {
      SDL_Rect both{};
      if (!SDL_IntersectRect(&r, &bound, &both)) return false;
      SDL_RenderSetClipRect(renderer, &both);
      clipOn = true;
      clipRect = r;
      return true;
    }
    if (!clipOn || r.x != clipRect.x || r.y != clipRect.y || r.w != clipRect.w || r.h != clipRect.h) {
      SDL_RenderSetClipRect(renderer, &r);
      clipOn = true;
      clipRect = r;
    }
    return true;
  }

  // A piece of a nine-sliced image stretched to w x h once, as the software renderer stretches it for every
  // copy (a copy of the piece's pixels, filtered the same way); nullptr when not kept (yet). Large images
  // are not kept twice (as read and as drawn) for it.
  SDL_Texture* PieceScaledTo(ImageId id, Tex& t, const SDL_Rect& src, int w, int h) {
    if (!software || !PreScalable(w, h) || (!t.pixels && !t.dropped) || Large(t)) return nullptr;
    const PieceKey key{id, src.x, src.y, src.w, src.h, w, h};
    if (SDL_Texture* tex = pieces.Find(key, frame)) return tex;
    if (!pieces.AskedAgain(key, frame)) return nullptr;
    SDL_Texture* tex = StretchedPiece(id, t, src, w, h);
    if (tex) pieces.Keep(key, tex, frame, w, h);
    return tex;
  }

  // The piece stretched to w x h, in a texture of its own (nullptr when it cannot be made).
  SDL_Texture* StretchedPiece(ImageId id, Tex& t, const SDL_Rect& src, int w, int h) {
    if (!software || !PreScalable(w, h) || (!t.pixels && !t.dropped) || Large(t) || !HavePixels(id, t))
      return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, t.pixels->format->format);
    SDL_Texture* tex = nullptr;
    if (s && SDL_SoftStretchLinear(t.pixels, &src, s, nullptr) == 0) tex = MakeTexture(renderer, s);
    if (s) SDL_FreeSurface(s);
    return tex;
  }

  void NineSlice(ImageId id, Tex& t, SDL_Texture* tex, float srcBorder, float dstBorder, const SDL_FRect& d,
                 Color tint) {
    float b = std::min(srcBorder, std::min(t.w, t.h) / 2.0f - 1);
    b = std::max(0.0f, b);
    const float e = std::max(0.0f, std::min({dstBorder, d.w / 2, d.h / 2}));
    const float sx[4] = {0, b, t.w - b, static_cast<float>(t.w)};
    const float sy[4] = {0, b, t.h - b, static_cast<float>(t.h)};
    // Whole-pixel edges, so the nine pieces meet without seams at any scale.
    const float dx[4] = {std::round(d.x), std::round(d.x + e), std::round(d.x + d.w - e), std::round(d.x + d.w)};
    const float dy[4] = {std::round(d.y), std::round(d.y + e), std::round(d.y + d.h - e), std::round(d.y + d.h)};
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 3; ++col) {
        if (dx[col + 1] - dx[col] <= 0 || dy[row + 1] - dy[row] <= 0) continue;
        const SDL_Rect src{static_cast<int>(sx[col]), static_cast<int>(sy[row]),
                           std::max(1, static_cast<int>(sx[col + 1] - sx[col])),
                           std::max(1, static_cast<int>(sy[row + 1] - sy[row]))};
        const SDL_FRect dst{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
        const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
        SDL_Texture* piece = nullptr;
        bool temporary = false;
        if ((w != src.w || h != src.h) && PreScaledShowsTheSame(dst)) {
          piece = PieceScaledTo(id, t, src, w, h);
          // Drawn in a bound, a size not kept yet is stretched for this copy alone, as the renderer would
          // stretch it whole.
          if (!piece && bounded && (piece = StretchedPiece(id, t, src, w, h))) temporary = true;
        }
        if (piece) {
          Tint(piece, tint);
          SDL_RenderCopyF(renderer, piece, nullptr, &dst);
          if (temporary) SDL_DestroyTexture(piece);
        } else {
          if (bounded && (w != src.w || h != src.h) && !Inside(dst, bound)) inexact = true;
          SDL_RenderCopyF(renderer, tex, &src, &dst);
        }
      }
  }

  void DrawQuad(const CanvasQuad& q) {
    const SDL_FRect d{q.rect.x * scale, q.rect.y * scale, q.rect.w * scale, q.rect.h * scale};
    if (q.tint.a <= 0 || OutOfBound(d, q.rotationDeg) || !Clip(q.clip)) return;
    Tex& t = Texture(q.image);
    if (q.nineSlice) {
      SDL_Texture* tex = Full(q.image, t);
      if (!tex) return;
      Tint(tex, q.tint);
      const float src = q.image == kCircleImage ? t.w / 2.0f : q.nineSliceBorder;
      NineSlice(q.image, t, tex, src, q.nineSliceBorder * q.nineSliceScale * scale, d, q.tint);
    } else {
      Copy(q.image, t, d, q.rotationDeg, q.tint);
    }
  }

  // The string's texture, rendered when first needed (nullptr when it cannot be).
  TextTex* TextTexture(const CanvasText& t) {
    const int px = fonts.PixelSize(t.size);
    std::string key = std::to_string(px) + (t.bold ? "b" : "r") + std::to_string(t.font) + '|' + t.text;
    auto it = texts.find(key);
    if (it == texts.end()) {
      auto* font = static_cast<TTF_Font*>(fonts.Get(t.font, t.bold, px));
      if (!font) return nullptr;
      SDL_Surface* s = TTF_RenderUTF8_Blended(font, t.text.c_str(), SDL_Color{255, 255, 255, 255});
      if (!s) return nullptr;
      SDL_Texture* tex = MakeTexture(renderer, s);
      const int w = s->w, h = s->h;
      SDL_FreeSurface(s);
      if (!tex) return nullptr;
      it = texts.emplace(std::move(key), TextTex{tex, w, h, frame}).first;
    }
    it->second.lastFrame = frame;
    return &it->second;
  }

  // Where the string is drawn; squeezed (never spilling out of its box) when it is wider than the box.
  SDL_FRect TextPlace(const CanvasText& t, const TextTex& tt, bool& squeezed) const {
    float w = static_cast<float>(tt.w), h = static_cast<float>(tt.h);
    const float boxW = t.box.w * scale;
    squeezed = w > boxW + 1 && boxW > 0;
    if (squeezed) {
      h *= boxW / w;
      w = boxW;
    }
    float x = t.box.x * scale;
    if (t.align == TextAlign::Center) x += (boxW - w) / 2;
    else if (t.align == TextAlign::Right) x += boxW - w;
    const float y = (t.box.y + t.box.h / 2) * scale - h / 2;
    return {std::round(x), std::round(y), w, h};
  }

  void DrawText(const CanvasText& t) {
    if (t.text.empty() || t.color.a <= 0 || !Clip(t.clip)) return;
    TextTex* tt = TextTexture(t);
    if (!tt) return;
    bool squeezed = false;
    const SDL_FRect d = TextPlace(t, *tt, squeezed);
    if (squeezed && bounded) inexact = true;
    Tint(tt->tex, t.color);
    SDL_RenderCopyF(renderer, tt->tex, nullptr, &d);
  }

  static SDL_FRect OnScreen(const WorldQuad& q, const Camera& camera) {
    const Vec2 c = camera.WorldToScreen(q.centre);
    const float k = camera.PixelsPerUnit();
    const float w = q.size.x * k, h = q.size.y * k;
    return {c.x - w / 2, c.y - h / 2, w, h};
  }

  void DrawWorld(const WorldQuad& q, const Camera& camera) {
    if (q.tint.a <= 0) return;
    const SDL_FRect d = OnScreen(q, camera);
    if (OutOfBound(d, q.rotationDeg)) return;
    Copy(q.image, Texture(q.image), d, q.rotationDeg, q.tint);
  }

  static bool SameTint(Color a, Color b) {
    return Byte(a.r) == Byte(b.r) && Byte(a.g) == Byte(b.g) && Byte(a.b) == Byte(b.b) && Byte(a.a) == Byte(b.a);
  }

  // Draws `over` right after `under` as one copy of their composite when that shows the same: one place,
  // unturned, one tint in full alpha (a part-transparent tint would let the body show through the face).
  // False when they must be drawn one by one.
  bool DrawPair(const WorldQuad& under, const WorldQuad& over, const Camera& camera) {
    if (!software || clipOn || under.centre != over.centre || under.size != over.size || under.rotationDeg != 0 ||
        over.rotationDeg != 0 || !SameTint(under.tint, over.tint) || Byte(under.tint.a) != 255)
      return false;
    const SDL_FRect d = OnScreen(under, camera);
    if (OutOfBound(d)) return true;  // neither shows in the place being mended
    const Composite c =
        CompositeTo(under.image, over.image, static_cast<int>(d.w), static_cast<int>(d.h), under.tint);
    if (!c.tex) return false;
    SDL_SetTextureBlendMode(c.tex, c.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopyF(renderer, c.tex, nullptr, &d);
    return true;
  }

  // How the picture under the controls was made this frame: drawn straight into the window, or kept in the
  // still picture (drawn whole into it, the same as last frame, or mended in the places of mendPlaces).
  enum class UnderDrawn { Directly, Whole, Same, Mended };

  template <class Items, class DrawFn>
  UnderDrawn DrawUnderThroughCache(const DrawList& list, const Items& items, size_t firstOver, const Camera& camera,
                             Color clear, const DrawFn& drawUnder) {
    Under now;
    now.items.world = list.world;
    for (size_t i = 0; i < firstOver; ++i) {
      if (items[i].text) now.items.texts.push_back(list.texts[items[i].index]);
      else now.items.canvas.push_back(list.canvas[items[i].index]);
    }
    now.origin = camera.WorldToScreen({0, 0, 0});
    now.pixelsPerUnit = camera.PixelsPerUnit();
    SDL_GetRendererOutputSize(renderer, &now.width, &now.height);
    now.scale = scale;
    now.clear = clear;
    if (targetsLost.exchange(false)) underValid = windowShows = false;
    const bool same = now == under;
    const bool small = software && !same && SmallChange(under, now, mendPlaces);
    const bool cache = same || small || !underChanged;
    underChanged = !same && !small;
    const bool still = !same && SameBoard(under, now);
    under = std::move(now);
    if (!cache) {
      underValid = false;
      boardMoving = true;
      boardStill = still;
      drawUnder();
      boardMoving = boardStill = false;
      return UnderDrawn::Directly;
    }
    UnderDrawn drawn = UnderDrawn::Same;
    if (same && underValid) KeepUnderImages();
    if (!same || !underValid) {
      if (underTex) {
        int w = 0, h = 0;
        SDL_QueryTexture(underTex, nullptr, nullptr, &w, &h);
        if (w != under.width || h != under.height) {
          SDL_DestroyTexture(underTex);
          underTex = nullptr;
        }
      }
      if (!underTex) {
        underTex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, under.width,
                                     under.height);
        if (underTex) SDL_SetTextureScaleMode(underTex, SDL_ScaleModeNearest);  // copied 1:1
      }
      if (!underTex || SDL_SetRenderTarget(renderer, underTex) != 0) {
        underValid = false;
        drawUnder();
        return UnderDrawn::Directly;
      }
      drawn = UnderDrawn::Mended;
      if (!small || !underValid || !Mend(drawUnder)) {
        drawn = UnderDrawn::Whole;
        underScaled.clear();
        underComposites.clear();
        drawingUnder = true;
        boardStill = still;
        drawUnder();
        drawingUnder = boardStill = false;
      }
      SDL_SetRenderTarget(renderer, nullptr);
      SDL_SetTextureBlendMode(underTex, SDL_BLENDMODE_NONE);
      underValid = true;
    }
    return drawn;
  }

  // Copies the still picture into the window, whole or in one place.
  void ShowUnder(const SDL_Rect* place) {
    SDL_RenderSetClipRect(renderer, place);
    clipOn = false;
    SDL_RenderCopy(renderer, underTex, place, place);
  }

  // The controls over the still picture, in drawing order, as they were last drawn into the window.
  struct OverItem {
    bool isText = false;
    CanvasQuad quad;
    CanvasText text;
    friend bool operator==(const OverItem& a, const OverItem& b) {
      return a.isText == b.isText && (a.isText ? a.text == b.text : a.quad == b.quad);
    }
  };
  struct Over {
    std::vector<OverItem> items;
    int width = 0, height = 0;
    float scale = 0;
  };
  Over shownOver;
  // The window's picture is the last frame's, whole (the software renderer keeps it between frames): a frame
  // where little changed redraws only those places.
  bool windowShows = false;

  // The pixels a control can touch.
  bool OverReach(const OverItem& item, SDL_Rect& r) {
    if (item.isText) {
      TextTex* tt = TextTexture(item.text);
      if (!tt) return false;
      bool squeezed = false;
      r = Reach(TextPlace(item.text, *tt, squeezed));
      return true;
    }
    const CanvasQuad& q = item.quad;
    r = Reach({q.rect.x * scale, q.rect.y * scale, q.rect.w * scale, q.rect.h * scale}, q.rotationDeg);
    return true;
  }

  // A frame whose controls differ from the last frame's in a few small items only (changed, come or gone,
  // between a common start and end of the list: sparkles, a clock's text), over a still picture the same or
  // mended in a few places, is drawn in those places only: each gets the still picture copied back and the
  // controls drawn again, bounded to it. False when the frame must be drawn whole (the window then holds
  // parts of it only and the caller draws it all). The controls are remembered either way.
  template <class Items, class DrawFn>
  bool DrawChangedPlaces(const DrawList& list, const Items& items, size_t firstOver, UnderDrawn drawn,
                         const DrawFn& draw) {
    Over now;
    now.width = outW;
    now.height = outH;
    now.scale = scale;
    now.items.resize(items.size() - firstOver);
    for (size_t i = firstOver; i < items.size(); ++i) {
      OverItem& item = now.items[i - firstOver];
      item.isText = items[i].text;
      if (item.isText) item.text = list.texts[items[i].index];
      else item.quad = list.canvas[items[i].index];
    }
    const Over was = std::exchange(shownOver, std::move(now));
    const Over& is = shownOver;
    if (!software || !windowShows || (drawn != UnderDrawn::Same && drawn != UnderDrawn::Mended) ||
        was.width != is.width || was.height != is.height || was.scale != is.scale)
      return false;
    places.clear();
    if (drawn == UnderDrawn::Mended) places = mendPlaces;
    const std::vector<OverItem>& a = was.items;
    const std::vector<OverItem>& b = is.items;
    const long screen = static_cast<long>(outW) * outH;
    long area = 0;
    auto add = [&](const OverItem& item) {
      SDL_Rect r{};
      if (!OverReach(item, r)) return false;
      area += static_cast<long>(r.w) * r.h;
      places.push_back(r);
      return places.size() <= 96 && area * 4 <= screen;
    };
    // Both lists in step; where they differ, the items one of them gained or lost (found again a few items
    // on in the other) or else one changed item each.
    constexpr size_t kLookAhead = 32;
    for (size_t i = 0, j = 0; i < a.size() || j < b.size();) {
      if (i < a.size() && j < b.size() && a[i] == b[j]) {
        ++i;
        ++j;
        continue;
      }
      size_t gained = 0, lost = 0;
      for (size_t k = 1; k <= kLookAhead && !gained && !lost; ++k) {
        if (i < a.size() && j + k < b.size() && b[j + k] == a[i]) gained = k;
        else if (j < b.size() && i + k < a.size() && a[i + k] == b[j]) lost = k;
      }
      if (!gained && !lost) {
        gained = j < b.size() ? 1 : 0;
        lost = i < a.size() ? 1 : 0;
      }
      for (; gained > 0; --gained, ++j)
        if (!add(b[j])) return false;
      for (; lost > 0; --lost, ++i)
        if (!add(a[i])) return false;
    }
    MergePlaces(places);
    const SDL_Rect window{0, 0, outW, outH};
    inexact = false;
    for (const SDL_Rect& place : places) {
      if (!SDL_IntersectRect(&place, &window, &bound)) continue;
      ShowUnder(&bound);
      bounded = true;
      for (size_t next = firstOver; next < items.size() && !inexact; ++next) draw(items[next]);
      bounded = false;
      if (inexact) return false;
    }
    ++placedFrames;
    return true;
  }
  std::vector<SDL_Rect> places;  // the places of a frame drawn in places
  size_t placedFrames = 0;

  // The board stands where it stood, at the same size, in a picture of the same size.
  static bool SameBoard(const Under& was, const Under& now) {
    return was.origin.x == now.origin.x && was.origin.y == now.origin.y && was.pixelsPerUnit == now.pixelsPerUnit &&
           was.width == now.width && was.height == now.height && was.scale == now.scale &&
           was.items.world == now.items.world;
  }

  // Where two pictures under the controls differ, when that is only a few small items of the canvas (drifting
  // dust over a still board): the places to mend, each an item's reach as it was and as it is. False when
  // anything else differs or the places are too many or too large.
  static bool SmallChange(const Under& was, const Under& now, std::vector<SDL_Rect>& places) {
    places.clear();
    if (was.origin.x != now.origin.x || was.origin.y != now.origin.y || was.pixelsPerUnit != now.pixelsPerUnit ||
        was.width != now.width || was.height != now.height || was.scale != now.scale || !(was.clear == now.clear) ||
        !(was.items.world == now.items.world) || !(was.items.texts == now.items.texts))
      return false;
    const auto& a = was.items.canvas;
    const auto& b = now.items.canvas;
    const long screen = static_cast<long>(now.width) * now.height;
    long area = 0;
    auto add = [&](const CanvasQuad& q) {
      if (q.rotationDeg != 0) return false;
      const SDL_Rect r = Reach({q.rect.x * now.scale, q.rect.y * now.scale, q.rect.w * now.scale, q.rect.h * now.scale});
      const long here = static_cast<long>(r.w) * r.h;
      area += here;
      places.push_back(r);
      return here * 64 <= screen;
    };
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
      const bool inA = i < a.size(), inB = i < b.size();
      if (inA && inB && a[i] == b[i]) continue;
      if ((inA && !add(a[i])) || (inB && !add(b[i]))) return false;
      if (places.size() > 160 || area * 8 > screen) return false;
    }
    MergePlaces(places);
    return !places.empty();
  }

  // Places that overlap, or lie so close that one rectangle round both adds little, become one: fewer passes
  // over the picture's items.
  static void MergePlaces(std::vector<SDL_Rect>& places) {
    auto area = [](const SDL_Rect& r) { return static_cast<long>(r.w) * r.h; };
    for (bool merged = true; merged;) {
      merged = false;
      for (size_t i = 0; i < places.size() && !merged; ++i)
        for (size_t j = i + 1; j < places.size(); ++j) {
          SDL_Rect both{};
          SDL_UnionRect(&places[i], &places[j], &both);
          if (area(both) * 2 > (area(places[i]) + area(places[j])) * 3) continue;
          places[i] = both;
          places.erase(places.begin() + static_cast<long>(j));
          merged = true;
          break;
        }
    }
  }

  // Draws the picture under the controls again in the places of mendPlaces only; false when that could not
  // give the same pixels as drawing it whole.
  template <class DrawFn>
  bool Mend(const DrawFn& drawUnder) {
    const SDL_Rect screen{0, 0, under.width, under.height};
    inexact = false;
    for (const SDL_Rect& place : mendPlaces) {
      if (!SDL_IntersectRect(&place, &screen, &bound)) continue;
      bounded = true;
      drawUnder();
      bounded = false;
      if (inexact) return false;
    }
    KeepUnderImages();
    ++mendedFrames;
    return true;
  }

  // While the still picture is shown instead of being drawn, what it was drawn from counts as used: the
  // next change of the board then needs no reading or scaling.
  void KeepUnderImages() {
    for (const WorldQuad& q : under.items.world) Touch(q.image);
    for (const CanvasQuad& q : under.items.canvas) Touch(q.image);
    for (uint64_t key : underScaled) scaled.Touch(key, frame);
    for (const CompositeKey& key : underComposites) composites.Touch(key, frame);
  }

  void Touch(ImageId id) {
    if (id > 0 && static_cast<size_t>(id) <= imageTex.size()) imageTex[static_cast<size_t>(id - 1)].lastFrame = frame;
  }

  void EvictImages() {
    if (frame % 10 != 0) return;
    for (Tex& t : imageTex) {
      if (!t.tried || !Large(t)) continue;
      if (frame - t.lastFrame > kUnusedFrames) {
        t.Free();  // read again when it is drawn again
      } else if (t.pixels && frame - t.pixelsFrame > kUnusedFrames) {
        Drop(t);  // drawn at one size only for a while: the scaled copy is enough
      }
    }
  }

  void EvictTexts() {
    // Strings unused for three seconds go; a hard cap keeps a flood of changing texts bounded.
    if (frame % 60 != 0 && texts.size() < 4000) return;
    const uint64_t keep = texts.size() >= 4000 ? 1 : 180;
    for (auto it = texts.begin(); it != texts.end();) {
      if (frame - it->second.lastFrame > keep) {
        SDL_DestroyTexture(it->second.tex);
        it = texts.erase(it);
      } else {
        ++it;
      }
    }
  }
};

SdlPainter::SdlPainter(void* renderer, const ImageStore& images, SdlFonts& fonts)
    : impl_(std::make_unique<Impl>(static_cast<SDL_Renderer*>(renderer), images, fonts)) {}

SdlPainter::~SdlPainter() = default;

void SdlPainter::Reload(std::string_view folder) { impl_->Reload(folder); }

SdlPainter::Stats SdlPainter::GetStats() const {
  Stats stats;
  for (const Impl::Tex& t : impl_->imageTex)
    stats.readImageBytes +=
        static_cast<size_t>(t.w) * static_cast<size_t>(t.h) * 4 * ((t.pixels ? 1 : 0) + (t.tex ? 1 : 0));
  stats.scaledImageBytes = impl_->scaled.bytes;
  for (const Impl::Tex& t : impl_->imageTex)
    stats.scaledImageBytes += static_cast<size_t>(t.shownW) * static_cast<size_t>(t.shownH) * 4;
  stats.mendedFrames = impl_->mendedFrames;
  stats.placedFrames = impl_->placedFrames;
  return stats;
}

void SdlPainter::Draw(const DrawList& list, const Camera& camera, const CanvasSpace& space, Color clear) {
  Impl& p = *impl_;
  p.scale = space.scale;
  p.fonts.SetPixelScale(space.scale);
  SDL_GetRendererOutputSize(p.renderer, &p.outW, &p.outH);
  SDL_RenderSetClipRect(p.renderer, nullptr);
  p.clipOn = false;

  // Canvas quads and texts in one order; on equal orders quads come first, each in list order.
  struct Item { int order; bool text; size_t index; };
  std::vector<Item> items;
  items.reserve(list.canvas.size() + list.texts.size());
  for (size_t i = 0; i < list.canvas.size(); ++i) items.push_back({list.canvas[i].order, false, i});
  for (size_t i = 0; i < list.texts.size(); ++i) items.push_back({list.texts[i].order, true, i});
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.order < b.order; });
  auto draw = [&](const Item& it) {
    if (it.text) p.DrawText(list.texts[it.index]);
    else p.DrawQuad(list.canvas[it.index]);
  };

  size_t firstOver = 0;
  while (firstOver < items.size() && items[firstOver].order < 0) ++firstOver;
  std::vector<size_t> world;  // the world quads in drawing order, sorted when first needed
  auto drawUnder = [&] {
    p.Unclip();
    SDL_SetRenderDrawColor(p.renderer, Byte(clear.r), Byte(clear.g), Byte(clear.b), 255);
    if (p.bounded) {  // clearing ignores the clip
      SDL_SetRenderDrawBlendMode(p.renderer, SDL_BLENDMODE_NONE);
      SDL_RenderFillRect(p.renderer, &p.bound);
    } else {
      SDL_RenderClear(p.renderer);
    }
    for (size_t i = 0; i < firstOver; ++i) draw(items[i]);
    if (world.size() != list.world.size()) {
      world.resize(list.world.size());
      for (size_t i = 0; i < world.size(); ++i) world[i] = i;
      std::stable_sort(world.begin(), world.end(),
                       [&](size_t a, size_t b) { return list.world[a].order < list.world[b].order; });
    }
    p.Unclip();
    for (size_t k = 0; k < world.size(); ++k) {
      const WorldQuad& q = list.world[world[k]];
      if (k + 1 < world.size() && p.DrawPair(q, list.world[world[k + 1]], camera)) ++k;
      else p.DrawWorld(q, camera);
    }
    p.Unclip();
  };
  bool drawnInPlaces = false;
  if (p.targets) {
    const auto drawn = p.DrawUnderThroughCache(list, items, firstOver, camera, clear, drawUnder);
    drawnInPlaces = p.DrawChangedPlaces(list, items, firstOver, drawn, draw);
    if (!drawnInPlaces && drawn != Impl::UnderDrawn::Directly) p.ShowUnder(nullptr);
  } else {
    drawUnder();
  }
  if (!drawnInPlaces) {
    SDL_RenderSetClipRect(p.renderer, nullptr);
    p.clipOn = false;
    for (size_t next = firstOver; next < items.size(); ++next) draw(items[next]);
  }
  p.windowShows = p.software;
  SDL_RenderSetClipRect(p.renderer, nullptr);
  p.clipOn = false;
  ++p.frame;
  p.EvictTexts();
  p.scaled.Evict(p.frame);
  p.composites.Evict(p.frame);
  p.pieces.Evict(p.frame);
  p.EvictImages();
}

}  // namespace tw
