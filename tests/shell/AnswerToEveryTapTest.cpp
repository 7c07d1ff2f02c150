// Every tap gets an answer the player can see, driven through automation: "Use 30 coins" with too few coins
// says so and offers the store; a wrong pair flashes both tiles; a reward day not open yet says when it
// opens; a web page that cannot be opened says so (and the log has a line).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/AutomationPlayer.h"
#include "support/TempDir.h"

namespace tw::test {
namespace {

using nlohmann::json;

struct Player : AutomationPlayer {
  explicit Player(const TempDir& data)
      : AutomationPlayer({TILEWISE_BINARY, "--automate", "--data-dir", data.path().string(), "--seed", "3", "--now",
                          "2024-03-05T10:00:00"}) {
    Call({{"cmd", "advance"}, {"seconds", 5}});
  }
  json Dump() { return Call({{"cmd", "dump"}}); }
  std::string Text(const std::string& path) {
    const json dump = Dump();
    for (const json& w : dump["widgets"])
      if (w["path"] == path) return w.value("text", "");
    return "";
  }
  void Press(const std::string& name, double settle = 1.2) { AutomationPlayer::Press(name, settle); }
};

TEST(AnswerToEveryTap, UseThirtyCoinsWithTooFewSaysSoAndOffersTheStore) {
  TempDir data;
  Player p(data);
  p.Call({{"cmd", "level"}, {"category", "Welcome"}, {"number", 1}});
  p.Call({{"cmd", "advance"}, {"seconds", 4}});
  p.Call({{"cmd", "pref_set"}, {"key", "Hint"}, {"int", 0}});
  p.Call({{"cmd", "pref_set"}, {"key", "Coins"}, {"int", 12}});
  p.Press("Canvas/GamePage/AidBar/Hint");
  const std::string box = "Canvas/GamePage/HintPanel/Box/";
  const std::string offer = p.Text(box + "Message");
  p.Press(box + "Use30Coins", 0.2);
  EXPECT_EQ(p.Text(box + "Message"), "Not enough coins. Get more in the store.") << "was: " << offer;
  EXPECT_EQ(p.Call({{"cmd", "pref_get"}, {"key", "Coins"}})["value"], 12);
  // The store is the offer: the buy-pack button, captioned so; use-30-coins waits for coins.
  EXPECT_EQ(p.Text(box + "BuyPack/Text"), "Get coins");
  p.Press(box + "BuyPack");
  EXPECT_EQ(p.Dump()["page"]["overlays"], json::array({"StorePanel"}));
}

TEST(AnswerToEveryTap, AWrongPairFlashesBothTiles) {
  TempDir data;
  Player p(data);
  p.Call({{"cmd", "level"}, {"category", "Welcome"}, {"number", 1}});
  p.Call({{"cmd", "advance"}, {"seconds", 4}});
  std::vector<json> two;
  const json dump = p.Dump();
  for (const json& t : dump["board"]["tiles"]) {
    if (t["isTile"].get<bool>()) continue;
    if (two.empty() || (two.size() == 1 && t["face"] != two[0]["face"])) two.push_back(t);
  }
  ASSERT_EQ(two.size(), 2u);
  for (const json& t : two) p.Call(TapTileRequest(t));
  json play = p.Dump()["play"];
  EXPECT_EQ(play["selected"], json::array()) << "both deselected";
  ASSERT_EQ(play["wrongPair"].size(), 2u) << "both tiles flash";
  p.Call({{"cmd", "advance"}, {"seconds", 1}});
  EXPECT_EQ(p.Dump()["play"]["wrongPair"], json::array()) << "the flash is short";
}

TEST(AnswerToEveryTap, ARewardDayNotOpenYetSaysWhenItOpens) {
  TempDir data;
  Player p(data);
  p.Press("Canvas/MenuPage/RewardTimer");
  p.Press("Canvas/DailyRewardPanel/Box/Body/Days/Day3", 0.1);
  // Day 1 opened at 10:00:00 and 5 s have passed: day 2 opens a day after it, day 3 a day later.
  const std::string notice = p.Text("Canvas/DailyRewardPanel/Box/Body/DayNotice");
  EXPECT_EQ(notice.rfind("Day 3\u00A0opens in 47:59:5", 0), 0u) << notice;
  EXPECT_TRUE(p.Dump()["daily"]["reward"]["message"].is_null()) << "nothing to claim";
}

TEST(AnswerToEveryTap, AWebPageThatCannotBeOpenedSaysSo) {
  TempDir data;
  Player p(data);
  p.Call({{"cmd", "links"}, {"open", false}});
  p.Press("Canvas/MenuPage/Buttons/MoreGames", 0.2);
  EXPECT_EQ(p.Dump()["notice"], "The page could not be opened.");
  p.Call({{"cmd", "advance"}, {"seconds", 4}});
  EXPECT_EQ(p.Dump()["notice"], "") << "it fades";
  p.Call({{"cmd", "links"}, {"open", true}});
  p.Press("Canvas/MenuPage/Buttons/MoreGames", 0.2);
  EXPECT_EQ(p.Dump()["notice"], "");
}

}  // namespace
}  // namespace tw::test
