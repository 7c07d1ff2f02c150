// Every sponsored break that a panel offers pays exactly once once its countdown is over, however it is then
// closed, and the reward panel's "Watch ad" is wired in the game as shipped: driven through automation,
// pressing the game's own buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/AutomationPlayer.h"
#include "support/TempDir.h"

namespace tw::test {
namespace {

using nlohmann::json;

struct Player : AutomationPlayer {
  explicit Player(const TempDir& data, const std::string& ads = "available")
      : AutomationPlayer({TILEWISE_BINARY, "--automate", "--data-dir", data.path().string(), "--seed", "3", "--now",
                          "2024-03-05T10:00:00", "--ads", ads}) {
    Advance(5);
  }
  void Advance(double seconds) { Call({{"cmd", "advance"}, {"seconds", seconds}}); }
  void Press(const std::string& name, double settle = 1.2) { AutomationPlayer::Press(name, settle); }
  void Set(const std::string& key, int value) { Call({{"cmd", "pref_set"}, {"key", key}, {"int", value}}); }
  int Get(const std::string& key) { return Call({{"cmd", "pref_get"}, {"key", key}}).value("value", 0); }
  // Each dump hands over the analytics events since the last one; they are kept here.
  std::vector<std::string> events;
  json Dump() {
    json dump = Call({{"cmd", "dump"}});
    for (const json& e : dump["analytics"]["events"]) events.push_back(e.value("event", ""));
    return dump;
  }
  // The text of a visible widget ("" when it is not shown).
  std::string Text(const std::string& path) {
    const json dump = Dump();
    for (const json& w : dump["widgets"])
      if (w["path"] == path) return w.value("text", "");
    return "";
  }
  void StartLevel() {
    Call({{"cmd", "level"}, {"category", "Welcome"}, {"number", 1}});
    Advance(4);
  }
  // Clears the board pair by pair and waits out the celebration: the reward panel shows.
  void ClearToReward() {
    for (int round = 0; round < 100; ++round) {
      const json dump = Dump();
      if (dump["board"]["tiles"].empty()) break;
      const std::vector<json> pair = FirstFreePair(dump["board"]);
      ASSERT_FALSE(pair.empty()) << "no free pair on the board";
      for (const json& tile : pair) Call(TapTileRequest(tile));
      Advance(1.0);
    }
    Advance(6.5);
    const json panels = Dump()["play"]["panels"];
    ASSERT_NE(std::find(panels.begin(), panels.end(), "LevelCompletePanel"), panels.end()) << panels.dump();
  }
  int Analytics(const std::string& event) {
    Dump();
    return static_cast<int>(std::count(events.begin(), events.end(), event));
  }
  // Watches the break on screen to its end and closes it the given way; then the frames the payment takes.
  void WatchAndClose(const std::string& how) {
    ASSERT_EQ(Dump()["ads"]["state"], "showing");
    Advance(5.2);
    ASSERT_TRUE(Dump()["ads"]["break"]["canClaim"].get<bool>());
    if (how == "window away and back") {
      Call({{"cmd", "window"}, {"hidden", true}});
      Advance(2);
      Call({{"cmd", "window"}, {"hidden", false}});
    } else if (how == "tap outside, then back key") {
      Call({{"cmd", "tap"}, {"x", 4}, {"y", 4}});  // on the dimmed backdrop, away from the card
    }
    if (how == "close button" || how == "window away and back")
      Call({{"cmd", "press"}, {"name", "Canvas/SponsoredBreak/Box/Card/Close"}});
    else Call({{"cmd", "key"}, {"key", "Escape"}});
    Call({{"cmd", "step"}, {"frames", 3}});
    ASSERT_TRUE(Dump()["ads"]["break"].is_null()) << "the break is closed";
  }
};

constexpr const char* kReward = "Canvas/GamePage/LevelCompletePanel/Box/Body/";
const char* const kEveryWayToClose[] = {"close button", "back key", "tap outside, then back key",
                                        "window away and back"};

// Plays Welcome 10 badly, always the lowest face's last two free tiles, into its first dead end (a fixed deal:
// the seed is given).
void PlayIntoADeadEnd(Player& p) {
  p.Call({{"cmd", "level"}, {"category", "Welcome"}, {"number", 10}});
  p.Advance(4);
  for (int round = 0; round < 100; ++round) {
    const json dump = p.Dump();
    const json& panels = dump["play"]["panels"];
    if (!panels.empty()) {
      ASSERT_EQ(panels, json::array({"OutOfMovements"})) << "the level was meant to end in a dead end";
      return;
    }
    std::map<int, std::vector<json>> freeByFace;
    for (const json& t : dump["board"]["tiles"])
      if (!t.value("isTile", true)) freeByFace[t.value("face", -1)].push_back(t);
    const std::vector<json>* pair = nullptr;
    for (const auto& [face, tiles] : freeByFace)
      if (tiles.size() >= 2) {
        pair = &tiles;
        break;
      }
    ASSERT_NE(pair, nullptr) << "no free pair and no dead-end panel";
    for (size_t i = pair->size() - 2; i < pair->size(); ++i) p.Call(TapTileRequest((*pair)[i]));
    p.Advance(0.6);
  }
  FAIL() << "no dead end";
}

bool HasFreePair(const json& board) {
  std::map<int, int> freeByFace;
  for (const json& t : board["tiles"])
    if (!t.value("isTile", true) && ++freeByFace[t.value("face", -1)] == 2) return true;
  return false;
}

struct Case {
  const char* what;
  std::function<void(Player&)> open;      // up to the break on screen
  std::function<int(Player&)> measure;    // what the reward adds to
  int reward;
};

TEST(BreakPaysOnce, EveryBreakWatchedToItsEndPaysOnceHoweverItIsClosed) {
  const Case cases[] = {
      {"hint panel",
       [](Player& p) {
         p.StartLevel();
         p.Set("Hint", 0);
         p.Press("Canvas/GamePage/AidBar/Hint", 1.1);
         p.Press("Canvas/GamePage/HintPanel/Box/WatchAd", 0.1);
       },
       [](Player& p) { return p.Get("Hint"); }, 1},
      {"shuffle panel",
       [](Player& p) {
         p.StartLevel();
         p.Set("Shuffle", 0);
         p.Press("Canvas/GamePage/AidBar/Shuffle", 1.1);
         p.Press("Canvas/GamePage/ShufflePanel/Box/WatchAd", 0.1);
       },
       [](Player& p) { return p.Get("Shuffle"); }, 1},
      {"store",
       [](Player& p) {
         p.Press("Canvas/CoinCounter", 1.1);
         p.Press("Canvas/StorePanel/Box/Box/WatchAd", 0.1);
       },
       [](Player& p) { return p.Get("Coins"); }, 40},
      {"reward panel",
       [](Player& p) {
         p.StartLevel();
         p.ClearToReward();
         p.Press(std::string(kReward) + "WatchAd", 0.1);
       },
       [](Player& p) { return p.Get("Coins"); }, 15},
      {"past daily challenge",
       [](Player& p) {
         p.Press("Canvas/MenuPage/Buttons/Daily");
         p.Press("Canvas/DailyChallengePanel/Box/Body/Calendar/Days/Item7", 0.1);  // the 2nd
         p.Press("Canvas/DailyChallengePanel/Box/Body/Play", 0.1);
       },
       [](Player& p) { return p.Analytics("daily_challenge_play_with_rewarded_ads"); }, 1},
  };
  for (const Case& c : cases) {
    for (const std::string how : {"close button", "back key"}) {
      SCOPED_TRACE(std::string(c.what) + ", " + how);
      TempDir data;
      Player p(data);
      c.open(p);
      const int before = c.measure(p);
      p.WatchAndClose(how);
      EXPECT_EQ(c.measure(p), before + c.reward);
      p.Advance(3);
      EXPECT_EQ(c.measure(p), before + c.reward) << "paid once";
    }
  }
}

// The dead-end panel's break: the shuffle it earns is credited and spent on the board at once, so the count
// stays where it was and the board has a free pair again; a second payment would leave one shuffle over.
TEST(BreakPaysOnce, TheDeadEndBreakShufflesTheBoardOnceHoweverItIsClosed) {
  for (const std::string how : kEveryWayToClose) {
    SCOPED_TRACE(how);
    TempDir data;
    Player p(data);
    PlayIntoADeadEnd(p);
    p.Set("Shuffle", 0);
    ASSERT_FALSE(HasFreePair(p.Dump()["board"]));
    p.Advance(1);  // the panel grows in
    p.Press("Canvas/GamePage/OutOfMovements/Box/WatchAd", 0.1);
    p.WatchAndClose(how);
    p.Advance(2);  // the shuffle's flight
    const json dump = p.Dump();
    EXPECT_TRUE(dump["play"]["panels"].empty()) << dump["play"]["panels"].dump();
    EXPECT_TRUE(HasFreePair(dump["board"])) << "the board was shuffled";
    EXPECT_EQ(p.Get("Shuffle"), 0) << "credited once and spent on the board";
    p.Advance(3);
    EXPECT_EQ(p.Get("Shuffle"), 0) << "paid once";
  }
}

// The reward track's double pays twice the day's reward at once; the break that follows only shows, and
// closing it, however, pays nothing more; nor does the day's button pressed again.
TEST(BreakPaysOnce, TheRewardTracksDoublePaysOnceHoweverItsBreakIsClosed) {
  auto wallet = [](Player& p) {
    return std::vector<int>{p.Get("Coins"), p.Get("Hint"), p.Get("Shuffle")};
  };
  std::vector<int> single;
  {
    TempDir data;
    Player p(data);
    const std::vector<int> start = wallet(p);
    p.Press("Canvas/MenuPage/RewardTimer");
    p.Press("Canvas/DailyRewardPanel/Box/Body/Days/Day1");
    p.Press("Canvas/DailyRewardGotPanel/Box/Body/Collect");
    single = wallet(p);
    for (size_t i = 0; i < single.size(); ++i) single[i] -= start[i];
    ASSERT_GT(single[0] + single[1] + single[2], 0) << "the day pays something";
  }
  for (const std::string how : kEveryWayToClose) {
    SCOPED_TRACE(how);
    TempDir data;
    Player p(data);
    const std::vector<int> start = wallet(p);
    p.Press("Canvas/MenuPage/RewardTimer");
    p.Press("Canvas/DailyRewardPanel/Box/Body/Days/Day1");
    p.Press("Canvas/DailyRewardGotPanel/Box/Body/Double", 0.1);
    std::vector<int> doubled = start;
    for (size_t i = 0; i < doubled.size(); ++i) doubled[i] += 2 * single[i];
    EXPECT_EQ(wallet(p), doubled) << "paid at once";
    p.WatchAndClose(how);
    p.Advance(3);
    EXPECT_EQ(wallet(p), doubled) << "the break pays nothing more";
    p.Press("Canvas/DailyRewardPanel/Box/Body/Days/Day1");
    if (p.Dump()["daily"].dump().find("DailyRewardGotPanel") != std::string::npos)
      p.Press("Canvas/DailyRewardGotPanel/Box/Body/Collect");
    EXPECT_EQ(wallet(p), doubled) << "a claimed day pays once";
  }
}

TEST(BreakPaysOnce, TheRewardPanelsBreakPaysTheLevelsCoinsAgainAndIsSpentForTheShowing) {
  TempDir data;
  Player p(data);
  p.StartLevel();
  const int start = p.Get("Coins");
  p.ClearToReward();
  const int paid = p.Get("Coins") - start;
  ASSERT_EQ(paid, 15) << "three stars on Welcome 1";
  p.Press(std::string(kReward) + "WatchAd", 0.1);
  p.WatchAndClose("close button");
  EXPECT_EQ(p.Get("Coins"), start + 2 * paid);
  p.Advance(0.1 * 2 * paid + 0.5);
  EXPECT_EQ(p.Text(std::string(kReward) + "Reward/Amount"), "+" + std::to_string(2 * paid))
      << "the counter runs to the doubled amount";
  // Spent for this showing: a second press asks for nothing.
  p.Call({{"cmd", "press"}, {"name", std::string(kReward) + "WatchAd"}});
  p.Advance(0.5);
  EXPECT_TRUE(p.Dump()["ads"]["break"].is_null());
  EXPECT_EQ(p.Get("Coins"), start + 2 * paid);
  // On to the next level: the coin label over the board shows the balance.
  p.Press(std::string(kReward) + "Next", 4);
  EXPECT_EQ(p.Text("Canvas/CoinCounter/Balance"), std::to_string(start + 2 * paid) + "\u00A0coins");
}

TEST(BreakPaysOnce, ARewardBreakDismissedOrUnavailablePaysNothingAndSpendsTheButton) {
  for (const std::string ads : {"available", "none"}) {
    SCOPED_TRACE(ads);
    TempDir data;
    Player p(data, ads);
    p.StartLevel();
    p.ClearToReward();
    const int coins = p.Get("Coins");
    p.Press(std::string(kReward) + "WatchAd", 0.1);
    if (ads == "available") {
      EXPECT_EQ(p.Dump()["ads"]["state"], "showing");
      p.Advance(2);
      p.Call({{"cmd", "press"}, {"name", "Canvas/SponsoredBreak/Box/Card/Skip"}});
    }
    p.Advance(7);
    EXPECT_EQ(p.Get("Coins"), coins);
    p.Call({{"cmd", "press"}, {"name", std::string(kReward) + "WatchAd"}});
    p.Advance(1);
    EXPECT_TRUE(p.Dump()["ads"]["break"].is_null()) << "spent for this showing";
    EXPECT_EQ(p.Get("Coins"), coins);
  }
}

}  // namespace
}  // namespace tw::test
