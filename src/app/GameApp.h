#pragma once
// The running game: the platform services, one world with its widget canvas and board camera, the display,
// and the frame loop in its three modes: the desktop window (real time), automation (JSON lines, fixed
// 1/60 s steps on a virtual clock) and a one-off headless screenshot. The window's loop is in WindowLoop.cpp.
// One frame: input -> world step -> preferences end of frame -> draw.
#include <memory>
#include <string>
#include <vector>

#include "app/Automation.h"
#include "app/Options.h"
#include "platform/DrawList.h"
#include "platform/Input.h"
#include "platform/base/Math.h"
#include "shell/GameContext.h"

namespace tw {

class AudioOutput;
class Camera;
class Canvas;
class Clock;
class DataFolder;
class ImageStore;
class Preferences;
class Random;
class Resources;
class SdlDisplay;
class UrlOpener;
class VirtualClock;
class World;

// Content reaches the app through the hooks of its context (shell/GameContext.h): automation and the window.
class GameApp : public AutomationHost, private AutomationHooks, private WindowHooks {
 public:
  explicit GameApp(Options options);
  ~GameApp() override;

  // Runs the mode the options ask for; returns the process exit code.
  int Run();
  // Starts headless as --automate does, without reading requests: a test then steps it and reads its world.
  bool StartAutomated() { return Start(true); }

  // AutomationHost (and AutomationHooks)
  void StepFrames(int n) override;
  void AdvanceSeconds(double seconds) override;
  World& GetWorld() override;

  static constexpr float kFixedStep = 1.0f / 60;
  static constexpr Color kClearColour{0.1f, 0.09f, 0.14f, 1};

  // The browser's frame loop (app/web) drives the same frame, one per animation frame of the page.
  friend class WebLoop;

 private:
  bool Start(bool headless);
  void BuildContent();
  void RegisterAutomation();
  void Frame(float dt, const std::vector<InputEvent>& input);
  void Collect();
  bool Screenshot(const std::string& path);
  void SyncCanvases();
  InputEvent PointerEvent(InputEvent::Type type, Vec2 canvasPoint) const;
  // The desktop window's frame loop (WindowLoop.cpp).
  int RunWindow();
  // Tells content when the window goes to the background or comes back (its window watcher).
  void SetWindowHidden(bool hidden);
  // AutomationHooks
  void AddCommand(const std::string& cmd, Command fn) override;
  void AddDumpSection(const std::string& key, std::function<nlohmann::json()> fn) override;
  void AddDumpWriter(const std::string& key, std::function<void(JsonWriter&)> fn) override;
  void Tap(float canvasX, float canvasY) override;
  // WindowHooks
  void KeepScreenAwake(bool awake) override;
  bool SetClipboard(const std::string& text) override;
  void Watch(WindowWatcher* watcher) override;
  int RunAutomation();
  int RunScreenshot();

  Options options_;
  bool headless_ = false;
  std::unique_ptr<Resources> resources_;
  std::unique_ptr<DataFolder> data_;
  std::unique_ptr<Preferences> prefs_;
  std::unique_ptr<Clock> clock_;
  VirtualClock* virtualClock_ = nullptr;  // clock_ when it is a virtual one
  std::unique_ptr<Random> random_;
  std::unique_ptr<ImageStore> images_;
  std::unique_ptr<AudioOutput> audio_;
  // The build's own sound output, when it has one (the browser's); else the SDL audio device. Null from it
  // means running silent.
  std::unique_ptr<AudioOutput> (*openAudio_)(const Resources& resources) = nullptr;
  std::unique_ptr<UrlOpener> urls_;
  std::unique_ptr<SdlDisplay> display_;
  std::unique_ptr<Automation> automation_;
  WindowWatcher* windowWatcher_ = nullptr;  // content's, told of the window's hiding
  bool windowHidden_ = false;
  bool screenAwake_ = false;  // what content last asked of the screen saver
  std::unique_ptr<World> world_;  // last: goes first, before the services it uses
  Canvas* canvas_ = nullptr;
  Camera* camera_ = nullptr;
  DrawList drawList_;
};

}  // namespace tw
