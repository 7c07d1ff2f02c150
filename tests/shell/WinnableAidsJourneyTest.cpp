// The solver's two aids as a player meets them: both switched on in the settings panel, a level played by
// always taking the first free pair until the mark beside the clock turns to "lost", the way back to the last
// winnable board from a tap on the mark, and then smart hints followed to a cleared board on 25 levels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/AutomationPlayer.h"
#include "support/TempDir.h"

namespace tw::test {
namespace {

// Levels cleared by smart hints from their start: twenty-five in the normal build; the sanitizer build plays
// the same game many times slower, so it clears the first five of the same walk (as the bot does).
int SmartHintLevels() {
#if defined(__SANITIZE_ADDRESS__)
  return 5;
#else
  return 25;
#endif
}

using nlohmann::json;

struct Player : AutomationPlayer {
  explicit Player(const TempDir& data)
      : AutomationPlayer({TILEWISE_BINARY, "--automate", "--data-dir", data.path().string(), "--seed", "11"}) {}
  void Press(const std::string& name) { AutomationPlayer::Press(name, 1.2); }
  json Play() { return Call({{"cmd", "dump"}})["play"]; }
  // Frames until the answer is in (the search runs a little each frame).
  json Settled() {
    for (int i = 0; i < 120; ++i) {
      const json w = Play()["winnable"];
      if (w["verdict"] != "unknown") return w;
      Call({{"cmd", "step"}, {"frames", 5}});
    }
    return Play()["winnable"];
  }
  void StartLevel(const std::string& category, int n) {
    Call({{"cmd", "level"}, {"category", category}, {"number", n}});
    Call({{"cmd", "advance"}, {"seconds", 3}});  // loading screen and the layers' slide-in
  }
};

void TapPair(Player& p, const json& a, const json& b) {
  p.Call(TapTileRequest(a));
  p.Call(TapTileRequest(b));
  p.Call({{"cmd", "advance"}, {"seconds", 0.9}});  // the match lands
}

TEST(WinnableAidsJourney, SwitchedOnTheMarkLeadsBackFromALostBoardAndSmartHintsClearLevels) {
  TempDir data;
  Player p(data);
  ASSERT_TRUE(p.game.Running());
  p.Call({{"cmd", "advance"}, {"seconds", 5}});
  p.Call({{"cmd", "pref_set"}, {"key", "Hint"}, {"int", 5000}});

  // Both aids are off until the player switches them on.
  p.Press("Canvas/MenuPage/Settings");
  json settings = p.Call({{"cmd", "dump"}})["settings"];
  EXPECT_FALSE(settings["winnableMark"].get<bool>());
  EXPECT_FALSE(settings["smartHint"].get<bool>());
  p.Press("Canvas/SettingsPanel/Box/Body/WinnableMark/Switch");
  p.Press("Canvas/SettingsPanel/Box/Body/SmartHint/Switch");
  settings = p.Call({{"cmd", "dump"}})["settings"];
  EXPECT_TRUE(settings["winnableMark"].get<bool>());
  EXPECT_TRUE(settings["smartHint"].get<bool>());
  EXPECT_EQ(p.Call({{"cmd", "pref_get"}, {"key", "WinnableMark"}})["value"], 1);
  p.Press("Canvas/SettingsPanel/Box/Body/Close");

  // The first-pair player loses this level's board within a few moves.
  p.StartLevel("Welcome", 16);
  json w = p.Settled();
  ASSERT_EQ(w["verdict"], "winnable");
  EXPECT_TRUE(w["mark"].get<bool>());
  bool lost = false;
  for (int move = 0; move < 80 && !lost; ++move) {
    const std::vector<json> pair = FirstFreePair(p.Call({{"cmd", "dump"}})["board"]);
    if (pair.empty()) break;
    TapPair(p, pair[0], pair[1]);
    lost = p.Settled()["verdict"] == "unwinnable";
  }
  ASSERT_TRUE(lost) << "the first-pair player never lost the board";
  const int removedWhenLost = p.Play()["removedCount"];
  // A tap on the mark offers the way back; it undoes, free, to a board that can be cleared again.
  const int hintsBefore = p.Call({{"cmd", "pref_get"}, {"key", "Hint"}})["value"];
  p.Press("Canvas/GamePage/TimerGroup/WinnableMark");
  json play = p.Play();
  ASSERT_NE(std::find(play["panels"].begin(), play["panels"].end(), "WinnableLost"), play["panels"].end());
  p.Press("Canvas/GamePage/WinnableLost/Box/UndoToWinnable");
  play = p.Play();
  EXPECT_EQ(play["winnable"]["verdict"], "winnable");
  EXPECT_LT(play["removedCount"].get<int>(), removedWhenLost);
  EXPECT_EQ(play["panels"], json::array());
  EXPECT_EQ(p.Call({{"cmd", "pref_get"}, {"key", "Hint"}})["value"], hintsBefore);

  // Smart hints, followed, clear the board: on this level from here, and on 25 levels from their start.
  auto followHints = [&](const std::string& what) {
    for (int round = 0; round < 100; ++round) {
      if (p.Play()["tilesLeft"] == 0) return;
      p.Call({{"cmd", "key"}, {"key", "H"}});
      const json markers = p.Play()["hintMarkers"];
      ASSERT_FALSE(markers[0].is_null() || markers[1].is_null()) << what << ": no hint shown";
      TapPair(p, markers[0], markers[1]);
    }
    FAIL() << what << ": the board was not cleared";
  };
  followHints("Welcome 16 after the way back");
  EXPECT_EQ(p.Play()["tilesLeft"], 0);
  const std::vector<std::string> categories = {"Welcome", "Letters", "Magic", "Atlantis", "Nature"};
  for (int i = 0; i < SmartHintLevels(); ++i) {
    const std::string category = categories[i % categories.size()];
    const int n = 6 + (i * 7) % 20;
    p.StartLevel(category, n);
    followHints(category + " " + std::to_string(n));
    EXPECT_EQ(p.Play()["tilesLeft"], 0) << category << " " << n;
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace tw::test
