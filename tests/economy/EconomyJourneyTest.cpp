// The economy as a player meets it, through the automation protocol of the real game: out of hints, one
// bought for 30 coins, none for 29, one for a sponsored break watched to its end, none for one left early,
// then the store from buy-pack and 40 coins for a break; the level clock stands still all along. And a
// purchase survives the game being killed right after the frame that made it.
#include <gtest/gtest.h>

#include <string>

#include "play/GameProcess.h"
#include "support/TempDir.h"

namespace tw::test {
namespace {

using nlohmann::json;

struct Player {
  GameProcess game;
  explicit Player(const TempDir& data)
      : game({TILEWISE_BINARY, "--automate", "--data-dir", data.path().string(), "--seed", "3"}) {}
  json Call(const json& request) {
    json answer = game.Call(request);
    EXPECT_TRUE(answer.value("ok", false)) << request.dump() << " -> " << answer.dump();
    return answer;
  }
  void Press(const std::string& name) { Call({{"cmd", "press"}, {"name", name}}); }
  void Advance(double seconds) { Call({{"cmd", "advance"}, {"seconds", seconds}}); }
  void Set(const std::string& key, int value) { Call({{"cmd", "pref_set"}, {"key", key}, {"int", value}}); }
  int Get(const std::string& key) { return Call({{"cmd", "pref_get"}, {"key", key}}).value("value", -1); }
  json Dump() { return Call({{"cmd", "dump"}}); }
  double Clock() { return Dump()["play"]["timer"]["time"].get<double>(); }
  void StartLevel() {
    Advance(5);
    Call({{"cmd", "level"}, {"category", "Welcome"}, {"number", 1}});
    Advance(4);
  }
  void OpenHintPanel() {
    Set("Hint", 0);
    Press("Canvas/GamePage/AidBar/Hint");
    Advance(1.1);  // it grows in
  }
};

constexpr const char* kHint = "Canvas/GamePage/HintPanel/Box/";

TEST(EconomyJourney, BoostersForCoinsAndForSponsoredBreaksWhileTheClockStandsStill) {
  TempDir data;
  Player p(data);
  p.StartLevel();
  p.Set("Coins", 59);
  p.OpenHintPanel();
  p.Press(std::string(kHint) + "Use30Coins");
  EXPECT_EQ(p.Get("Coins"), 29);
  EXPECT_EQ(p.Get("Hint"), 1);
  // From here on a panel or a break is always open, until the store closes.
  p.OpenHintPanel();
  const double clock = p.Clock();
  p.Press(std::string(kHint) + "Use30Coins");
  EXPECT_EQ(p.Get("Coins"), 29) << "29 coins buy nothing";
  EXPECT_EQ(p.Dump()["play"]["panels"], json::array({"HintPanel"}));

  // A break watched to its end.
  p.Press(std::string(kHint) + "WatchAd");
  json ads = p.Dump()["ads"];
  EXPECT_EQ(ads["state"], "showing");
  EXPECT_TRUE(ads["pendingRequest"].get<bool>());
  EXPECT_GT(ads["break"]["secondsLeft"].get<double>(), 4.5);
  p.Advance(5.2);
  EXPECT_TRUE(p.Dump()["ads"]["break"]["canClaim"].get<bool>());
  EXPECT_EQ(p.Clock(), clock);
  p.Press("Canvas/SponsoredBreak/Box/Card/Close");
  p.Call({{"cmd", "step"}, {"frames", 2}});
  EXPECT_EQ(p.Get("Hint"), 1);
  EXPECT_EQ(p.Dump()["play"]["panels"], json::array()) << "the reward closed the hint panel";

  // A break left early pays nothing and the panel waits.
  p.OpenHintPanel();
  const double clock2 = p.Clock();
  p.Advance(0.6);  // the next break has loaded
  p.Press(std::string(kHint) + "WatchAd");
  p.Advance(2);
  p.Call({{"cmd", "key"}, {"key", "Escape"}});
  p.Advance(1);
  EXPECT_EQ(p.Get("Hint"), 0);
  EXPECT_EQ(p.Dump()["play"]["panels"], json::array({"HintPanel"}));

  // The store from buy-pack, and 40 coins for a break.
  p.Press(std::string(kHint) + "BuyPack");
  p.Advance(1.1);
  EXPECT_EQ(p.Dump()["page"]["overlays"], json::array({"StorePanel"}));
  p.Press("Canvas/StorePanel/Box/Box/WatchAd");
  p.Advance(5.2);
  p.Press("Canvas/SponsoredBreak/Box/Card/Close");
  p.Call({{"cmd", "step"}, {"frames", 2}});
  EXPECT_EQ(p.Get("Coins"), 69);
  EXPECT_EQ(p.Clock(), clock2) << "the level clock did not run under any of it";
  p.Press("Canvas/StorePanel/Box/Box/Close");
  EXPECT_EQ(p.Dump()["page"]["overlays"], json::array());
  p.Advance(1);
  EXPECT_GT(p.Clock(), clock2);
}

TEST(EconomyJourney, APurchaseSurvivesAKillRightAfterItsFrame) {
  TempDir data;
  {
    Player p(data);
    p.StartLevel();
    p.Set("Coins", 30);
    p.OpenHintPanel();
    p.Press(std::string(kHint) + "Use30Coins");
    p.game.Kill();
  }
  Player again(data);
  EXPECT_EQ(again.Get("Coins"), 0);
  EXPECT_EQ(again.Get("Hint"), 1);
}

}  // namespace
}  // namespace tw::test
