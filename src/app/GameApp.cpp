/*
 * Owns the game's services and drives its frames. Run picks one of three modes; the automation and
 * screenshot modes call Start without a window, which creates the services, the display, the world
 * and then the content, in an order where each finds what it needs. Every simulated step here goes
 * through Frame, whether it comes from a command, a tap or a wait, while Collect and Screenshot
 * draw the world without advancing it. Start must have succeeded before frames or drawings, as
 * they use the world and display unchecked.
 */
#include "app/GameApp.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <iostream>

#include <nlohmann/json.hpp>

#include "app/AssetsRoot.h"
#include "platform/Camera.h"
#include "platform/Clock.h"
#include "platform/DataFolder.h"
#include "platform/ImageStore.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/base/Random.h"
#include "platform/RecordingAudioOutput.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "platform/sdl/MixerAudioOutput.h"
#include "platform/sdl/RendererChoice.h"
#include "platform/sdl/RendererProbeCache.h"
#include "platform/sdl/SdlDisplay.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlUrlOpener.h"
#include "platform/UrlOpener.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/Button.h"
#include "progress/DataController.h"
#include "shell/Gallery.h"
#include "shell/GameContext.h"
#include "shell/ApplicationController.h"
#include "shell/GameShell.h"

namespace tw {
using nlohmann::json;

namespace {

DateTime LocalNow() { return SystemClock().LocalNow(); }

// Letters are reached by offset, so Key::A to Key::Z must stay consecutive: "c" and "C" both give
// Key::A + 2. The longer names are matched with their exact case.
Key KeyFromName(const std::string& name) {
  if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0])))
    return static_cast<Key>(static_cast<int>(Key::A) + (std::toupper(static_cast<unsigned char>(name[0])) - 'A'));
  static const std::pair<const char*, Key> kNames[] = {
      {"Escape", Key::Escape}, {"Enter", Key::Enter}, {"Backspace", Key::Backspace}, {"Left", Key::Left},
      {"Right", Key::Right},   {"Up", Key::Up},       {"Down", Key::Down},           {"Space", Key::Space},
      {"Tab", Key::Tab},       {"F1", Key::F1},       {"F2", Key::F2},               {"F12", Key::F12}};
  for (const auto& [n, k] : kNames)
    if (name == n) return k;
  throw AutomationError("unknown key \"" + name + "\"");
}

// Value-initialized, so fields that a kind of event does not set hold their defaults and not
// leftovers.
InputEvent MakeEvent(InputEvent::Type type) {
  InputEvent e{};
  e.type = type;
  return e;
}

// Widened before rounding, so that 12.34f appears in the JSON as 12.3 and not with the float's
// trailing digits.
double Rounded(float v) { return std::round(static_cast<double>(v) * 10) / 10; }

}  // namespace

GameApp::GameApp(Options options) : options_(std::move(options)) {}

GameApp::~GameApp() {
  windowWatcher_ = nullptr;  // content goes with the world
  // The controller hears of the quit while the world and its services still stand. The world goes
  // next and the flush comes last, so preferences set on the way out are included. The null checks
  // cover a Start that failed or was never called.
  if (world_)
    if (auto* app = world_->Root().FindAs<ApplicationController>("GameShell/ApplicationController"))
      app->OnApplicationQuit();
  world_.reset();
  if (prefs_) prefs_->Flush();
}

World& GameApp::GetWorld() { return *world_; }

// Builds everything in order of need and returns false when no display could be opened, in which
// case no world exists. The world's services are plain pointers to objects owned here, so these
// must outlive it.
bool GameApp::Start(bool headless) {
  headless_ = headless;
  // The renderer check takes a while in its own process: it runs while the rest starts.
  const char* envDriver = std::getenv("SDL_RENDER_DRIVER");
  // Copied because the renderer is chosen much later, and getenv's pointer need not stay valid
  // once the environment changes. Set but empty counts as not set.
  const std::string driverSet = envDriver ? envDriver : "";
  OpenGlProbe probe;
  // Checking is needed only for a window whose renderer neither the environment nor the command
  // line has named; an empty option and "auto" mean the same.
  const bool choose = !headless && driverSet.empty() && (options_.renderer.empty() || options_.renderer == "auto");
  // The answer is kept per machine, display and graphics driver, so a start like the last one spawns nothing.
  const RendererProbeCache probeCache(choose ? DefaultRendererProbeCacheFile() : std::filesystem::path(),
                                      choose ? CurrentRendererProbeKey() : std::string());
  const std::string cachedGl = probeCache.Read();
  // Starts this same program again as the checker. Its result is waited for only when the window
  // picks its renderer, after the services below have been set up.
  if (choose && cachedGl.empty()) probe.Start("/proc/self/exe");
  resources_ = std::make_unique<Resources>(AssetsRoot());
  const auto dataDir = DataFolder::DefaultDir(options_.dataDir);
  data_ = std::make_unique<DataFolder>(dataDir);
  prefs_ = Preferences::Open(dataDir / "prefs.sqlite3");
  if (headless || options_.now) {
    // Headless runs always keep a virtual clock: it moves only with the frames.
    auto clock = std::make_unique<VirtualClock>(options_.now ? *options_.now : LocalNow());
    // Taken before the ownership moves to clock_. It stays null with the system clock, which is
    // how Frame knows whether it has a clock to advance.
    virtualClock_ = clock.get();
    clock_ = std::move(clock);
  } else {
    clock_ = std::make_unique<SystemClock>();
  }
  // Every run deals, shuffles and draws anew; --seed repeats a run exactly (tests, bots, bug reports).
  if (!options_.seed) options_.seed = SystemSeed();
  // The drawn seed was stored in the options above, so BuildContent passes on the same seed this
  // generator got.
  random_ = std::make_unique<Random>(*options_.seed);
  images_ = std::make_unique<ImageStore>(*resources_);
  // A headless run on the audio device keeps it in step with the virtual clock, so what it renders is the same
  // on every run.
  if (openAudio_) audio_ = openAudio_(*resources_);
  else if (!headless || options_.audioDevice) audio_ = MixerAudioOutput::Open(*resources_, headless);
  // From here on audio_ is set: a headless run without a device, or a device that gave no output,
  // records instead. Frame and the "sounds" section use it without a check.
  if (!audio_) audio_ = std::make_unique<RecordingAudioOutput>(resources_.get());

  // The window comes back as the player left it, unless the command line asks for a size.
  std::optional<WindowPlacement> placement;
  if (!headless && !options_.sizeGiven) placement = WindowPlacement::Load(*prefs_);
  // The nested functions capture locals of Start by reference, so the display must not keep them
  // for later. A kept answer is used at once; otherwise the running check is waited for and its
  // answer stored for the next start.
  display_ = headless ? SdlDisplay::OpenHeadless(options_.width, options_.height, *images_, resources_.get())
                      : SdlDisplay::OpenWindow("Tilewise", options_.width, options_.height, *images_, resources_.get(),
                                               placement, [&] {
                                                 return ChooseRenderer(driverSet, options_.renderer, [&] {
                                                   if (!choose) return std::string();
                                                   if (!cachedGl.empty()) return cachedGl;
                                                   std::string gl = probe.Result(3000);
                                                   probeCache.Write(gl);
                                                   return gl;
                                                 });
                                               });
  if (!display_) return false;

  Services services;
  services.prefs = prefs_.get();
  services.resources = resources_.get();
  services.data = data_.get();
  services.clock = clock_.get();
  services.random = random_.get();
  services.images = images_.get();
  services.audio = audio_.get();
  // Headless runs never launch anything outside the game: the opener only records.
  if (headless) urls_ = std::make_unique<RecordingUrlOpener>();
  else urls_ = std::make_unique<SdlUrlOpener>();
  services.urls = urls_.get();
  // Created once the services are all filled in.
  world_ = std::make_unique<World>(services);
  camera_ = &world_->Root().AddChild<Camera>("Main Camera");
  canvas_ = &world_->Root().AddChild<Canvas>("Canvas");
  world_->AddInputHandler(canvas_);  // first: taps on widgets never reach the board
  // Before the content is built, so that it finds the canvas with its size, text metrics and
  // images.
  SyncCanvases();
  // Also before the content, which registers its own commands and dump sections through
  // automation_.
  if (options_.automate) {
    automation_ = std::make_unique<Automation>(*this);
    RegisterAutomation();
  }
  BuildContent();
  return true;
}

void GameApp::BuildContent() {
  GameContext context(*world_, *canvas_, *camera_, world_->GetServices());
  // Left unset without automation: the Add... hooks below use automation_ unchecked, so content
  // must test this pointer before calling them.
  if (automation_) context.automation = this;
  context.levelCategory = options_.levelCategory;
  context.levelNumber = options_.levelNumber;
  context.automate = options_.automate;
  context.headless = headless_;
  context.seed = *options_.seed;
  context.adsMode = options_.ads;
  context.window = this;
  // The gallery takes the place of the game; no game is started beside it.
  if (options_.gallery) {
    BuildGallery(context);
    return;
  }
  StartGame(context);
}

// Repeated before each step and drawing, so that a new window size or a canvas added since by the
// content is picked up. Only direct children of the root are looked at.
void GameApp::SyncCanvases() {
  for (const auto& child : world_->Root().Children()) {
    if (auto* canvas = dynamic_cast<Canvas*>(child.get())) {
      canvas->SetWindowSize(static_cast<float>(display_->Width()), static_cast<float>(display_->Height()));
      canvas->SetTextMetrics(&display_->Fonts());
      canvas->SetImages(images_.get());
    }
  }
}

void GameApp::Frame(float dt, const std::vector<InputEvent>& input) {
  SyncCanvases();
  // Taps, the hover and the camera fit read the viewport too, and headless frames may run long before a
  // drawing sets it.
  camera_->SetViewport(static_cast<float>(display_->Width()), static_cast<float>(display_->Height()));
  // The clock moves before the step, so whatever reads it during the step sees the new time.
  if (virtualClock_) virtualClock_->Advance(dt);
  // Gives the audio output the frame number and time this step leads to, not those of the step
  // before, so it must come ahead of Step.
  audio_->SetTime(world_->FrameCount() + 1, world_->Time() + dt);
  world_->Step(dt, input);
  // After the step, so that the preferences changed in it belong to the frame being closed.
  prefs_->EndFrame();
}

// Fills the one drawing list anew; without the clear, the last picture's entries would be drawn
// again.
void GameApp::Collect() {
  SyncCanvases();
  drawList_.Clear();
  camera_->SetViewport(static_cast<float>(display_->Width()), static_cast<float>(display_->Height()));
  world_->CollectDraws(drawList_);
}

// Saves between drawing and presenting, since a renderer's back buffer need not keep its content
// once presented. Presenting happens even if the file could not be written.
bool GameApp::Screenshot(const std::string& path) {
  Collect();
  display_->Render(drawList_, *camera_, kClearColour);
  const bool ok = display_->SavePng(path);
  display_->Present();
  return ok;
}

void GameApp::StepFrames(int n) {
  for (int i = 0; i < n; ++i) Frame(kFixedStep, {});
}

void GameApp::AdvanceSeconds(double seconds) {
  // The loop runs whole frames until the end is reached: at 60 steps a second, 0.5 seconds take 30
  // frames and 0.51 take 31. The small tolerance keeps a rounding error in the summed time from
  // adding a frame.
  const double end = world_->Time() + seconds;
  while (world_->Time() + 1e-9 < end) Frame(kFixedStep, {});
}

// Carries the point twice, in canvas units and in window pixels, so that handlers working in
// either space agree on the place.
InputEvent GameApp::PointerEvent(InputEvent::Type type, Vec2 canvasPoint) const {
  InputEvent e = MakeEvent(type);
  e.position = canvasPoint;
  e.screen = display_->Space().ToPixels(canvasPoint);
  return e;
}

void GameApp::RegisterAutomation() {
  Automation& a = *automation_;
  a.Register("screenshot", [this](const json& r) -> json {
    const std::string path = Automation::StringArg(r, "path");
    // Checked before anything is drawn, so a refused path costs no rendering.
    if (const std::string problem = ScreenshotPathProblem(path); !problem.empty())
      throw AutomationError("\"path\": " + problem);
    if (!Screenshot(path)) throw AutomationError("cannot write " + path);
    return {{"path", path}, {"width", display_->Width()}, {"height", display_->Height()}};
  });
  a.Register("tap", [this](const json& r) -> json {
    const Vec2 p{Automation::FloatArg(r, "x"), Automation::FloatArg(r, "y")};
    // Looked up, and its name copied into the answer, before the frame: the tap itself may close
    // or remove the widget.
    Widget* hit = canvas_->WidgetAt(p);
    json answer = {{"widget", hit ? json(hit->PathName()) : json(nullptr)}};
    Frame(kFixedStep, {PointerEvent(InputEvent::Type::PointerDown, p), PointerEvent(InputEvent::Type::PointerUp, p)});
    return answer;
  });
  a.Register("drag", [this](const json& r) -> json {
    const Vec2 from{Automation::FloatArg(r, "x"), Automation::FloatArg(r, "y")};
    const Vec2 to{Automation::FloatArg(r, "to_x"), Automation::FloatArg(r, "to_y")};
    const int frames = Automation::IntArg(r, "frames", 10);
    if (frames < 1 || frames > 6000) throw AutomationError("\"frames\" must be 1..6000");
    Frame(kFixedStep, {PointerEvent(InputEvent::Type::PointerDown, from)});
    // Moves in equal parts: from x 0 to 100 in 10 frames gives 10, 20 and so on, and the last move
    // lands on the target before the release. The press and the release take a frame each, hence
    // frames + 2 in the answer.
    for (int i = 1; i <= frames; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(frames);
      Frame(kFixedStep, {PointerEvent(InputEvent::Type::PointerMove, from + (to - from) * t)});
    }
    Frame(kFixedStep, {PointerEvent(InputEvent::Type::PointerUp, to)});
    return {{"frames", frames + 2}};
  });
  a.Register("move", [this](const json& r) -> json {
    const Vec2 p{Automation::FloatArg(r, "x"), Automation::FloatArg(r, "y")};
    Frame(kFixedStep, {PointerEvent(InputEvent::Type::PointerMove, p)});
    return json::object();
  });
  a.Register("wheel", [this](const json& r) -> json {
    const Vec2 p{Automation::FloatArg(r, "x"), Automation::FloatArg(r, "y")};
    // The pointer's place goes with the wheel, so the event can be applied to what lies under it.
    InputEvent e = PointerEvent(InputEvent::Type::Wheel, p);
    e.wheel = Automation::FloatArg(r, "notches");
    Frame(kFixedStep, {e});
    return json::object();
  });
  a.Register("press", [this](const json& r) -> json {
    const std::string name = Automation::StringArg(r, "name");
    // The cast of a null result is null too, so an unknown path and an object that is no widget
    // end in the same error.
    auto* widget = dynamic_cast<Widget*>(world_->Root().Find(name));
    if (!widget) throw AutomationError("no widget \"" + name + "\"");
    const Canvas* canvas = widget->GetCanvas();
    bool visible = false;
    // Filled only when the widget is found among its canvas's visible ones; until then the
    // placement means nothing.
    WidgetPlacement at;
    if (canvas)
      for (const auto& [w, placement] : canvas->VisibleWidgets())
        if (w == widget) {
          visible = true;
          at = placement;
        }
    const Vec2 centre{at.rect.x + at.rect.w / 2, at.rect.y + at.rect.h / 2};
    // The order matters: without a canvas visible stays false, so this throws before canvas is
    // used below. The centre must be visible too, so a widget scrolled or clipped away at its
    // middle is refused.
    if (!visible || !at.Visible(centre)) throw AutomationError("widget \"" + name + "\" is not visible");
    if (const Panel* panel = canvas->CoveringPanel(*widget))
      throw AutomationError("widget \"" + name + "\" is covered by \"" + panel->PathName() + "\"");
    // May be another widget than the named one, such as one lying on top at that point; the answer
    // tells which one was found there.
    Widget* hit = canvas->WidgetAt(centre);
    json answer = {{"x", Rounded(centre.x)}, {"y", Rounded(centre.y)},
                   {"widget", hit ? json(hit->PathName()) : json(nullptr)}};
    Frame(kFixedStep, {PointerEvent(InputEvent::Type::PointerDown, centre),
                       PointerEvent(InputEvent::Type::PointerUp, centre)});
    return answer;
  });
  a.Register("key", [this](const json& r) -> json {
    InputEvent down = MakeEvent(InputEvent::Type::KeyDown);
    down.key = KeyFromName(Automation::StringArg(r, "key"));
    down.ctrl = Automation::BoolArg(r, "ctrl", false);
    down.shift = Automation::BoolArg(r, "shift", false);
    // Copied, so the release carries the same key and modifiers as the press. Both go into one
    // frame, so no key is left held between requests.
    InputEvent up = down;
    up.type = InputEvent::Type::KeyUp;
    Frame(kFixedStep, {down, up});
    return json::object();
  });
  a.Register("text", [this](const json& r) -> json {
    InputEvent e = MakeEvent(InputEvent::Type::Text);
    e.text = Automation::StringArg(r, "text");
    Frame(kFixedStep, {e});
    return json::object();
  });
  a.Register("resize", [this](const json& r) -> json {
    const int w = Automation::IntArg(r, "w"), h = Automation::IntArg(r, "h");
    if (w < 16 || h < 16 || w > 8192 || h > 8192) throw AutomationError("size must be 16..8192 pixels a side");
    // The display changes first: Frame then hands the new size to the canvases before the content
    // handles the event. The answer gives the size the display reports, which is not taken for
    // granted to be the one asked for.
    display_->Resize(w, h);
    InputEvent e = MakeEvent(InputEvent::Type::Resize);
    e.width = display_->Width();
    e.height = display_->Height();
    Frame(kFixedStep, {e});
    const CanvasSpace space = display_->Space();
    return {{"width", e.width}, {"height", e.height}, {"canvas", {Rounded(space.size.x), Rounded(space.size.y)}}};
  });

  // The window going to the background and back, as the desktop window reports it; the answer also tells
  // whether content holds the screen saver off.
  a.Register("window", [this](const json& r) -> json {
    // Without "hidden" the request changes nothing and only reads the state.
    if (r.contains("hidden")) SetWindowHidden(Automation::BoolArg(r, "hidden", false));
    return {{"hidden", windowHidden_}, {"screenAwake", screenAwake_}};
  });

  // Lists what is visible on each canvas directly under the root. Fields such as "text", "picture"
  // and "focused" appear only where they apply, and "interactable" only when false, so a client
  // must read its absence as no restriction.
  a.RegisterDumpSection("widgets", [this]() -> json {
    json out = json::array();
    for (const auto& child : world_->Root().Children()) {
      const auto* canvas = dynamic_cast<const Canvas*>(child.get());
      if (!canvas) continue;
      for (const auto& [w, at] : canvas->VisibleWidgets()) {
        json entry = {{"path", w->PathName()},
                      {"kind", w->Kind()},
                      {"rect", {Rounded(at.rect.x), Rounded(at.rect.y), Rounded(at.rect.w), Rounded(at.rect.h)}}};
        if (const std::string text = w->Text(); !text.empty()) entry["text"] = text;
        if (const auto* image = dynamic_cast<const Image*>(w); image && image->image > 0)
          entry["picture"] = images_->Name(image->image);
        if (canvas->ShowsFocus(*w)) entry["focused"] = true;
        if (const auto* toggle = dynamic_cast<const Toggle*>(w)) entry["on"] = toggle->IsOn();
        if (const auto* slider = dynamic_cast<const Slider*>(w)) entry["value"] = slider->Value();
        if (const auto* button = dynamic_cast<const Button*>(w); button && !button->interactable)
          entry["interactable"] = false;
        out.push_back(std::move(entry));
      }
    }
    return out;
  });
  a.RegisterDumpSection("sounds", [this]() -> json {
    json out = json::array();
    for (const SoundRequest& s : audio_->TakeRequests()) {
      json entry = {{"name", s.name}, {"channel", s.channel}, {"frame", s.frame}};
      // A stop has no use for volume, pitch or loop, so its entry leaves them out; clients should
      // look at "stop" first.
      if (s.stop) {
        entry["stop"] = true;
      } else {
        entry["volume"] = s.volume;
        entry["pitch"] = s.pitch;
        entry["loop"] = s.loop;
        entry["as"] = s.music ? "music" : "effect";
      }
      out.push_back(std::move(entry));
    }
    return out;
  });
}

// Returns the process's exit code: 2 for an unknown level, otherwise that of the mode. Automation
// goes before a screenshot when both are asked for.
int GameApp::Run() {
  // A level the catalog does not have is a mistake on the command line, said before anything opens.
  if (!options_.levelCategory.empty()) {
    const Resources resources(AssetsRoot());
    // A temporary controller on its own resources, with no store behind it: the data folder and
    // the preferences are not open yet at this point.
    const DataController catalog(nullptr, &resources, "LevelCheck");
    if (const std::string problem = catalog.UnknownLevel(options_.levelCategory, options_.levelNumber);
        !problem.empty()) {
      std::cerr << "tilewise: --level: " << problem << "\n";
      return 2;
    }
  }
  if (options_.automate) return RunAutomation();
  if (!options_.screenshotPath.empty()) return RunScreenshot();
  return RunWindow();
}

int GameApp::RunAutomation() {
  if (!Start(true)) return 1;
  // A stop signal (SIGTERM, Ctrl+C) ends the session as the end of input does, so the game quits the normal
  // way and saves what it holds: the handler interrupts the wait for the next request (no restart flag), and
  // puts an empty input in place of the requests, so a signal that comes while a request is being answered
  // ends the next read too instead of being forgotten.
  static int emptyInput = -1;
  // Opened before the handlers are installed, so the handler only has to call dup2, which is
  // allowed in a signal handler. It is static because a function without captures, as sa_handler
  // needs, can reach it no other way.
  if (emptyInput < 0) emptyInput = open("/dev/null", O_RDONLY | O_CLOEXEC);
  struct sigaction stop {};
  stop.sa_handler = [](int) {
    // dup2 may change errno, and the code that was interrupted may be about to read its own.
    const int saved = errno;
    if (emptyInput >= 0) dup2(emptyInput, STDIN_FILENO);
    errno = saved;
  };
  sigemptyset(&stop.sa_mask);
  stop.sa_flags = 0;
  sigaction(SIGTERM, &stop, nullptr);
  sigaction(SIGINT, &stop, nullptr);
  // Returns on "quit", at the end of input or when writing fails; saving and the content's quit
  // follow in the destructor.
  return automation_->Run(std::cin, std::cout);
}

int GameApp::RunScreenshot() {
  if (!Start(true)) return 1;
  // The picture is of the game, not of the splash: the frames count from when the first page is shown.
  const auto* shell = world_->Root().FindAs<GameShell>("GameShell");
  // At most 3600 frames, a minute of game time, so a start that never completes cannot hang the
  // run. Without a shell the wait is skipped.
  for (int i = 0; shell && !shell->Started() && i < 60 * 60; ++i) StepFrames(1);
  StepFrames(std::max(0, options_.screenshotFrames));
  return Screenshot(options_.screenshotPath) ? 0 : 1;
}

void GameApp::SetWindowHidden(bool hidden) {
  // The same state reported twice does nothing, so the watcher hears only of changes.
  if (hidden == windowHidden_) return;
  // Set before the watcher is called, so that the state is already the new one if the watcher
  // asks.
  windowHidden_ = hidden;
  if (windowWatcher_) windowWatcher_->WindowHiddenChanged(hidden);
  // Away may mean gone for good: what the writer still holds reaches the disk now.
  if (hidden && prefs_) prefs_->Flush();
}

// ------------------------------------------------------------------------------------------------ content's hooks

void GameApp::AddCommand(const std::string& cmd, Command fn) { automation_->Register(cmd, std::move(fn)); }

// Needs automation_, which exists only in an automated run.
void GameApp::AddDumpSection(const std::string& key, std::function<json()> fn) {
  automation_->RegisterDumpSection(key, std::move(fn));
}

void GameApp::AddDumpWriter(const std::string& key, std::function<void(JsonWriter&)> fn) {
  automation_->RegisterDumpWriter(key, std::move(fn));
}

// Runs a whole frame itself, press and release together, so it is for use between frames: from
// inside a step it would start a second one within the first.
void GameApp::Tap(float canvasX, float canvasY) {
  const Vec2 p{canvasX, canvasY};
  Frame(kFixedStep, {PointerEvent(InputEvent::Type::PointerDown, p), PointerEvent(InputEvent::Type::PointerUp, p)});
}

void GameApp::KeepScreenAwake(bool awake) {
  // Remembered even without a display, as the "window" command reports it.
  screenAwake_ = awake;
  if (display_) display_->KeepScreenAwake(awake);
}

bool GameApp::SetClipboard(const std::string& text) {
  if (headless_) return true;  // no desktop clipboard to reach: the share sheet keeps the text
  return display_ && display_->SetClipboardText(text);
}

// The watcher is not owned: it must be replaced, or cleared with null, before it is destroyed.
void GameApp::Watch(WindowWatcher* watcher) { windowWatcher_ = watcher; }

}  // namespace tw
