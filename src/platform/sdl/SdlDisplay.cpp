#include "platform/sdl/SdlDisplay.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlPainter.h"
#include "platform/sdl/SystemLibraries.h"
#include "platform/sdl/WindowSystemSize.h"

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

// The name of the desktop entry (data/org.tilewise.Tilewise.desktop): given to the window as its class and
// application id, so desktops show the window with the entry's icon and name.
constexpr const char* kDesktopId = "org.tilewise.Tilewise";

bool SameBox(const WindowPlacement& a, const WindowPlacement& b) {
  return a.hasPosition == b.hasPosition && a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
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
  bool background = false;       // a phone app sent to the background
  bool screenAwake = false;
  bool swallowEnterUp = false;   // the Enter of an Alt+Enter went down: its release is ours too
  // The window's box while it is neither maximised nor fullscreen, and the one before the last change:
  // some window systems report the new size before they flag the window as maximised.
  WindowPlacement normal, beforeLast;
  // No window manager made the window fullscreen, so it covers its display itself: borderless, at the
  // display's place and size.
  bool coveringDisplay = false;

  void NoteBox() {
    if (!window || coveringDisplay) return;
    if (SDL_GetWindowFlags(window) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED)) return;
    WindowPlacement now;
    now.hasPosition = true;
    SDL_GetWindowPosition(window, &now.x, &now.y);
    SDL_GetWindowSize(window, &now.width, &now.height);
    if (SameBox(now, normal)) return;
    beforeLast = normal;
    normal = now;
  }
  // The window has just been maximised or made fullscreen: a box noted at its new size is not the normal one.
  void LeftNormalBox() {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (normal.width == w && normal.height == h && beforeLast.width > 0) normal = beforeLast;
  }
  bool IsFullscreen() const {
    return window && (coveringDisplay || (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0);
  }
  // Whether the window system really gave the window its display's size, waiting a little for the window
  // manager to do it. True where the real size cannot be asked.
  bool FillsDisplay(const SDL_Rect& display) {
    for (int i = 0; i < 10; ++i) {
      int w = 0, h = 0;
      if (!WindowSystemSize(window, w, h)) return true;
      if (w >= display.w && h >= display.h) return true;
      SDL_PumpEvents();
      SDL_Delay(20);
    }
    return false;
  }
  void CoverDisplay(const SDL_Rect& display) {
    SDL_SetWindowFullscreen(window, 0);
    SDL_SetWindowBordered(window, SDL_FALSE);
    SDL_SetWindowPosition(window, display.x, display.y);
    SDL_SetWindowSize(window, display.w, display.h);
    SDL_PumpEvents();
    coveringDisplay = true;
    LogLine("display", "no window manager made the window fullscreen: it covers the display itself");
  }
  void UncoverDisplay() {
    coveringDisplay = false;
    SDL_SetWindowBordered(window, SDL_TRUE);
    if (normal.width > 0 && normal.height > 0) SDL_SetWindowSize(window, normal.width, normal.height);
    SDL_SetWindowPosition(window, normal.hasPosition ? normal.x : static_cast<int>(SDL_WINDOWPOS_CENTERED),
                          normal.hasPosition ? normal.y : static_cast<int>(SDL_WINDOWPOS_CENTERED));
    SDL_PumpEvents();
  }
  void ToggleFullscreen() {
    const bool on = !IsFullscreen();
    if (on) NoteBox();
    if (!on && coveringDisplay) {
      UncoverDisplay();
    } else {
      if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        LogWarning("display", std::string("cannot switch fullscreen: ") + SDL_GetError());
      SDL_Rect display{};
      if (on && SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &display) == 0 &&
          !FillsDisplay(display))
        CoverDisplay(display);
    }
    ReadSize();
    fonts->SetPixelScale(CanvasSpace::ForWindow(static_cast<float>(width), static_cast<float>(height)).scale);
    redraw = true;
  }
  // F11 and Alt+Enter toggle fullscreen; true when the key event was one of those (the game never sees it).
  bool FullscreenKey(const SDL_KeyboardEvent& key) {
    const SDL_Keycode sym = key.keysym.sym;
    const bool enter = sym == SDLK_RETURN || sym == SDLK_KP_ENTER;
    const bool down = key.type == SDL_KEYDOWN;
    if (enter && !down && swallowEnterUp) {
      swallowEnterUp = false;
      return true;
    }
    if (sym != SDLK_F11 && !(enter && down && (key.keysym.mod & KMOD_ALT))) return false;
    if (enter) swallowEnterUp = true;
    if (down && !key.repeat) ToggleFullscreen();
    return true;
  }

  // The drawing size is the renderer's output in pixels: on a high-density screen larger than the window's
  // size in points, so the canvas, and the text on it, are drawn at the screen's full sharpness.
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
      case SDL_APP_TERMINATING:
        out.push_back(Event(T::Quit));
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        background = true;
        fingerDown = false;  // its lift may never come
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        background = false;
        redraw = true;
        break;
      case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || ev.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) {
          // A move to a display of another density changes the drawing size without a new window size.
          ReadSize();
          fonts->SetPixelScale(CanvasSpace::ForWindow(static_cast<float>(width), static_cast<float>(height)).scale);
          NoteBox();
          InputEvent e = Event(T::Resize);
          e.width = width;
          e.height = height;
          out.push_back(e);
          redraw = true;
        } else if (ev.window.event == SDL_WINDOWEVENT_MOVED) {
          NoteBox();
        } else if (ev.window.event == SDL_WINDOWEVENT_MAXIMIZED) {
          LeftNormalBox();
        } else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          fingerDown = false;  // a finger that led when the window lost the focus may lift elsewhere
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
        if (FullscreenKey(ev.key)) break;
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
                                                   const ImageStore& images, const Resources* resources,
                                                   const std::optional<WindowPlacement>& placement,
                                                   const std::function<RendererChoice()>& chooseRenderer) {
  std::unique_ptr<SdlDisplay> d(new SdlDisplay());
  Impl& p = *d->impl_;
  p.images = &images;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_SetHint(SDL_HINT_APP_NAME, title.c_str());
  // The player's own setting of these wins.
  ::setenv("SDL_VIDEO_X11_WMCLASS", kDesktopId, 0);
  ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", kDesktopId, 0);
  const auto noDisplay = [] {
    LogError("display", "no display found (neither DISPLAY nor WAYLAND_DISPLAY is set): start the game in a desktop "
                        "session, or headless with --automate or --screenshot FILE");
    return nullptr;
  };
  if (!ChooseVideoDriver()) return noDisplay();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    LogError("display", std::string("cannot start video: ") + SDL_GetError());
    return nullptr;
  }
  p.videoStarted = true;
  if (!ShowsOnScreen(SDL_GetCurrentVideoDriver())) return noDisplay();
  // SDL holds the screen saver off from the start; the game does only while a level runs.
  SDL_EnableScreenSaver();

  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (placement) {
    std::vector<Rect> displays;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
      SDL_Rect b{};
      if (SDL_GetDisplayBounds(i, &b) == 0)
        displays.push_back({static_cast<float>(b.x), static_cast<float>(b.y), static_cast<float>(b.w),
                            static_cast<float>(b.h)});
    }
    WindowPlacement kept = *placement;
    // Where a display still shows it, all of it: a box that ran off an edge (or was left at a fullscreen size
    // that no window manager kept) opens whole on that display.
    kept.KeepOnDisplay(displays);
    width = kept.width;
    height = kept.height;
    if (kept.OnDisplay(displays)) {
      x = kept.x;
      y = kept.y;
    }
  }
  width = std::clamp(width, WindowPlacement::kMinWidth, WindowPlacement::kMaxSide);
  height = std::clamp(height, WindowPlacement::kMinHeight, WindowPlacement::kMaxSide);
  p.window = SDL_CreateWindow(title.c_str(), x, y, width, height, flags);
  if (!p.window) {
    LogError("display", std::string("cannot open a window: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetWindowMinimumSize(p.window, WindowPlacement::kMinWidth, WindowPlacement::kMinHeight);
  // What the window was asked to be is its normal box until the window system says otherwise.
  p.normal.width = width;
  p.normal.height = height;
  p.normal.hasPosition = x != SDL_WINDOWPOS_CENTERED;
  if (p.normal.hasPosition) {
    p.normal.x = x;
    p.normal.y = y;
  }
  if (resources) {
    if (const auto icon = resources->FindFile("Icons/tilewise_64", ".png")) {
      if (SDL_Surface* surface = IMG_Load(icon->string().c_str())) {
        SDL_SetWindowIcon(p.window, surface);
        SDL_FreeSurface(surface);
      }
    }
  }
  const RendererChoice renderer = chooseRenderer ? chooseRenderer() : RendererChoice{};
  if (!renderer.driver.empty()) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, renderer.driver.c_str());
    // The software renderer's picture goes to the window as it is, not through an OpenGL texture (an
    // environment setting of its own still wins).
    if (renderer.driver == "software") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  p.renderer = SDL_CreateRenderer(p.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!p.renderer && !renderer.driver.empty()) {
    LogWarning("display", "cannot make the " + renderer.driver + " renderer: " + SDL_GetError());
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    p.renderer = SDL_CreateRenderer(p.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  }
  if (!p.renderer) p.renderer = SDL_CreateRenderer(p.window, -1, SDL_RENDERER_SOFTWARE);
  if (!p.renderer) {
    LogError("display", std::string("cannot draw into the window: ") + SDL_GetError());
    return nullptr;
  }
  if (x != SDL_WINDOWPOS_CENTERED) {
    // Some window managers put the frame, not the window, where a new window was asked to open (and making
    // the renderer may make the window anew), so it lands off by the frame's edges and would creep further
    // each run. Once the window is up and its frame known, a move puts the window itself back.
    SDL_PumpEvents();
    int gotX = x, gotY = y;
    SDL_GetWindowPosition(p.window, &gotX, &gotY);
    if (gotX != x || gotY != y) SDL_SetWindowPosition(p.window, x, y);
  }
  p.NoteBox();
  // Maximised only now, so that the window system knows the normal box to restore it to.
  if (placement && placement->maximized) SDL_MaximizeWindow(p.window);
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(p.renderer, &info);
  // The software renderer never waits for the screen, whatever it reports.
  const bool software = std::strcmp(info.name, "software") == 0;
  p.vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && !software;
  LogLine("display", std::string("renderer ") + info.name + (renderer.why.empty() ? "" : " (" + renderer.why + ")"));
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
    LogError("display", std::string("cannot make an offscreen picture: ") + SDL_GetError());
    return nullptr;
  }
  p.fonts->SetPixelScale(d->Space().scale);
  return d;
}

bool SdlDisplay::Windowed() const { return impl_->window != nullptr; }
bool SdlDisplay::VSync() const { return impl_->vsync; }
bool SdlDisplay::Shown() const {
  if (!impl_->window) return true;
  if (impl_->background) return false;
  return (SDL_GetWindowFlags(impl_->window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == 0;
}
int SdlDisplay::Width() const { return impl_->width; }
int SdlDisplay::Height() const { return impl_->height; }
SdlFonts& SdlDisplay::Fonts() { return *impl_->fonts; }

WindowPlacement SdlDisplay::Placement() const {
  const Impl& p = *impl_;
  WindowPlacement out;
  if (!p.window) {
    out.width = p.width;
    out.height = p.height;
    return out;
  }
  out = p.normal;
  if (out.width <= 0 || out.height <= 0) SDL_GetWindowSize(p.window, &out.width, &out.height);
  out.maximized = (SDL_GetWindowFlags(p.window) & SDL_WINDOW_MAXIMIZED) != 0;
  return out;
}

bool SdlDisplay::Fullscreen() const { return impl_->IsFullscreen(); }

void SdlDisplay::SetFullscreen(bool on) {
  if (impl_->window && on != Fullscreen()) impl_->ToggleFullscreen();
}

void SdlDisplay::KeepScreenAwake(bool on) {
  Impl& p = *impl_;
  if (!p.window || on == p.screenAwake) return;
  p.screenAwake = on;
  if (on) SDL_DisableScreenSaver();
  else SDL_EnableScreenSaver();
}

bool SdlDisplay::ScreenAwake() const { return impl_->screenAwake; }

bool SdlDisplay::SetClipboardText(const std::string& text) {
  if (!impl_->window) return false;  // headless: there is no desktop clipboard to reach
  if (SDL_SetClipboardText(text.c_str()) == 0) return true;
  LogError("Display", std::string("the clipboard refused the text: ") + SDL_GetError());
  return false;
}

void SdlDisplay::Resize(int width, int height) {
  Impl& p = *impl_;
  if (width <= 0 || height <= 0) return;
  if (p.window) {
    SDL_SetWindowSize(p.window, width, height);
    p.ReadSize();
  } else if (!p.MakeHeadlessTarget(width, height)) {
    LogError("display", std::string("cannot resize the offscreen picture: ") + SDL_GetError());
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

namespace {

// An SDL stream that appends everything written to a byte buffer: the PNG is encoded in memory first, so
// every write error of the file itself is seen by the code below.
SDL_RWops* BufferStream(std::vector<unsigned char>& bytes) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &bytes;
  rw->size = [](SDL_RWops* s) -> Sint64 {
    return static_cast<Sint64>(static_cast<std::vector<unsigned char>*>(s->hidden.unknown.data1)->size());
  };
  rw->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* s, const void* data, size_t size, size_t n) -> size_t {
    auto* out = static_cast<std::vector<unsigned char>*>(s->hidden.unknown.data1);
    const auto* p = static_cast<const unsigned char*>(data);
    out->insert(out->end(), p, p + size * n);
    return n;
  };
  rw->close = [](SDL_RWops* s) -> int {
    SDL_FreeRW(s);
    return 0;
  };
  return rw;
}

// Writes the bytes to a temporary file beside path, flushes it and renames it over path: the target is never
// left half written, and a full disk or an unwritable place is an error. errno tells why on failure.
bool WriteFileAtomically(const std::string& path, const std::vector<unsigned char>& bytes) {
  const std::string temp = path + ".tmp-" + std::to_string(::getpid());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  int err = 0;
  for (size_t done = 0; done < bytes.size() && err == 0;) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno != EINTR) err = errno;
    if (n > 0) done += static_cast<size_t>(n);
  }
  if (err == 0 && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err == 0 && ::rename(temp.c_str(), path.c_str()) != 0) err = errno;
  if (err != 0) {
    ::unlink(temp.c_str());
    errno = err;
    return false;
  }
  return true;
}

}  // namespace

bool SdlDisplay::SavePng(const std::string& path) {
  Impl& p = *impl_;
  if (path.empty() || path.find('\0') != std::string::npos) {
    LogError("display", "cannot write screenshot: the path is empty or holds a NUL byte");
    return false;
  }
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, p.width, p.height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!shot) return false;
  std::vector<unsigned char> png;
  SDL_RWops* stream = BufferStream(png);
  bool ok = stream && SDL_RenderReadPixels(p.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0 &&
            IMG_SavePNG_RW(shot, stream, 0) == 0 && !png.empty();
  if (stream) SDL_RWclose(stream);
  SDL_FreeSurface(shot);
  if (!ok) {
    LogError("display", "cannot encode screenshot " + path + ": " + SDL_GetError());
    return false;
  }
  if (!WriteFileAtomically(path, png)) {
    LogError("display", "cannot write screenshot " + path + ": " + std::strerror(errno));
    return false;
  }
  return true;
}

void SdlDisplay::ReloadImages(std::string_view folder) {
  if (impl_->painter) impl_->painter->Reload(folder);
  impl_->redraw = true;
}

SdlPainter::Stats SdlDisplay::PainterStats() const {
  return impl_->painter ? impl_->painter->GetStats() : SdlPainter::Stats{};
}

std::vector<uint32_t> SdlDisplay::Pixels() {
  std::vector<uint32_t> out(static_cast<size_t>(Width()) * static_cast<size_t>(Height()));
  if (!out.empty() &&
      SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA8888, out.data(), Width() * 4) != 0)
    out.clear();
  return out;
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
