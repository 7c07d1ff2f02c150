// The desktop window's frame loop: real time, input from the window, a picture drawn only when it changed,
// and rests in between as long as nothing is due (see FramePacer).
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <thread>

#include "app/FramePacer.h"
#include "app/GameApp.h"
#include "platform/Preferences.h"
#include "platform/World.h"
#include "platform/sdl/SdlDisplay.h"

namespace tw {
namespace {

// Set by SIGINT / SIGTERM: the window loop ends as if the window were closed, so everything is saved.
std::atomic<bool> quitSignalled{false};
void OnQuitSignal(int) { quitSignalled = true; }

int WaitMilliseconds(double seconds) { return static_cast<int>(std::ceil(std::max(0.0, seconds) * 1000)); }

}  // namespace

int GameApp::RunWindow() {
  if (!Start(false)) return 1;
  std::signal(SIGINT, OnQuitSignal);
  std::signal(SIGTERM, OnQuitSignal);
  using clock = std::chrono::steady_clock;
  auto last = clock::now();
  DrawList shown;     // the picture on screen
  ShownView shownView(*camera_);
  double rest = 0;    // planned wait before this frame
  bool running = true;
  while (running) {
    std::vector<InputEvent> events;
    display_->PollEvents(events, WaitMilliseconds(rest));
    const auto frameStart = clock::now();
    for (const InputEvent& e : events)
      if (e.type == InputEvent::Type::Quit) running = false;
    if (quitSignalled) running = false;
    SetWindowHidden(!display_->Shown());
    // Real time, so that a frame of heavy work (a level being built) does not hold the game's clock back;
    // but a stall (a suspended machine) counts as a short step only.
    const float longest = static_cast<float>(rest) + 0.25f;
    const float dt = std::clamp(std::chrono::duration<float>(frameStart - last).count(), 0.0f, longest);
    last = frameStart;
    Frame(dt, events);
    Collect();
    FrameFacts facts;
    facts.shown = display_->Shown();
    facts.vsync = display_->VSync();
    const bool redraw = display_->TakeRedrawRequest();
    const ShownView view(*camera_);
    if (facts.shown && (redraw || drawList_ != shown || !(view == shownView))) {
      display_->Render(drawList_, *camera_, kClearColour);
      display_->Present();
      std::swap(shown, drawList_);
      shownView = view;
      facts.drew = true;
    }
    facts.changeDue = world_->SecondsToNextChange();
    facts.frameSeconds = std::chrono::duration<double>(clock::now() - frameStart).count();
    rest = SecondsToRest(facts);
    if (facts.drew && rest > 0) {
      // The pace of drawn frames is kept without waking for input, which waits for the next frame.
      std::this_thread::sleep_for(std::chrono::duration<double>(rest));
      rest = 0;
    }
  }
  display_->Placement().Save(*prefs_);
  return 0;
}

}  // namespace tw
