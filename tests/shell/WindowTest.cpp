// A window in the background holds the level timer, and the screen saver waits only while a level is shown.
#include <gtest/gtest.h>

#include "play/GameProcess.h"
#include "support/TempDir.h"

namespace tw::test {
namespace {

using nlohmann::json;

TEST(Window, AHiddenWindowHoldsTheLevelTimerAndPlayKeepsTheScreenAwake) {
  TempDir data;
  GameProcess game({TILEWISE_BINARY, "--automate", "--data-dir", data.path().string()});
  ASSERT_TRUE(game.Running());
  auto call = [&](const json& request) {
    json answer = game.Call(request);
    EXPECT_TRUE(answer.value("ok", false)) << request.dump() << " -> " << answer.dump();
    return answer;
  };
  auto clock = [&] { return call({{"cmd", "dump"}})["play"]["timer"]["time"].get<double>(); };
  EXPECT_FALSE(call({{"cmd", "window"}, {"hidden", false}})["screenAwake"].get<bool>()) << "on the splash";
  call({{"cmd", "level"}, {"category", "Welcome"}, {"number", 1}});
  call({{"cmd", "advance"}, {"seconds", 4}});
  const double running = clock();
  EXPECT_GT(running, 0);
  EXPECT_TRUE(call({{"cmd", "window"}, {"hidden", true}})["screenAwake"].get<bool>());
  call({{"cmd", "advance"}, {"seconds", 3}});
  const double held = clock();
  EXPECT_NEAR(held, running, 0.1) << "the timer holds while the window is away";
  call({{"cmd", "window"}, {"hidden", false}});
  call({{"cmd", "advance"}, {"seconds", 2}});
  EXPECT_GT(clock(), held + 1.5);
  // Back on the menu the screen saver may run again.
  call({{"cmd", "key"}, {"key", "Escape"}});
  call({{"cmd", "advance"}, {"seconds", 1.2}});
  call({{"cmd", "press"}, {"name", "Canvas/GamePage/PausePanel/Box/Box/MainMenu"}});
  EXPECT_FALSE(call({{"cmd", "window"}, {"hidden", false}})["screenAwake"].get<bool>());
}

}  // namespace
}  // namespace tw::test
