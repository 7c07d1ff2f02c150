// The browser build's entry: the game in the page's canvas, one frame per animation frame of the browser
// (the browser calls us; a blocking loop would freeze the page). The page (page.js) mounts the saved data
// folder before main runs and passes its place as --data-dir.
#include <emscripten.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Automation.h"
#include "app/GameApp.h"
#include "app/Options.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/sdl/SdlDisplay.h"
#include "platform/web/BrowserPage.h"

namespace tw {

class WebLoop {
 public:
  explicit WebLoop(Options options) : app_(std::move(options)) {}

  // --automate in the page means: answer the test hook, in the real window with the real clock.
  bool Start() {
    if (!app_.Start(false)) return false;
    last_ = emscripten_get_now();
    return true;
  }

  void Tick() {
    const double start = emscripten_get_now();
    std::vector<InputEvent> events;
    app_.display_->PollEvents(events, 0);
    app_.SetWindowHidden(pageHidden_ || !app_.display_->Shown());
    const float dt = std::clamp(static_cast<float>((start - last_) / 1000), 0.0f, 0.1f);
    last_ = start;
    app_.Frame(dt, events);
    app_.Collect();
    app_.display_->Render(app_.drawList_, *app_.camera_, GameApp::kClearColour);
    app_.display_->Present();
    PageFrameEnded(emscripten_get_now() - start);
  }

  // The page went to the background or came back. No animation frames come while it is hidden, so the
  // game hears of it now, runs one frame to act on it (the pause, the saved game) and the data is saved.
  void SetPageHidden(bool hidden) {
    pageHidden_ = hidden;
    app_.SetWindowHidden(hidden);
    app_.Frame(0, {});
    app_.prefs_->Save();
    PageFrameEnded(0);
    if (hidden) SavePageData();
    last_ = emscripten_get_now();
  }

  // One automation request line, answered as the protocol writes it; an error answer without automation.
  std::string Automate(const std::string& line) {
    if (!app_.automation_) return R"({"ok":false,"error":"the page was opened without ?automation"})";
    const std::string answer = Automation::Serialize(app_.automation_->Handle(line));
    PageFrameEnded(0);
    return answer;
  }

 private:
  GameApp app_;
  double last_ = 0;
  bool pageHidden_ = false;
};

namespace {
// Lives as long as the page: the browser keeps calling it after main has returned.
WebLoop* loop = nullptr;
}  // namespace

}  // namespace tw

extern "C" {

EMSCRIPTEN_KEEPALIVE void tilewise_page_hidden(int hidden) {
  if (tw::loop) tw::loop->SetPageHidden(hidden != 0);
}

EMSCRIPTEN_KEEPALIVE const char* tilewise_automate(const char* line) {
  static std::string answer;
  answer = tw::loop ? tw::loop->Automate(line ? line : "") : R"({"ok":false,"error":"not started"})";
  return answer.c_str();
}

}  // extern "C"

int main(int argc, char** argv) {
  tw::Options options = tw::ParseOptions(argc, argv);
  for (const auto& e : options.errors) tw::LogLine("web", e);
  // The window is the canvas, as big as the page makes it.
  const tw::PageSize page = tw::CanvasPageSize();
  if (page.width > 0 && page.height > 0) {
    options.width = page.width;
    options.height = page.height;
  }
  options.sizeGiven = true;
  tw::loop = new tw::WebLoop(std::move(options));
  if (!tw::loop->Start()) {
    tw::LogLine("web", "the game could not start");
    return 1;
  }
  emscripten_set_main_loop([] { tw::loop->Tick(); }, 0, 1);
  return 0;
}
