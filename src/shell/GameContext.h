#pragma once
// What the game's content is built with: the world, the widget canvas, the board camera and the services,
// plus the few command-line choices content needs. The app fills it and hands it to BuildGameContent (or to
// the widget gallery). Extra canvases (e.g. a background one with a negative sortingOrder) are kept sized by
// the app when they are direct children of the world's root.
#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/Services.h"

namespace tw {

class Automation;
class Camera;
class Canvas;
class JsonWriter;
class World;

// The window's life as content sees it. The app owns it; every copy of a context points at the same one.
struct WindowHooks {
  // Content sets it; the app calls it with true when the window is minimised, hidden or sent to the
  // background (a phone app switched away), and with false when it is shown again.
  std::function<void(bool hidden)> hiddenChanged;
  // The app sets it; content calls it with true while a level is played (the screen saver is held off)
  // and with false when play stops.
  std::function<void(bool awake)> keepScreenAwake;
  // The app sets it when there is a desktop clipboard: puts the text there, false when that failed.
  std::function<bool(const std::string& text)> setClipboard;
};

struct GameContext {
  World& world;
  Canvas& canvas;   // the main canvas: the world's first input handler
  Camera& camera;
  Services services;
  Automation* automation = nullptr;  // the protocol engine under --automate, else null

  // From the command line.
  std::string levelCategory;  // --level CATEGORY N: start straight into that level (empty: none)
  int levelNumber = 0;
  bool automate = false;      // driven by the automation protocol
  bool headless = false;      // no window (automation, screenshots)
  uint64_t seed = 1;

  // Automation hooks any subsystem may call (they do nothing without --automate): a command, and a field of
  // every "dump" answer.
  std::function<void(const std::string& cmd, std::function<nlohmann::json(const nlohmann::json&)> fn)> addCommand;
  std::function<void(const std::string& key, std::function<nlohmann::json()> fn)> addDumpSection;
  // A dump field written straight as JSON text, for the sections a bot reads after every move.
  std::function<void(const std::string& key, std::function<void(JsonWriter&)> fn)> addDumpWriter = nullptr;
  // A tap at a canvas point through the normal input path (press and release in one frame), for automation
  // commands that tap something they locate themselves. Null when there is no such path.
  std::function<void(float canvasX, float canvasY)> tap = nullptr;
  // Runs frames of the fixed step, for automation commands that wait for the game. Null when there is none.
  std::function<void(int frames)> stepFrames = nullptr;
  // --ads MODE: whether sponsored breaks can be had this run ("available", "none", "fail-show"; empty: as
  // the preference says).
  std::string adsMode{};
  // The window's hooks, owned by the app (null where no app watches a window, as in tests).
  WindowHooks* window = nullptr;
};

}  // namespace tw
