// The built game, started as a player's first run would be (an empty data folder, no display, no sound
// device), reaches the menu, answers a dump and quits cleanly.
#include <gtest/gtest.h>

#include <string>

#include "play/GameProcess.h"
#include "support/TempDir.h"

namespace tw::test {
namespace {

TEST(Smoke, TheBinaryStartsOnAnEmptyFolderReachesTheMenuAndQuits) {
  TempDir data;
  GameProcess game({TILEWISE_BINARY, "--automate", "--data-dir", data.path().string()});
  ASSERT_TRUE(game.Running());

  std::string shown;
  // The splash hands over to the menu within a few seconds of game time.
  for (int second = 0; second < 20 && shown != "MenuPage"; ++second) {
    ASSERT_TRUE(game.Call({{"cmd", "advance"}, {"seconds", 1}})["ok"].get<bool>());
    const auto dump = game.Call({{"cmd", "dump"}});
    ASSERT_TRUE(dump["ok"].get<bool>()) << dump;
    shown = dump["page"]["shown"].get<std::string>();
  }
  EXPECT_EQ(shown, "MenuPage");
  EXPECT_TRUE(game.Call({{"cmd", "pref_list"}})["prefs"].contains("Language"));
  EXPECT_EQ(game.Quit(), 0);
}

}  // namespace
}  // namespace tw::test
