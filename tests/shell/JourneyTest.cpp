// A new player's first walk through the game, driven from outside as a player would tap: splash, menu,
// the how-to-play page skipped into Welcome 1 and left, a locked category (refused, the store offered), an open one, its first level,
// cleared, back to the categories through the pause panel; started again, the selection is remembered.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/AutomationPlayer.h"
#include "support/TempDir.h"

namespace tw::test {
namespace {

using nlohmann::json;

struct Player : AutomationPlayer {
  explicit Player(const TempDir& data)
      : AutomationPlayer({TILEWISE_BINARY, "--automate", "--data-dir", data.path().string(), "--seed", "3"}) {}
  void Press(const std::string& name) { AutomationPlayer::Press(name, 1.2); }  // panels grow in, pages settle
  json Page() { return Call({{"cmd", "dump"}})["page"]; }
  std::string Shown() { return Page().value("shown", ""); }
};

// Pairs the free tiles by face and taps each pair, waiting out the match animation.
void ClearBoard(Player& p) {
  for (int round = 0; round < 100; ++round) {
    const json board = p.Call({{"cmd", "dump"}})["board"];
    if (board["tiles"].empty()) return;
    const std::vector<json> pair = FirstFreePair(board);
    ASSERT_FALSE(pair.empty()) << "no free pair on the board";
    for (const json& tile : pair) p.Call(TapTileRequest(tile));
    p.Call({{"cmd", "advance"}, {"seconds", 1.0}});
  }
}

TEST(Journey, ANewPlayerWalksFromTheSplashToAClearedLevelAndBack) {
  TempDir data;
  {
    Player p(data);
    ASSERT_TRUE(p.game.Running());
    EXPECT_TRUE(p.Page().value("starting", false));
    p.Call({{"cmd", "advance"}, {"seconds", 5}});
    EXPECT_EQ(p.Shown(), "MenuPage");

    p.Press("Canvas/MenuPage/Buttons/NewGame");
    EXPECT_EQ(p.Shown(), "HowtoPlayPage") << "the very first game starts with how to play";
    // Skipping it on the very first game hands over to Welcome 1; the player leaves for the categories.
    p.Press("Canvas/HowtoPlayPage/Skip");
    EXPECT_EQ(p.Shown(), "GamePage");
    p.Call({{"cmd", "advance"}, {"seconds", 3}});
    p.Call({{"cmd", "key"}, {"key", "Escape"}});  // pauses
    p.Call({{"cmd", "advance"}, {"seconds", 1.2}});
    p.Press("Canvas/GamePage/PausePanel/Box/Box/NewGame");
    EXPECT_EQ(p.Shown(), "CategoriesPage");

    // A locked category with no coins: the panel refuses and offers the store.
    p.Press("Canvas/CategoriesPage/List/Content/Numbers");
    EXPECT_EQ(p.Page()["overlays"], json::array({"UnblockPanel"}));
    EXPECT_FALSE(p.Call({{"cmd", "pref_get"}, {"key", "UnlockCategory:Numbers"}}).value("present", false));
    p.Press("Canvas/CategoriesPage/UnblockPanel/Box/Body/Unlock");
    EXPECT_EQ(p.Page()["overlays"], json::array({"StorePanel"}));
    p.Call({{"cmd", "key"}, {"key", "Escape"}});
    EXPECT_EQ(p.Page()["overlays"], json::array());
    EXPECT_EQ(p.Shown(), "CategoriesPage");

    p.Press("Canvas/CategoriesPage/List/Content/Welcome");
    EXPECT_EQ(p.Shown(), "LevelsPage");
    p.Press("Canvas/LevelsPage/List/Content/Row1/Level1");
    EXPECT_EQ(p.Shown(), "GamePage");
    p.Call({{"cmd", "advance"}, {"seconds", 3}});  // loading screen and the layers' slide-in
    ClearBoard(p);
    p.Call({{"cmd", "advance"}, {"seconds", 1}});
    const json play = p.Call({{"cmd", "dump"}})["play"];
    EXPECT_EQ(play["tilesLeft"], 0);
    EXPECT_NE(std::find(play["panels"].begin(), play["panels"].end(), "GameCompletedPanel"), play["panels"].end());

    // The celebration hands over to the reward; the level again from there.
    p.Call({{"cmd", "advance"}, {"seconds", 5}});
    const json reward = p.Call({{"cmd", "dump"}})["play"]["panels"];
    EXPECT_NE(std::find(reward.begin(), reward.end(), "LevelCompletePanel"), reward.end());
    p.Press("Canvas/GamePage/LevelCompletePanel/Box/Body/Restart");
    p.Call({{"cmd", "advance"}, {"seconds", 3}});

    // Back to the categories through the pause panel.
    p.Call({{"cmd", "key"}, {"key", "Escape"}});  // pauses
    p.Call({{"cmd", "advance"}, {"seconds", 1.2}});
    EXPECT_EQ(p.Page()["overlays"], json::array({"PausePanel"}));
    p.Press("Canvas/GamePage/PausePanel/Box/Box/NewGame");
    EXPECT_EQ(p.Shown(), "CategoriesPage");
    EXPECT_EQ(p.Page()["overlays"], json::array());
    p.Call({{"cmd", "quit"}});
  }
  Player again(data);
  EXPECT_EQ(again.Call({{"cmd", "pref_get"}, {"key", "CategoryName"}})["value"], "Welcome");
  EXPECT_EQ(again.Call({{"cmd", "pref_get"}, {"key", "LevelIndex"}})["value"], 1);
}

}  // namespace
}  // namespace tw::test
