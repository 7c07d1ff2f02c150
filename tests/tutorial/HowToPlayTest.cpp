// The how-to-play page as a new player meets it, driven through the automation protocol: the guided taps,
// the hand-over to Welcome 1 on the very first game, the ways out afterwards, and free play.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "play/GameProcess.h"
#include "support/TempDir.h"

namespace tw::test {
namespace {

using nlohmann::json;

struct Learner {
  GameProcess game;
  explicit Learner(const TempDir& data)
      : game({TILEWISE_BINARY, "--automate", "--data-dir", data.path().string(), "--seed", "3"}) {}
  json Call(const json& request) {
    json answer = game.Call(request);
    EXPECT_TRUE(answer.value("ok", false)) << request.dump() << " -> " << answer.dump();
    return answer;
  }
  json Dump() { return Call({{"cmd", "dump"}}); }
  json Tutorial() { return Dump()["tutorial"]; }
  std::string Shown() { return Dump()["page"].value("shown", ""); }
  std::string Pref(const std::string& key) { return Call({{"cmd", "pref_get"}, {"key", key}}).value("value", json()).dump(); }
  // Taps the tutorial tile at its place in the page's list, as a finger would.
  void TapTile(int index) {
    const json tile = Tutorial()["tiles"][index];
    Call({{"cmd", "tap"}, {"x", tile["x"]}, {"y", tile["y"]}});
  }
  void OpenFromMenu() {
    Call({{"cmd", "advance"}, {"seconds", 5}});
    Call({{"cmd", "press"}, {"name", "Canvas/MenuPage/Buttons/NewGame"}});
    Call({{"cmd", "advance"}, {"seconds", 1}});
    ASSERT_EQ(Shown(), "HowtoPlayPage");
  }
};

TEST(HowToPlay, TheGuidedTapsTakeOnlyTheHintedPairAndTheEndHandsOverToWelcomeOne) {
  TempDir data;
  Learner p(data);
  p.OpenFromMenu();
  json t = p.Tutorial();
  EXPECT_EQ(t["guide"], 0);
  EXPECT_EQ(t["tilesLeft"], 8);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(t["tiles"][i]["hinted"], i < 2) << i;
    EXPECT_EQ(t["tiles"][i]["playable"], i < 2) << i;
  }
  // A free tile that is not hinted takes no tap; the hinted one tapped twice is deselected and stays playable.
  p.TapTile(2);
  EXPECT_FALSE(p.Tutorial()["tiles"][2]["selected"]);
  p.TapTile(0);
  EXPECT_TRUE(p.Tutorial()["tiles"][0]["selected"]);
  p.TapTile(0);
  t = p.Tutorial();
  EXPECT_FALSE(t["tiles"][0]["selected"]);
  EXPECT_TRUE(t["tiles"][0]["playable"]);

  for (int pair = 0; pair < 4; ++pair) {
    p.TapTile(2 * pair);
    p.TapTile(2 * pair + 1);
    t = p.Tutorial();
    EXPECT_EQ(t["tilesLeft"], 6 - 2 * pair);
    if (pair < 3) {
      EXPECT_EQ(t["guide"], pair + 1);
      EXPECT_TRUE(t["tiles"][2 * pair + 2]["hinted"]) << "the next pair is hinted";
    }
  }
  // The last guidance text goes with the last pair; the page leaves on the next frame.
  EXPECT_EQ(t["guide"], -1);
  EXPECT_EQ(p.Shown(), "HowtoPlayPage");
  p.Call({{"cmd", "step"}, {"frames", 2}});
  EXPECT_EQ(p.Shown(), "GamePage");
  EXPECT_EQ(p.Pref("CategoryName"), "\"Welcome\"") << "stored, so a restart remembers the hand-over";
  EXPECT_EQ(p.Pref("LevelIndex"), "1");
  p.Call({{"cmd", "advance"}, {"seconds", 3}});
  EXPECT_EQ(p.Dump()["board"]["category"], "Welcome");
  EXPECT_FALSE(p.Tutorial()["shown"]);
}

TEST(HowToPlay, AfterTheFirstLevelTheEndLeadsToTheMenuAndSkipToTheCategories) {
  const struct {
    bool firstGame;
    bool skip;
    const char* page;
  } cases[] = {{true, true, "GamePage"}, {false, true, "CategoriesPage"}, {false, false, "MenuPage"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.page) + (c.skip ? " by skip" : " by the end"));
    TempDir data;
    Learner p(data);
    p.OpenFromMenu();
    // As when a player who has played opens the page again.
    if (!c.firstGame) p.Call({{"cmd", "pref_set"}, {"key", "OnStartPlay"}, {"int", 1}});
    if (c.skip) {
      p.Call({{"cmd", "press"}, {"name", "Canvas/HowtoPlayPage/Skip"}});
    } else {
      for (int i = 0; i < 8; ++i) p.TapTile(i);
      p.Call({{"cmd", "step"}, {"frames", 2}});
    }
    EXPECT_EQ(p.Shown(), c.page);
    EXPECT_EQ(p.Pref("CategoryName"), c.firstGame ? "\"Welcome\"" : "null");
  }
}

TEST(HowToPlay, FreePlayTakesAnyFreePairOnTheAnimalsFacesAndLeavingPutsEverythingBack) {
  TempDir data;
  Learner p(data);
  p.Call({{"cmd", "pref_set"}, {"key", "BG"}, {"string", "Background_20"}});
  p.OpenFromMenu();
  EXPECT_NE(p.Tutorial()["background"].get<std::string>().find("Background_20"), std::string::npos);
  p.TapTile(0);  // a selection left over from the guided mode does not carry into free play
  p.Call({{"cmd", "press"}, {"name", "Canvas/HowtoPlayPage/FreePlay"}});
  json t = p.Tutorial();
  EXPECT_TRUE(t["freePlay"]);
  EXPECT_EQ(t["guide"], -1);
  EXPECT_NE(t["background"].get<std::string>().find("Background_23"), std::string::npos);
  for (const json& tile : t["tiles"]) {
    EXPECT_NE(tile["face"].get<std::string>().find("animals_"), std::string::npos) << tile.dump();
    EXPECT_FALSE(tile["selected"]);
    EXPECT_FALSE(tile["hinted"]);
  }
  // The row's two ends are free and alike: no hint needed.
  p.TapTile(2);
  p.TapTile(3);
  t = p.Tutorial();
  EXPECT_EQ(t["tilesLeft"], 6);
  EXPECT_FALSE(t["tiles"][2]["shown"]);

  p.Call({{"cmd", "press"}, {"name", "Canvas/HowtoPlayPage/Skip"}});
  EXPECT_EQ(p.Shown(), "GamePage");
  t = p.Tutorial();
  EXPECT_NE(t["background"].get<std::string>().find("Background_20"), std::string::npos);
  for (const json& tile : t["tiles"]) {
    EXPECT_TRUE(tile["shown"]);
    EXPECT_NE(tile["face"].get<std::string>().find("mahjong_"), std::string::npos) << tile.dump();
  }
}

// On a phone's narrow screen the row of tiles shows whole, with room to the edges, guided and in free play
// (whose row once kept the guided zoom and ran off both edges).
TEST(HowToPlay, TheRowFitsANarrowScreenGuidedAndInFreePlay) {
  for (const char* size : {"360x720", "540x960"}) {
    SCOPED_TRACE(size);
    TempDir data;
    GameProcess game({TILEWISE_BINARY, "--automate", "--data-dir", data.path().string(), "--seed", "3", "--size", size});
    auto call = [&game](const json& request) {
      json answer = game.Call(request);
      EXPECT_TRUE(answer.value("ok", false)) << request.dump() << " -> " << answer.dump();
      return answer;
    };
    call({{"cmd", "advance"}, {"seconds", 5}});
    call({{"cmd", "press"}, {"name", "Canvas/MenuPage/Buttons/NewGame"}});
    for (const char* step : {"guided", "free play"}) {
      SCOPED_TRACE(step);
      if (std::string(step) == "free play") call({{"cmd", "press"}, {"name", "Canvas/HowtoPlayPage/FreePlay"}});
      call({{"cmd", "advance"}, {"seconds", 1.5}});
      const json dump = call({{"cmd", "dump"}});
      constexpr float width = 1080;  // canvas units across a portrait screen
      std::vector<float> xs;
      for (const json& tile : dump["tutorial"]["tiles"]) xs.push_back(tile["x"].get<float>());
      ASSERT_GE(xs.size(), 2u);
      std::sort(xs.begin(), xs.end());
      float pitch = width;  // the tiles of the row stand side by side: one tile's width apart
      for (size_t i = 1; i < xs.size(); ++i)
        if (xs[i] - xs[i - 1] > 1) pitch = std::min(pitch, xs[i] - xs[i - 1]);
      EXPECT_GT(xs.front() - pitch / 2, 0.02f * width);
      EXPECT_LT(xs.back() + pitch / 2, 0.98f * width);
    }
  }
}

}  // namespace
}  // namespace tw::test
