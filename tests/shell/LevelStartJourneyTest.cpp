// A level's start and its music as a player meets them, driven through automation: the clock waits for the
// loading screen to go (a continued game goes on from its saved time), and the music still loops after a
// pause.
#include <gtest/gtest.h>

#include <string>

#include "support/AutomationPlayer.h"
#include "support/TempDir.h"

namespace tw::test {
namespace {

using nlohmann::json;

struct Player : AutomationPlayer {
  explicit Player(const TempDir& data)
      : AutomationPlayer({TILEWISE_BINARY, "--automate", "--data-dir", data.path().string(), "--seed", "3"}) {
    Call({{"cmd", "advance"}, {"seconds", 5}});
  }
  json Play() { return Call({{"cmd", "dump"}})["play"]; }

  // Steps a frame at a time while the loading screen covers the board, checking the clock stands at `held`
  // on every one of those frames; returns the frames it covered.
  int WaitOutLoadingScreen(double held) {
    int covered = 0;
    for (; covered < 1200; ++covered) {
      const json play = Play();
      if (!play["loadingScreen"].get<bool>()) break;
      EXPECT_NEAR(play["timer"]["time"].get<double>(), held, 1e-3) << "frame " << covered << " under the card";
      Call({{"cmd", "step"}, {"frames", 1}});
    }
    return covered;
  }
};

TEST(LevelStart, TheClockStartsWhenTheLoadingScreenGoes) {
  TempDir data;
  Player p(data);
  p.Call({{"cmd", "level"}, {"category", "Welcome"}, {"number", 1}});
  const int covered = p.WaitOutLoadingScreen(0);
  EXPECT_GE(covered, 100) << "the card stays up for its whole animation (2.1 s)";
  EXPECT_LT(p.Play()["timer"]["time"].get<double>(), 0.05) << "counting starts with the board playable";
  p.Call({{"cmd", "advance"}, {"seconds", 2}});
  EXPECT_NEAR(p.Play()["timer"]["time"].get<double>(), 2.0, 0.05);
}

TEST(LevelStart, AContinuedGameGoesOnFromItsSavedTimeOnceTheBoardShows) {
  TempDir data;
  Player p(data);
  p.Call({{"cmd", "level"}, {"category", "Welcome"}, {"number", 1}});
  p.WaitOutLoadingScreen(0);
  p.Call({{"cmd", "advance"}, {"seconds", 7}});
  p.Call({{"cmd", "key"}, {"key", "Escape"}});  // pauses
  p.Call({{"cmd", "advance"}, {"seconds", 1.2}});
  const double saved = p.Play()["timer"]["time"].get<double>();
  p.Press("Canvas/GamePage/PausePanel/Box/Box/MainMenu", 1.2);
  p.Call({{"cmd", "press"}, {"name", "Canvas/MenuPage/Buttons/Continue"}});
  // The saved time is laid over the board while the card still covers it; it stands until the card goes.
  for (int i = 0; i < 600 && p.Play()["timer"]["time"].get<double>() < saved - 1e-3; ++i)
    p.Call({{"cmd", "step"}, {"frames", 1}});
  EXPECT_GE(p.WaitOutLoadingScreen(saved), 1);
  p.Call({{"cmd", "advance"}, {"seconds", 1}});
  EXPECT_NEAR(p.Play()["timer"]["time"].get<double>(), saved + 1, 0.05);
}

TEST(LevelStart, TheMusicStillLoopsAfterPauseAndContinue) {
  TempDir data;
  Player p(data);
  p.Call({{"cmd", "level"}, {"category", "Welcome"}, {"number", 1}});
  p.Call({{"cmd", "advance"}, {"seconds", 3}});
  p.Call({{"cmd", "key"}, {"key", "Escape"}});
  p.Call({{"cmd", "advance"}, {"seconds", 1.2}});
  p.Call({{"cmd", "dump"}});  // empties the sound list
  p.Press("Canvas/GamePage/PausePanel/Box/Box/Continue", 0.5);
  int music = 0;
  const json dump = p.Call({{"cmd", "dump"}});
  for (const json& s : dump["sounds"])
    if (s.value("name", "") == "game_background" && !s.value("stop", false)) {
      ++music;
      EXPECT_TRUE(s.value("loop", false)) << s.dump();
    }
  EXPECT_EQ(music, 1);
}

}  // namespace
}  // namespace tw::test
