#pragma once
// The pieces a game world runs on in a test, set up the way the game window sets them up: the services the
// test owns (in-memory preferences, resources at a root, a seeded random source), the camera and canvas at a
// window size, and taps in canvas units.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/PlayerSettings.h"
#include "platform/Preferences.h"
#include "platform/base/Random.h"
#include "platform/Resources.h"
#include "platform/Services.h"
#include "platform/World.h"
#include "platform/ui/Canvas.h"

namespace tw::test {

// Images, a data folder and audio stay with the caller: which ones a test has changes what the game does.
struct OwnedServices {
  std::unique_ptr<Preferences> prefs = Preferences::InMemory();
  Resources resources;
  Random random;
  PlayerSettings settings;  // the player's switches, as the settings page would hand them in

  OwnedServices(const std::filesystem::path& root, uint64_t seed) : resources(root), random(seed) {}

  Services With(Images* images, DataFolder* data = nullptr, AudioOutput* audio = nullptr) {
    Services s;
    s.prefs = prefs.get();
    s.resources = &resources;
    s.data = data;
    s.random = &random;
    s.images = images;
    s.audio = audio;
    s.settings = &settings;
    return s;
  }
};

// The main camera and the canvas, the canvas taking the world's input first.
struct GameView {
  Camera* camera = nullptr;
  Canvas* canvas = nullptr;

  GameView(World& world, float width, float height)
      : camera(&world.Root().AddChild<Camera>("Main Camera")), canvas(&world.Root().AddChild<Canvas>("Canvas")) {
    world.AddInputHandler(canvas);
    Resize(width, height);
  }
  void Resize(float width, float height) {
    canvas->SetWindowSize(width, height);
    camera->SetViewport(width, height);
  }
};

// A press and a release at a canvas point, with the window pixel the display would report.
inline std::vector<InputEvent> TapAt(const Canvas& canvas, Vec2 point) {
  InputEvent down{};
  down.type = InputEvent::Type::PointerDown;
  down.position = point;
  down.screen = canvas.Space().ToPixels(point);
  InputEvent up = down;
  up.type = InputEvent::Type::PointerUp;
  return {down, up};
}

}  // namespace tw::test
