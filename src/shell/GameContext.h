#pragma once
// What the game's content is built with: the world, the widget canvas, the board camera and the services,
// plus the few command-line choices content needs and what the app offers it (automation, the window). The
// app fills it and hands it to BuildGameContent (or to the widget gallery). Extra canvases (e.g. a
// background one with a negative sortingOrder) are kept sized by the app when they are direct children of
// the world's root.
#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/Services.h"

namespace tw {

class Camera;
class Canvas;
class JsonWriter;
class World;

// What the automation protocol offers content: commands, fields of every "dump" answer, and the input and
// frames it drives. The app implements it under --automate; otherwise there is none and content registers
// nothing. A command or a section is a function kept in the protocol's table, called when asked for.
class AutomationHooks {
 public:
  using Command = std::function<nlohmann::json(const nlohmann::json& request)>;
  virtual void AddCommand(const std::string& cmd, Command fn) = 0;
  virtual void AddDumpSection(const std::string& key, std::function<nlohmann::json()> fn) = 0;
  // A dump field written straight as JSON text, for the sections a bot reads after every move.
  virtual void AddDumpWriter(const std::string& key, std::function<void(JsonWriter&)> fn) = 0;
  // A tap at a canvas point through the normal input path (press and release in one frame), for commands
  // that tap something they locate themselves.
  virtual void Tap(float canvasX, float canvasY) = 0;
  // Runs frames of the fixed step, for commands that wait for the game.
  virtual void StepFrames(int frames) = 0;

 protected:
  ~AutomationHooks() = default;
};

// Content's side of the window's life: told when the window goes to the background and comes back.
class WindowWatcher {
 public:
  // True when the window is minimised, hidden or sent to the background (a phone app switched away), false
  // when it is shown again.
  virtual void WindowHiddenChanged(bool hidden) = 0;

 protected:
  ~WindowWatcher() = default;
};

// The window as content sees it. The app implements it; every copy of a context points at the same one.
class WindowHooks {
 public:
  // True while a level is played (the screen saver is held off), false when play stops.
  virtual void KeepScreenAwake(bool awake) = 0;
  // Puts the text on the desktop clipboard: false when that failed. Without a desktop clipboard (headless)
  // there is nothing to fail: true, and the text stays with the game's share sheet.
  virtual bool SetClipboard(const std::string& text) = 0;
  // The one watcher told of the window's hiding (null: none).
  virtual void Watch(WindowWatcher* watcher) = 0;

 protected:
  ~WindowHooks() = default;
};

struct GameContext {
  GameContext(World& w, Canvas& c, Camera& cam, Services s) : world(w), canvas(c), camera(cam), services(s) {}

  World& world;
  Canvas& canvas;   // the main canvas: the world's first input handler
  Camera& camera;
  Services services;
  AutomationHooks* automation = nullptr;  // the protocol under --automate, else null

  // From the command line.
  std::string levelCategory;  // --level CATEGORY N: start straight into that level (empty: none)
  int levelNumber = 0;
  bool automate = false;      // driven by the automation protocol
  bool headless = false;      // no window (automation, screenshots)
  uint64_t seed = 1;
  // --ads MODE: whether sponsored breaks can be had this run ("available", "none", "fail-show"; empty: as
  // the preference says).
  std::string adsMode;
  // The window, owned by the app (null where no app watches a window, as in tests).
  WindowHooks* window = nullptr;
};

}  // namespace tw
