// The game in progress is kept after every move and whenever the game may be going away: continued, played
// a step (a pair, an undo, a hint, a shuffle) and then ended every way a game ends (quit, a stop signal,
// Ctrl+C, the window sent away and then killed, a plain kill -9), it comes back on the next start as it was
// last shown: the same board, the same counts, the clock within a second.
#include <gtest/gtest.h>
#include <signal.h>

#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "support/AutomationPlayer.h"
#include "support/TempDir.h"

namespace tw::test {
namespace {

using nlohmann::json;
using Board = std::set<std::tuple<int, int, int, int, int>>;

struct Shown {
  Board board;
  double time = 0;
  json counts;
};

struct Player : AutomationPlayer {
  explicit Player(const TempDir& data)
      : AutomationPlayer({TILEWISE_BINARY, "--automate", "--data-dir", data.path().string(), "--seed", "5"}) {
    Call({{"cmd", "advance"}, {"seconds", 5}});
  }
  json Dump() { return Call({{"cmd", "dump"}}); }
  Shown Now() {
    const json d = Dump();
    Shown s;
    for (const json& t : d["board"]["tiles"])
      s.board.insert({t["layer"].get<int>(), t["grid"].get<int>(), t["xPos"].get<int>(), t["yPos"].get<int>(),
                      t["face"].get<int>()});
    s.time = d["play"]["timer"]["time"].get<double>();
    s.counts = d["play"]["counts"];
    return s;
  }
  // Until the loading screen has gone.
  void WaitForBoard() {
    for (int i = 0; i < 100; ++i) {
      const json d = Call({{"cmd", "dump"}, {"path", "GamePage/DataController"}});
      if (!d["board"]["loading"].get<bool>() && !d["play"]["loadingScreen"].get<bool>()) return;
      Call({{"cmd", "advance"}, {"seconds", 0.1}});
    }
    FAIL() << "the level did not load";
  }
  void MatchAPair() {
    const std::vector<json> pair = FirstFreePair(Dump()["board"]);
    ASSERT_FALSE(pair.empty());
    for (const json& t : pair) Call(TapTileRequest(t));
    Call({{"cmd", "advance"}, {"seconds", 1}});
  }
};

struct Ending {
  const char* what;
  std::function<void(Player&)> end;
};

TEST(KeptOnEveryMove, AContinuedLevelComesBackAsLastShownHoweverTheGameEnds) {
  const std::pair<const char*, std::function<void(Player&)>> moves[] = {
      {"a pair", [](Player& p) { p.MatchAPair(); }},
      {"an undo", [](Player& p) { p.Call({{"cmd", "key"}, {"key", "U"}}); }},
      {"a hint", [](Player& p) { p.Call({{"cmd", "key"}, {"key", "H"}}); }},
      {"a shuffle", [](Player& p) { p.Call({{"cmd", "key"}, {"key", "S"}}); }},
  };
  const Ending endings[] = {
      {"quit", [](Player& p) { EXPECT_EQ(p.game.Quit(), 0); }},
      {"SIGTERM", [](Player& p) { EXPECT_EQ(p.game.Signal(SIGTERM), 0); }},
      {"SIGINT", [](Player& p) { EXPECT_EQ(p.game.Signal(SIGINT), 0); }},
      // The signal comes while requests are still being answered (their answers fit the pipe unread), not
      // during the wait for the next one.
      {"SIGTERM during a request",
       [](Player& p) {
         for (int i = 0; i < 10; ++i) p.game.Send(R"({"cmd":"pref_list"})");
         EXPECT_EQ(p.game.Signal(SIGTERM), 0);
       }},
      {"sent away, then killed",
       [](Player& p) {
         p.Call({{"cmd", "window"}, {"hidden", true}});
         p.game.Kill();
       }},
      {"kill -9", [](Player& p) { p.game.Kill(); }},
  };
  // Every move with a kill -9 after it, and a pair with every other ending.
  std::vector<std::pair<size_t, size_t>> cases;
  for (size_t m = 0; m < std::size(moves); ++m) cases.push_back({m, std::size(endings) - 1});
  for (size_t e = 0; e + 1 < std::size(endings); ++e) cases.push_back({0, e});
  for (const auto& [m, e] : cases) {
    {
      const auto& [moveName, move] = moves[m];
      const Ending& ending = endings[e];
      SCOPED_TRACE(std::string(moveName) + ", then " + ending.what);
      TempDir data;
      Shown shown;
      {
        // A level chosen on the level page, played a little and left: the menu offers to continue it.
        Player p(data);
        p.Call({{"cmd", "press"}, {"name", "Canvas/MenuPage/Buttons/NewGame"}});
        p.Call({{"cmd", "advance"}, {"seconds", 1.2}});
        p.Call({{"cmd", "press"}, {"name", "Canvas/HowtoPlayPage/Skip"}});
        p.WaitForBoard();
        p.MatchAPair();
        p.MatchAPair();
        p.Call({{"cmd", "key"}, {"key", "Escape"}});
        p.Call({{"cmd", "advance"}, {"seconds", 1.2}});
        p.Call({{"cmd", "press"}, {"name", "Canvas/GamePage/PausePanel/Box/Box/MainMenu"}});
        p.Call({{"cmd", "advance"}, {"seconds", 1.2}});
        // Continued, played on, and ended.
        p.Call({{"cmd", "press"}, {"name", "Canvas/MenuPage/Buttons/Continue"}});
        p.WaitForBoard();
        p.Call({{"cmd", "advance"}, {"seconds", 2.5}});
        move(p);
        p.Call({{"cmd", "step"}, {"frames", 1}});
        shown = p.Now();
        ending.end(p);
      }
      Player again(data);
      ASSERT_TRUE(again.Dump()["savedGame"]["offered"].get<bool>());
      again.Call({{"cmd", "press"}, {"name", "Canvas/MenuPage/Buttons/Continue"}});
      again.WaitForBoard();
      const Shown back = again.Now();
      EXPECT_EQ(back.board, shown.board) << "the board as last shown";
      EXPECT_EQ(back.counts, shown.counts);
      EXPECT_NEAR(back.time, shown.time, 1.0) << "the clock within a second";
    }
  }
}

}  // namespace
}  // namespace tw::test
