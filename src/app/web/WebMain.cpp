// The browser build's entry: the game in the page's canvas. The page (page.js) runs the frames: it calls
// tilewise_frame on an animation frame, which answers how long the game may rest; the page then waits that
// long, or less when input comes, so a still picture costs no frames (a blocking loop would freeze the page).
// As the window's loop, a frame draws only when its picture changed. The page also mounts the saved data
// folder before main runs, passes its place as --data-dir, and hands over the phone's back gesture, the
// text typed on its keyboard and the pictures it fetched when the game first needed them.
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Automation.h"
#include "app/FramePacer.h"
#include "app/GameApp.h"
#include "app/Options.h"
#include "platform/AudioOutput.h"
#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/World.h"
#include "platform/sdl/SdlDisplay.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextInput.h"
#include "platform/web/BrowserPage.h"
#include "platform/web/WebAudioOutput.h"
#include "shell/GameShell.h"

namespace tw {

class WebLoop {
 public:
  explicit WebLoop(Options options) : app_(std::move(options)) { app_.openAudio_ = &WebAudioOutput::Open; }

  // --automate in the page means: answer the test hook, in the real window with the real clock.
  bool Start() {
    if (!app_.Start(false)) return false;
    last_ = emscripten_get_now();
    return true;
  }

  // One frame; returns the seconds the game may rest before the next (0: the next animation frame).
  double Tick() {
    const double start = emscripten_get_now();
    std::vector<InputEvent> events;
    app_.display_->PollEvents(events, 0);
    events.insert(events.end(), typed_.begin(), typed_.end());
    typed_.clear();
    app_.SetWindowHidden(pageHidden_ || !app_.display_->Shown());
    // Real time, but a long stall (a phone that slept) counts as a short step only.
    const float longest = static_cast<float>(rest_) + 0.25f;
    const float dt = std::clamp(static_cast<float>((start - last_) / 1000), 0.0f, longest);
    last_ = start;
    app_.Frame(dt, events);
    app_.Collect();
    FrameFacts facts;
    facts.shown = !pageHidden_ && app_.display_->Shown();
    facts.vsync = true;  // the browser presents at the screen's pace
    const bool redraw = app_.display_->TakeRedrawRequest();
    const ShownView view(*app_.camera_);
    if (facts.shown && (redraw || app_.drawList_ != shown_ || !(view == shownView_))) {
      app_.display_->Render(app_.drawList_, *app_.camera_, GameApp::kClearColour);
      app_.display_->Present();
      std::swap(shown_, app_.drawList_);
      shownView_ = view;
      facts.drew = true;
    }
    facts.changeDue = app_.world_->SecondsToNextChange();
    facts.frameSeconds = (emscripten_get_now() - start) / 1000;
    rest_ = SecondsToRest(facts);
    TellTextField();
    PageFrameEnded(emscripten_get_now() - start, facts.drew);
    return rest_;
  }

  // The page went to the background or came back. No frames run while it is hidden, so the game hears of it
  // now, runs one frame to act on it (the pause, the saved game) and the data is saved.
  void SetPageHidden(bool hidden) {
    pageHidden_ = hidden;
    app_.SetWindowHidden(hidden);
    app_.Frame(0, {});
    app_.prefs_->Flush();
    PageFrameEnded(0, false);
    if (hidden) SavePageData();
    last_ = emscripten_get_now();
  }

  // The phone's back gesture, as Esc: leaves the text field being typed into, else closes the open panel or
  // goes back a page. False when there is nothing to go back from (the menu), so the page leaves the game.
  bool Back() {
    if (TextInput* field = FocusedField()) {
      field->Unfocus();
      return true;
    }
    auto* shell = app_.world_->Root().FindAs<GameShell>("GameShell");
    return shell && shell->Back();
  }

  // Typing on the phone's keyboard, as the page's text field saw it: so many letters taken off the end, then
  // the text added (a predictive word replaced, an accent composed). Reaches the field as keys would.
  void Typed(int removed, const std::string& added) {
    for (int i = 0; i < removed; ++i) {
      InputEvent e{};
      e.type = InputEvent::Type::KeyDown;
      e.key = Key::Backspace;
      typed_.push_back(e);
    }
    if (!added.empty()) {
      InputEvent e{};
      e.type = InputEvent::Type::Text;
      e.text = added;
      typed_.push_back(e);
    }
  }

  // The page wrote the files of a folder anew (pictures fetched when first needed): they are read again.
  void FilesArrived(const std::string& folder) { app_.display_->ReloadImages(folder); }

  // The page's text field lost the focus (the keyboard was closed): the game's field lets go too.
  void FieldLeft() {
    if (TextInput* field = FocusedField()) field->Unfocus();
  }

  // The keyboard's Enter (or its "done").
  void Submitted() {
    InputEvent e{};
    e.type = InputEvent::Type::KeyDown;
    e.key = Key::Enter;
    typed_.push_back(e);
  }

  // One automation request line, answered as the protocol writes it; an error answer without automation.
  std::string Automate(const std::string& line) {
    if (!app_.automation_) return R"({"ok":false,"error":"the page was opened without ?automation"})";
    const std::string answer = Automation::Serialize(app_.automation_->Handle(line));
    PageFrameEnded(0, false);
    return answer;
  }

 private:
  TextInput* FocusedField() const {
    for (const auto& child : app_.world_->Root().Children())
      if (const auto* canvas = dynamic_cast<const Canvas*>(child.get()))
        if (TextInput* field = canvas->Focused()) return field;
    return nullptr;
  }

  // Tells the page which text field has the focus (so its own field takes the keyboard), where it is in the
  // canvas's pixels (so it stays above the keyboard) and its text; only when any of that changed.
  void TellTextField() {
    PageTextField now;
    if (TextInput* field = FocusedField()) {
      const Canvas* canvas = field->GetCanvas();
      const Rect r = canvas->PlacementOf(*field).rect;
      const float scale = canvas->Space().scale;
      now.focused = true;
      now.text = field->text;
      now.x = std::lround(r.x * scale);
      now.y = std::lround(r.y * scale);
      now.width = std::lround(r.w * scale);
      now.height = std::lround(r.h * scale);
    }
    if (now == field_) return;
    field_ = now;
    ShowPageTextField(field_);
  }

  GameApp app_;
  double last_ = 0;
  double rest_ = 0;
  bool pageHidden_ = false;
  DrawList shown_;  // the picture on screen
  ShownView shownView_;
  std::vector<InputEvent> typed_;  // from the page's text field, for the next frame
  PageTextField field_;
};

namespace {
// Lives as long as the page: the page keeps calling it after main has returned.
WebLoop* loop = nullptr;
}  // namespace

}  // namespace tw

extern "C" {

EMSCRIPTEN_KEEPALIVE double tilewise_frame() { return tw::loop ? tw::loop->Tick() : tw::kLongestRest; }

EMSCRIPTEN_KEEPALIVE void tilewise_page_hidden(int hidden) {
  if (tw::loop) tw::loop->SetPageHidden(hidden != 0);
}

EMSCRIPTEN_KEEPALIVE int tilewise_back() { return tw::loop && tw::loop->Back() ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE void tilewise_typed(int removed, const char* added) {
  if (tw::loop) tw::loop->Typed(std::max(0, removed), added ? added : "");
}

EMSCRIPTEN_KEEPALIVE void tilewise_files_arrived(const char* folder) {
  if (tw::loop && folder) tw::loop->FilesArrived(folder);
}

EMSCRIPTEN_KEEPALIVE void tilewise_field_left() {
  if (tw::loop) tw::loop->FieldLeft();
}

EMSCRIPTEN_KEEPALIVE void tilewise_submitted() {
  if (tw::loop) tw::loop->Submitted();
}

EMSCRIPTEN_KEEPALIVE const char* tilewise_automate(const char* line) {
  static std::string answer;
  answer = tw::loop ? tw::loop->Automate(line ? line : "") : R"({"ok":false,"error":"not started"})";
  return answer.c_str();
}

}  // extern "C"

int main(int argc, char** argv) {
  tw::SetLogWriter(tw::WriteLogToPageConsole);
  tw::Options options = tw::ParseOptions(argc, argv);
  for (const auto& e : options.errors) tw::LogWarning("web", e);
  // The window is the canvas, as big as the page makes it.
  const tw::PageSize page = tw::CanvasPageSize();
  if (page.width > 0 && page.height > 0) {
    options.width = page.width;
    options.height = page.height;
  }
  options.sizeGiven = true;
  tw::loop = new tw::WebLoop(std::move(options));
  if (!tw::loop->Start()) {
    tw::LogError("web", "the game could not start");
    return 1;
  }
  // The runtime stays after main returns; the page runs the frames from now on.
  tw::StartPageFrames();
  return 0;
}
