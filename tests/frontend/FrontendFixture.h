#pragma once
// Shared pieces of the front-end tests: a world with a canvas registered as its first input handler, and
// pointer/key events in canvas units.
#include <memory>
#include <string>
#include <vector>

#include "platform/Input.h"
#include "platform/base/Random.h"
#include "platform/World.h"
#include "platform/ui/Canvas.h"
#include "support/TempDir.h"

namespace tw::test {

inline InputEvent Pointer(InputEvent::Type type, float x, float y) {
  InputEvent e{};
  e.type = type;
  e.position = {x, y};
  return e;
}
inline InputEvent Down(float x, float y) { return Pointer(InputEvent::Type::PointerDown, x, y); }
inline InputEvent Move(float x, float y) { return Pointer(InputEvent::Type::PointerMove, x, y); }
inline InputEvent Up(float x, float y) { return Pointer(InputEvent::Type::PointerUp, x, y); }
inline InputEvent Wheel(float x, float y, float notches) {
  InputEvent e = Pointer(InputEvent::Type::Wheel, x, y);
  e.wheel = notches;
  return e;
}
inline InputEvent KeyDown(Key key, bool ctrl = false) {
  InputEvent e{};
  e.type = InputEvent::Type::KeyDown;
  e.key = key;
  e.ctrl = ctrl;
  return e;
}
inline InputEvent Typed(const std::string& text) {
  InputEvent e{};
  e.type = InputEvent::Type::Text;
  e.text = text;
  return e;
}

// A world at the reference canvas size (1080 x 1920 at scale 1) with its canvas as first input handler.
struct UiWorld {
  Random random{1};
  std::unique_ptr<World> world;
  Canvas* canvas = nullptr;
  static constexpr float kStep = 1.0f / 60;

  explicit UiWorld(Services services = {}) {
    if (!services.random) services.random = &random;
    world = std::make_unique<World>(services);
    canvas = &world->Root().AddChild<Canvas>("Canvas");
    canvas->SetWindowSize(1080, 1920);
    world->AddInputHandler(canvas);
  }
  void Step(std::vector<InputEvent> input = {}) { world->Step(kStep, input); }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Step();
  }
  void Tap(float x, float y) { Step({Down(x, y), Up(x, y)}); }
};

}  // namespace tw::test
