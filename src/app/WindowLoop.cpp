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
#include "platform/Camera.h"
#include "platform/Preferences.h"
#include "platform/World.h"
#include "platform/sdl/SdlDisplay.h"

namespace tw {
namespace {

// Set by SIGINT / SIGTERM: the window loop ends as if the window were closed, so everything is saved.
std::atomic<bool> quitSignalled{false};
void OnQuitSignal(int) { quitSignalled = true; }

bool SameQuad(const CanvasQuad& a, const CanvasQuad& b) {
  return a.image == b.image && a.rect.x == b.rect.x && a.rect.y == b.rect.y && a.rect.w == b.rect.w &&
         a.rect.h == b.rect.h && a.rotationDeg == b.rotationDeg && a.tint == b.tint && a.order == b.order &&
         a.clip.x == b.clip.x && a.clip.y == b.clip.y && a.clip.w == b.clip.w && a.clip.h == b.clip.h &&
         a.nineSlice == b.nineSlice && a.nineSliceBorder == b.nineSliceBorder && a.nineSliceScale == b.nineSliceScale;
}

bool SameText(const CanvasText& a, const CanvasText& b) {
  return a.text == b.text && a.font == b.font && a.size == b.size && a.box.x == b.box.x && a.box.y == b.box.y &&
         a.box.w == b.box.w && a.box.h == b.box.h && a.align == b.align && a.color == b.color &&
         a.order == b.order && a.clip.x == b.clip.x && a.clip.y == b.clip.y && a.clip.w == b.clip.w &&
         a.clip.h == b.clip.h && a.bold == b.bold;
}

bool SameWorld(const WorldQuad& a, const WorldQuad& b) {
  return a.image == b.image && a.centre == b.centre && a.size == b.size && a.rotationDeg == b.rotationDeg &&
         a.tint == b.tint && a.order == b.order;
}

// True when two frames would look the same (then the window need not be drawn again).
bool SameDrawing(const DrawList& a, const DrawList& b) {
  return std::equal(a.world.begin(), a.world.end(), b.world.begin(), b.world.end(), SameWorld) &&
         std::equal(a.canvas.begin(), a.canvas.end(), b.canvas.begin(), b.canvas.end(), SameQuad) &&
         std::equal(a.texts.begin(), a.texts.end(), b.texts.begin(), b.texts.end(), SameText);
}

int WaitMilliseconds(double seconds) { return static_cast<int>(std::ceil(std::max(0.0, seconds) * 1000)); }

}  // namespace

int GameApp::RunWindow() {
  if (!Start(false)) return 1;
  std::signal(SIGINT, OnQuitSignal);
  std::signal(SIGTERM, OnQuitSignal);
  using clock = std::chrono::steady_clock;
  auto last = clock::now();
  DrawList shown;     // the picture on screen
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
    // Real time, but a stall (a dragged window, a suspended machine) counts as a short step only.
    const float longest = static_cast<float>(rest) + 0.1f;
    const float dt = std::clamp(std::chrono::duration<float>(frameStart - last).count(), 0.0f, longest);
    last = frameStart;
    Frame(dt, events);
    Collect();
    FrameFacts facts;
    facts.shown = display_->Shown();
    facts.vsync = display_->VSync();
    const bool redraw = display_->TakeRedrawRequest();
    if (facts.shown && (redraw || !SameDrawing(drawList_, shown))) {
      display_->Render(drawList_, *camera_, kClearColour);
      display_->Present();
      std::swap(shown, drawList_);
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
