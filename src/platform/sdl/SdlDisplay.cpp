#include "platform/sdl/SdlDisplay.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/Log.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlPainter.h"

namespace tw {
namespace {

Key MapKey(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
  switch (k) {
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_SPACE: return Key::Space;
    case SDLK_TAB: return Key::Tab;
    case SDLK_F1: return Key::F1;
    case SDLK_F2: return Key::F2;
    case SDLK_F12: return Key::F12;
    default: return Key::Unknown;
  }
}

InputEvent Event(InputEvent::Type type) {
  InputEvent e{};
  e.type = type;
  return e;
}

}  // namespace

struct SdlDisplay::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* surface = nullptr;  // headless target
  const ImageStore* images = nullptr;
  std::unique_ptr<SdlFonts> fonts;
  std::unique_ptr<SdlPainter> painter;
  int width = 0, height = 0;
  bool videoStarted = false;
  bool vsync = false;
  bool redraw = false;
  SDL_FingerID finger = 0;
  bool fingerDown = false;

  void ReadSize() {
    if (window) SDL_GetRendererOutputSize(renderer, &width, &height);
  }
  // Window coordinates (points) to drawing pixels, for high-density screens.
  Vec2 ToPixels(float x, float y) const {
    int ww = 1, wh = 1;
    if (window) SDL_GetWindowSize(window, &ww, &wh);
    return {x * static_cast<float>(width) / static_cast<float>(std::max(1, ww)),
            y * static_cast<float>(height) / static_cast<float>(std::max(1, wh))};
  }
  InputEvent Pointer(InputEvent::Type type, Vec2 px) const {
    InputEvent e = Event(type);
    e.screen = px;
    e.position = CanvasSpace::ForWindow(static_cast<float>(width), static_cast<float>(height)).ToCanvas(px);
    return e;
  }
  void Translate(const SDL_Event& ev, std::vector<InputEvent>& out) {
    using T = InputEvent::Type;
    switch (ev.type) {
      case SDL_QUIT:
        out.push_back(Event(T::Quit));
        break;
      case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          ReadSize();
          InputEvent e = Event(T::Resize);
          e.width = width;
          e.height = height;
          out.push_back(e);
          redraw = true;
        } else if (ev.window.event == SDL_WINDOWEVENT_EXPOSED || ev.window.event == SDL_WINDOWEVENT_SHOWN ||
                   ev.window.event == SDL_WINDOWEVENT_RESTORED) {
          redraw = true;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // Touches arrive as finger events below; SDL's mouse copies of them are skipped.
        if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
        out.push_back(Pointer(ev.type == SDL_MOUSEBUTTONDOWN ? T::PointerDown : T::PointerUp,
                              ToPixels(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y))));
        break;
      case SDL_MOUSEMOTION:
        if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
        out.push_back(
            Pointer(T::PointerMove, ToPixels(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y))));
        break;
      case SDL_MOUSEWHEEL: {
        int mx = 0, my = 0;
        SDL_GetMouseState(&mx, &my);
        InputEvent e = Pointer(T::Wheel, ToPixels(static_cast<float>(mx), static_cast<float>(my)));
        e.wheel = ev.wheel.preciseY * (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
        out.push_back(e);
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // One finger at a time: the first one down leads until it lifts.
        if (ev.type == SDL_FINGERDOWN) {
          if (fingerDown) break;
          fingerDown = true;
          finger = ev.tfinger.fingerId;
        } else if (!fingerDown || ev.tfinger.fingerId != finger) {
          break;
        }
        const T type = ev.type == SDL_FINGERDOWN ? T::PointerDown : ev.type == SDL_FINGERUP ? T::PointerUp
                                                                                          : T::PointerMove;
        if (ev.type == SDL_FINGERUP) fingerDown = false;
        out.push_back(Pointer(type, {ev.tfinger.x * static_cast<float>(width), ev.tfinger.y * static_cast<float>(height)}));
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        const Key key = MapKey(ev.key.keysym.sym);
        if (ev.key.repeat && key != Key::Backspace) break;  // held keys repeat only for deleting
        InputEvent e = Event(ev.type == SDL_KEYDOWN ? T::KeyDown : T::KeyUp);
        e.key = key;
        e.ctrl = (ev.key.keysym.mod & KMOD_CTRL) != 0;
        e.shift = (ev.key.keysym.mod & KMOD_SHIFT) != 0;
        out.push_back(e);
        break;
      }
      case SDL_TEXTINPUT: {
        InputEvent e = Event(T::Text);
        e.text = ev.text.text;
        out.push_back(e);
        break;
      }
      default:
        break;
    }
  }

  bool MakeHeadlessTarget(int w, int h) {
    painter.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    renderer = nullptr;
    surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) return false;
    width = surface->w;
    height = surface->h;
    painter = std::make_unique<SdlPainter>(renderer, *images, *fonts);
    return true;
  }

  ~Impl() {
    painter.reset();
    fonts.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    if (window) SDL_DestroyWindow(window);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

SdlDisplay::SdlDisplay() : impl_(std::make_unique<Impl>()) {}
SdlDisplay::~SdlDisplay() = default;

std::unique_ptr<SdlDisplay> SdlDisplay::OpenWindow(const std::string& title, int width, int height,
                                                   const ImageStore& images, const Resources* resources) {
  std::unique_ptr<SdlDisplay> d(new SdlDisplay());
  Impl& p = *d->impl_;
  p.images = &images;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    LogLine("display", std::string("cannot start video: ") + SDL_GetError());
    return nullptr;
  }
  p.videoStarted = true;
  p.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!p.window) {
    LogLine("display", std::string("cannot open a window: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetWindowMinimumSize(p.window, 270, 320);
  p.renderer = SDL_CreateRenderer(p.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!p.renderer) p.renderer = SDL_CreateRenderer(p.window, -1, SDL_RENDERER_SOFTWARE);
  if (!p.renderer) {
    LogLine("display", std::string("cannot draw into the window: ") + SDL_GetError());
    return nullptr;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(p.renderer, &info);
  p.vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  SDL_SetRenderDrawBlendMode(p.renderer, SDL_BLENDMODE_BLEND);
  p.ReadSize();
  p.fonts = std::make_unique<SdlFonts>(resources);
  p.fonts->SetPixelScale(d->Space().scale);
  p.painter = std::make_unique<SdlPainter>(p.renderer, images, *p.fonts);
  return d;
}

std::unique_ptr<SdlDisplay> SdlDisplay::OpenHeadless(int width, int height, const ImageStore& images,
                                                     const Resources* resources) {
  std::unique_ptr<SdlDisplay> d(new SdlDisplay());
  Impl& p = *d->impl_;
  p.images = &images;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  p.fonts = std::make_unique<SdlFonts>(resources);
  if (!p.MakeHeadlessTarget(width, height)) {
    LogLine("display", std::string("cannot make an offscreen picture: ") + SDL_GetError());
    return nullptr;
  }
  p.fonts->SetPixelScale(d->Space().scale);
  return d;
}

bool SdlDisplay::Windowed() const { return impl_->window != nullptr; }
bool SdlDisplay::VSync() const { return impl_->vsync; }
bool SdlDisplay::Shown() const {
  if (!impl_->window) return true;
  return (SDL_GetWindowFlags(impl_->window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == 0;
}
int SdlDisplay::Width() const { return impl_->width; }
int SdlDisplay::Height() const { return impl_->height; }
SdlFonts& SdlDisplay::Fonts() { return *impl_->fonts; }

void SdlDisplay::Resize(int width, int height) {
  Impl& p = *impl_;
  if (width <= 0 || height <= 0) return;
  if (p.window) {
    SDL_SetWindowSize(p.window, width, height);
    p.ReadSize();
  } else if (!p.MakeHeadlessTarget(width, height)) {
    LogLine("display", std::string("cannot resize the offscreen picture: ") + SDL_GetError());
  }
  p.fonts->SetPixelScale(Space().scale);
}

void SdlDisplay::PollEvents(std::vector<InputEvent>& out, int waitMs) {
  Impl& p = *impl_;
  if (!p.window) return;
  SDL_Event ev;
  if (waitMs > 0) {
    if (!SDL_WaitEventTimeout(&ev, waitMs)) return;
    p.Translate(ev, out);
  }
  while (SDL_PollEvent(&ev)) p.Translate(ev, out);
}

bool SdlDisplay::TakeRedrawRequest() {
  const bool r = impl_->redraw;
  impl_->redraw = false;
  return r;
}

void SdlDisplay::Render(const DrawList& list, const Camera& camera, Color clear) {
  Impl& p = *impl_;
  if (p.painter) p.painter->Draw(list, camera, Space(), clear);
}

bool SdlDisplay::SavePng(const std::string& path) {
  Impl& p = *impl_;
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, p.width, p.height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!shot) return false;
  bool ok = SDL_RenderReadPixels(p.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0 &&
            IMG_SavePNG(shot, path.c_str()) == 0;
  if (!ok) LogLine("display", "cannot write screenshot " + path + ": " + SDL_GetError());
  SDL_FreeSurface(shot);
  return ok;
}

Color SdlDisplay::PixelAt(int x, int y) {
  Uint8 px[4] = {0, 0, 0, 0};
  const SDL_Rect r{x, y, 1, 1};
  SDL_RenderReadPixels(impl_->renderer, &r, SDL_PIXELFORMAT_RGBA32, px, 4);
  return {px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, px[3] / 255.0f};
}

void SdlDisplay::Present() {
  if (impl_->renderer) SDL_RenderPresent(impl_->renderer);
}

}  // namespace tw
