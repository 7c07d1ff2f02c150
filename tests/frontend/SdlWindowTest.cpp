// The desktop window on SDL's dummy video driver, driven by SDL's own events as a window system would send
// them: the first finger on a touch screen works as the mouse, F11 and Alt+Enter switch fullscreen without
// reaching the game, the window remembers its normal box and opens where a display shows it, a phone app in
// the background draws nothing, and the screen saver is held off only when asked.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/ImageStore.h"
#include "platform/Resources.h"
#include "platform/sdl/SdlDisplay.h"
#include "platform/sdl/SdlFonts.h"

namespace tw::test {
namespace {

using T = InputEvent::Type;

int KeyEvents(const std::vector<InputEvent>& events) {
  int n = 0;
  for (const InputEvent& e : events) n += e.type == T::KeyDown || e.type == T::KeyUp;
  return n;
}

class SdlWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Never a real window on a developer's desktop.
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  }
  void Open(const std::optional<WindowPlacement>& placement = std::nullopt) {
    display = SdlDisplay::OpenWindow("Tilewise test", 540, 960, images, &resources, placement);
    ASSERT_NE(display, nullptr);
    window = SDL_GetWindowFromID(1);
    for (Uint32 id = 2; !window && id < 64; ++id) window = SDL_GetWindowFromID(id);
    ASSERT_NE(window, nullptr);
    Poll();  // what opening the window sent
  }
  std::vector<InputEvent> Poll() {
    std::vector<InputEvent> out;
    display->PollEvents(out, 0);
    return out;
  }
  void Push(SDL_Event ev) {
    if (ev.type == SDL_WINDOWEVENT) ev.window.windowID = SDL_GetWindowID(window);
    ASSERT_EQ(SDL_PushEvent(&ev), 1) << SDL_GetError();
  }
  void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event ev{};
    ev.type = type;
    ev.tfinger.touchId = 1;
    ev.tfinger.fingerId = id;
    ev.tfinger.x = x;
    ev.tfinger.y = y;
    Push(ev);
  }
  void Key(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    SDL_Event ev{};
    ev.type = type;
    ev.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    ev.key.keysym.sym = sym;
    ev.key.keysym.mod = mod;
    Push(ev);
  }
  void Press(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    Key(SDL_KEYDOWN, sym, mod);
    Key(SDL_KEYUP, sym, mod);
  }
  void WindowEvent(Uint8 what) {
    SDL_Event ev{};
    ev.type = SDL_WINDOWEVENT;
    ev.window.event = what;
    Push(ev);
  }
  void App(Uint32 type) {
    SDL_Event ev{};
    ev.type = type;
    Push(ev);
  }

  Resources resources{TILEWISE_ASSETS_DIR};
  ImageStore images{resources};
  std::unique_ptr<SdlDisplay> display;
  SDL_Window* window = nullptr;
};

TEST_F(SdlWindow, TheFirstFingerActsAsTheMouseAndOthersAreIgnored) {
  Open();
  const float w = static_cast<float>(display->Width()), h = static_cast<float>(display->Height());
  const CanvasSpace space = display->Space();
  Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
  Finger(SDL_FINGERDOWN, 8, 0.1f, 0.9f);  // a second finger, e.g. a palm: ignored throughout
  Finger(SDL_FINGERMOTION, 8, 0.2f, 0.9f);
  Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f);
  Finger(SDL_FINGERUP, 8, 0.2f, 0.9f);
  Finger(SDL_FINGERUP, 7, 0.5f, 0.5f);
  const auto events = Poll();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].type, T::PointerDown);
  EXPECT_EQ(events[1].type, T::PointerMove);
  EXPECT_EQ(events[2].type, T::PointerUp);
  // Finger positions are fractions of the window; the game gets window pixels and canvas units.
  EXPECT_FLOAT_EQ(events[0].screen.x, 0.5f * w);
  EXPECT_FLOAT_EQ(events[0].screen.y, 0.25f * h);
  EXPECT_FLOAT_EQ(events[0].position.x, space.ToCanvas({0.5f * w, 0.25f * h}).x);
  EXPECT_FLOAT_EQ(events[2].position.y, space.ToCanvas({0.5f * w, 0.5f * h}).y);

  // Once the first has lifted, the next finger leads.
  Finger(SDL_FINGERDOWN, 9, 0.3f, 0.3f);
  Finger(SDL_FINGERUP, 9, 0.3f, 0.3f);
  const auto tap = Poll();
  ASSERT_EQ(tap.size(), 2u);
  EXPECT_EQ(tap[0].type, T::PointerDown);
  EXPECT_EQ(tap[1].type, T::PointerUp);
}

TEST_F(SdlWindow, AFingerWhoseLiftWasLostGivesWayToTheNext) {
  Open();
  Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
  WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);  // the lift happens where the window does not see it
  Finger(SDL_FINGERDOWN, 2, 0.4f, 0.4f);
  Finger(SDL_FINGERUP, 2, 0.4f, 0.4f);
  const auto events = Poll();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[1].type, T::PointerDown);
  EXPECT_EQ(events[2].type, T::PointerUp);
}

TEST_F(SdlWindow, TouchCopiesOfMouseEventsAreSkipped) {
  Open();
  SDL_Event ev{};
  ev.type = SDL_MOUSEBUTTONDOWN;
  ev.button.which = SDL_TOUCH_MOUSEID;
  ev.button.button = SDL_BUTTON_LEFT;
  Push(ev);
  ev.button.which = 0;  // a real mouse
  Push(ev);
  const auto events = Poll();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].type, T::PointerDown);
}

TEST_F(SdlWindow, F11AndAltEnterSwitchFullscreenWithoutReachingTheGame) {
  Open();
  ASSERT_FALSE(display->Fullscreen());
  Press(SDLK_F11);
  EXPECT_EQ(KeyEvents(Poll()), 0) << "F11 is the window's";
  EXPECT_TRUE(display->Fullscreen());
  EXPECT_TRUE(display->TakeRedrawRequest());

  Press(SDLK_RETURN, KMOD_LALT);
  EXPECT_EQ(KeyEvents(Poll()), 0) << "Alt+Enter is the window's";
  EXPECT_FALSE(display->Fullscreen());
  // Alt let go before Enter: the Enter's release is still the window's.
  Key(SDL_KEYDOWN, SDLK_KP_ENTER, KMOD_RALT);
  Key(SDL_KEYUP, SDLK_KP_ENTER);
  EXPECT_EQ(KeyEvents(Poll()), 0) << "no half of an Alt+Enter reaches the game";
  EXPECT_TRUE(display->Fullscreen());

  // A held F11 repeats: it switches once.
  SDL_Event repeat{};
  repeat.type = SDL_KEYDOWN;
  repeat.key.keysym.sym = SDLK_F11;
  repeat.key.repeat = 1;
  Push(repeat);
  Poll();
  EXPECT_TRUE(display->Fullscreen());

  // Enter alone is the game's: it presses the focused button.
  Poll();
  Press(SDLK_RETURN);
  const auto events = Poll();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].type, T::KeyDown);
  EXPECT_EQ(events[0].key, tw::Key::Enter);
  EXPECT_EQ(events[1].type, T::KeyUp);

  display->SetFullscreen(false);
  EXPECT_FALSE(display->Fullscreen());
}

TEST_F(SdlWindow, RemembersItsNormalBoxAndNotItsFullscreenOne) {
  Open();
  SDL_SetWindowPosition(window, 30, 40);
  SDL_SetWindowSize(window, 600, 700);
  const auto events = Poll();
  bool resized = false;
  for (const InputEvent& e : events) resized |= e.type == T::Resize && e.width == display->Width();
  EXPECT_TRUE(resized);
  // The text is measured at the new drawing size from the first frame on.
  EXPECT_FLOAT_EQ(display->Fonts().PixelScale(), display->Space().scale);

  WindowPlacement p = display->Placement();
  EXPECT_TRUE(p.hasPosition);
  EXPECT_EQ(p.x, 30);
  EXPECT_EQ(p.y, 40);
  EXPECT_EQ(p.width, 600);
  EXPECT_EQ(p.height, 700);
  EXPECT_FALSE(p.maximized);

  display->SetFullscreen(true);
  Poll();
  p = display->Placement();
  EXPECT_EQ(p.width, 600) << "fullscreen is not the size to come back to";
  EXPECT_EQ(p.height, 700);
}

TEST_F(SdlWindow, OpensWhereTheLastRunLeftItWhenADisplayShowsThatPlace) {
  SDL_Rect bounds{};
  {
    Open();
    ASSERT_EQ(SDL_GetDisplayBounds(0, &bounds), 0);
    display.reset();
  }
  WindowPlacement last;
  last.hasPosition = true;
  last.x = bounds.x + 20;
  last.y = bounds.y + 30;
  last.width = 400;
  last.height = 500;
  Open(last);
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(window, &x, &y);
  SDL_GetWindowSize(window, &w, &h);
  EXPECT_EQ(x, last.x);
  EXPECT_EQ(y, last.y);
  EXPECT_EQ(w, 400);
  EXPECT_EQ(h, 500);
  display.reset();

  // The screen it was on is gone: the size comes back, the window is placed afresh.
  last.x = bounds.x + bounds.w + 500;
  Open(last);
  SDL_GetWindowPosition(window, &x, &y);
  SDL_GetWindowSize(window, &w, &h);
  EXPECT_NE(x, last.x);
  EXPECT_EQ(w, 400);
  EXPECT_EQ(h, 500);
}

TEST_F(SdlWindow, InTheBackgroundNothingIsShown) {
  Open();
  EXPECT_TRUE(display->Shown());
  App(SDL_APP_WILLENTERBACKGROUND);
  Poll();
  EXPECT_FALSE(display->Shown());
  display->TakeRedrawRequest();
  App(SDL_APP_DIDENTERFOREGROUND);
  Poll();
  EXPECT_TRUE(display->Shown());
  EXPECT_TRUE(display->TakeRedrawRequest()) << "the picture comes back at once";

  App(SDL_APP_TERMINATING);
  const auto events = Poll();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].type, T::Quit) << "a phone ending the app is a quit: everything is saved";
}

TEST_F(SdlWindow, TheScreenSaverIsHeldOffOnlyWhenAsked) {
  Open();
  EXPECT_TRUE(SDL_IsScreenSaverEnabled()) << "SDL's own default holds it off; the window does not";
  display->KeepScreenAwake(true);
  EXPECT_FALSE(SDL_IsScreenSaverEnabled());
  EXPECT_TRUE(display->ScreenAwake());
  display->KeepScreenAwake(false);
  EXPECT_TRUE(SDL_IsScreenSaverEnabled());
  EXPECT_FALSE(display->ScreenAwake());
}

TEST(HeadlessDisplay, HasNoWindowToPlaceOrMakeFullscreen) {
  Resources resources{TILEWISE_ASSETS_DIR};
  ImageStore images{resources};
  auto display = SdlDisplay::OpenHeadless(360, 720, images, &resources);
  ASSERT_NE(display, nullptr);
  display->SetFullscreen(true);
  EXPECT_FALSE(display->Fullscreen());
  display->KeepScreenAwake(true);
  EXPECT_FALSE(display->ScreenAwake());
  const WindowPlacement p = display->Placement();
  EXPECT_FALSE(p.hasPosition);
  EXPECT_EQ(p.width, 360);
  EXPECT_EQ(p.height, 720);
}

}  // namespace
}  // namespace tw::test
