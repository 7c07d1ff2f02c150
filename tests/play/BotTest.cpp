// A bot that plays the real game only through the automation mode's taps: it reads the board from the
// dump, plans its pairs with the content tools' solver, taps them one by one, and clears 50 levels from
// across the categories in a row.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "GameProcess.h"
#include "support/BotPlans.h"
#include "board/rules/LevelSolver.h"
#include "board/rules/TileCoord.h"

namespace tw::test {
namespace {

using nlohmann::json;

// Levels in a row: all fifty in the normal build; the sanitizer build runs the same game several times
// slower, so it plays the first ten of the same walk. TILEWISE_BOT_LEVELS overrides both.
int LevelCount() {
  if (const char* env = std::getenv("TILEWISE_BOT_LEVELS")) return std::max(1, std::atoi(env));
#if defined(__SANITIZE_ADDRESS__)
  return 10;
#else
  return 50;
#endif
}

struct Bot {
  GameProcess game;
  std::string problem;  // the first thing that went wrong

  explicit Bot(const std::string& dataDir)
      : game({TILEWISE_BINARY, "--automate", "--seed", "11", "--data-dir", dataDir}) {}

  json Call(const json& req) {
    json a = game.Call(req);
    if (!a.value("ok", false) && problem.empty()) problem = req.dump() + " -> " + a.dump();
    return a;
  }
  // The dump with a small tree: the sections are what the bot reads.
  json Dump() { return Call({{"cmd", "dump"}, {"path", "GamePage/DataController"}}); }

  // Plays one level to its end; false (with problem set) when it could not.
  bool Clear(const std::string& category, int number) {
    const std::string where = category + " " + std::to_string(number) + ": ";
    Call({{"cmd", "level"}, {"category", category}, {"number", number}});
    json d;
    for (int i = 0; i < 40; ++i) {
      Call({{"cmd", "advance"}, {"seconds", 0.5}});
      d = Dump();
      if (!d.value("ok", false)) return false;
      if (!d["board"]["loading"].get<bool>() && !d["play"]["adjustingCamera"].get<bool>() &&
          !d["play"]["loadingScreen"].get<bool>() &&
          d["board"]["tileCount"].get<int>() > 0)
        break;
    }
    const DumpedBoard board = ReadDumpedBoard(d["board"]);
    const SolveResult plan = board.Solve(20000000);
    if (!plan.cleared) {
      problem = where + "the solver found no way through the dealt board";
      return false;
    }
    int left = static_cast<int>(board.tiles.size());
    for (const auto& [a, b] : plan.moves) {
      for (const TileCoord& c : {a, b}) {
        const json tap = Call({{"cmd", "tap_tile"}, {"layer", c.layer}, {"grid", c.grid}, {"xPos", c.xPos},
                               {"yPos", c.yPos}});
        if (!tap.value("ok", false)) return false;
        if (!tap["widget"].is_null()) {
          problem = where + "a widget covers the tile: " + tap["widget"].dump();
          return false;
        }
      }
      // The match animation refuses the next pair for 0.8 s.
      Call({{"cmd", "step"}, {"frames", 49}});
      left -= 2;
      d = Dump();
      if (d["play"]["tilesLeft"].get<int>() != left) {
        problem = where + "the pair did not go: " + d["play"].dump();
        return false;
      }
    }
    const json& play = d["play"];
    const json panels = play["panels"];
    if (std::find(panels.begin(), panels.end(), "GameCompletedPanel") == panels.end() ||
        !play["timer"]["paused"].get<bool>()) {
      problem = where + "the level did not end: " + play.dump();
      return false;
    }
    return true;
  }
};

TEST(Bot, ClearsFiftyLevelsFromAcrossTheCategoriesInARow) {
  const int levels = LevelCount();
  const std::vector<std::string> categories = CatalogCategories();
  ASSERT_EQ(categories.size(), 17u);
  const auto dataDir = std::filesystem::temp_directory_path() / ("tw_bot_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dataDir);
  {
    Bot bot(dataDir.string());
    ASSERT_TRUE(bot.game.Running());
    int cleared = 0;
    for (int k = 0; k < levels; ++k) {
      // Every category, levels from the first to the last.
      const std::string& category = categories[k % categories.size()];
      const int number = 1 + (k * 11) % 25;
      if (!bot.Clear(category, number)) break;
      ++cleared;
    }
    EXPECT_EQ(cleared, levels) << bot.problem;
  }
  std::filesystem::remove_all(dataDir);
}

}  // namespace
}  // namespace tw::test
