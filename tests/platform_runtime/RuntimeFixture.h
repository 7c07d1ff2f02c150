#pragma once
// Shared helpers for the runtime tests: a fresh world per case, a fixed 1/60 step, captured log lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/World.h"
#include "support/LogCapture.h"

namespace tw::testing {

constexpr float kStep = 1.0f / 60.0f;

inline InputEvent Event(InputEvent::Type type) {
  InputEvent e{};
  e.type = type;
  return e;
}

using ::tw::test::LogCapture;

class RuntimeTest : public ::testing::Test {
 protected:
  World world{Services{}};
  LogCapture log;

  // Steps whole frames of the fixed step.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kStep);
  }
  SceneObject& Add(const std::string& name) { return world.Root().AddChild(name); }
};

// Records the order of hook calls of every object it is given to.
class Probe : public SceneObject {
 public:
  Probe(std::string name, std::vector<std::string>* journal) : SceneObject(std::move(name)), journal_(journal) {}
  void OnEnable() override { journal_->push_back("+" + Name()); }
  void OnDisable() override { journal_->push_back("-" + Name()); }

 private:
  std::vector<std::string>* journal_;
};

}  // namespace tw::testing
