// What the pages' and panels' links do in the game as shipped: the store's sounds and analytics on the menu
// and over a level, the coin counter after a payment, and the way from page to page. Driven through
// automation, pressing the game's own buttons; the page and panel tests beside these use stand-in links.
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
                          "2024-03-05T10:00:00", "--ads", "available"}) {
    Advance(6);
    Take();
  }
  void Advance(double seconds) { Call({{"cmd", "advance"}, {"seconds", seconds}}); }
  void Press(const std::string& name, double settle = 1.2) { AutomationPlayer::Press(name, settle); }
  void Set(const std::string& key, int value) { Call({{"cmd", "pref_set"}, {"key", key}, {"int", value}}); }
  // What the dumps since the last Take reported: sound requests ("music:NAME looping", "stop:NAME") and
  // analytics events, in order.
  std::vector<std::string> sounds, events;
  json last;
  void Take() {
    sounds.clear();
    events.clear();
    Dump();
  }
  json Dump() {
    last = Call({{"cmd", "dump"}});
    for (const json& s : last["sounds"]) {
      const std::string name = s.value("name", "");
      if (s.value("stop", false)) sounds.push_back("stop:" + name);
      else if (s.value("as", "") == "music") sounds.push_back("music:" + name + (s.value("loop", false) ? " looping" : ""));
    }
    for (const json& e : last["analytics"]["events"]) events.push_back(e.value("event", ""));
    return last;
  }
  std::string Page() { return Dump()["page"]["shown"]; }
  std::string Text(const std::string& path) {
    Dump();
    for (const json& w : last["widgets"])
      if (w["path"] == path) return w.value("text", "");
    return "";
  }
  bool Shows(const std::string& path) {
    Dump();
    for (const json& w : last["widgets"])
      if (w["path"] == path) return true;
    return false;
  }
  bool Heard(const std::string& sound) const {
    for (const std::string& s : sounds)
      if (s == sound) return true;
    return false;
  }
  bool Reported(const std::string& event) const {
    for (const std::string& e : events)
      if (e == event) return true;
    return false;
  }
};

constexpr const char* kBalance = "Canvas/CoinCounter/Balance";

TEST(WiredLinks, TheStoreStopsAndResumesThePagesMusicReportsAndTheCounterShowsWhatItPaid) {
  TempDir data;
  Player p(data);
  p.Press("Canvas/CoinCounter");
  p.Dump();
  EXPECT_TRUE(p.Reported("store_enter"));
  EXPECT_TRUE(p.Heard("stop:menu_background"));
  p.Take();
  p.Press("Canvas/StorePanel/Box/Box/WatchAd", 5.5);
  p.Press("Canvas/SponsoredBreak/Box/Card/Close");
  p.Take();
  p.Press("Canvas/StorePanel/Box/Box/Close", 5);  // the counter runs up to the balance
  p.Dump();
  EXPECT_TRUE(p.Reported("store_close"));
  EXPECT_TRUE(p.Heard("music:menu_background looping"));
  EXPECT_EQ(p.Text(kBalance), "40\u00A0coins");

  // Over a level: the level's own music stops while the store is open and comes back looping.
  p.Call({{"cmd", "level"}, {"category", "Welcome"}, {"number", 1}});
  p.Advance(4);
  p.Take();
  p.Press("Canvas/CoinCounter");
  p.Dump();
  EXPECT_TRUE(p.Heard("stop:game_background"));
  p.Take();
  p.Press("Canvas/StorePanel/Box/Box/Close");
  p.Dump();
  EXPECT_TRUE(p.Heard("music:game_background looping"));
}

TEST(WiredLinks, ACollectedRewardDayShowsOnTheCoinCounter) {
  TempDir data;
  Player p(data);
  // Days one to four are claimed; the fifth pays 25 coins.
  p.Set("RewardedDays", 5);
  for (int day = 1; day <= 4; ++day) p.Set("RewardClaim_" + std::to_string(day), 1);
  p.Press("Canvas/MenuPage/RewardTimer");
  p.Press("Canvas/DailyRewardPanel/Box/Body/Days/Day5");
  p.Press("Canvas/DailyRewardGotPanel/Box/Body/Collect", 4);
  p.Press("Canvas/DailyRewardPanel/Box/Body/Close", 3);
  EXPECT_EQ(p.Call({{"cmd", "pref_get"}, {"key", "Coins"}}).value("value", 0), 25);
  EXPECT_EQ(p.Text(kBalance), "25\u00A0coins");
}

TEST(WiredLinks, PagesLeadOnBackAndToTheStoreAndTheMenuPlaysItsMusicAgain) {
  TempDir data;
  Player p(data);
  for (const char* key : {"StartedPlay", "OnStartPlay", "HowToPlayShown"}) p.Set(key, 1);
  p.Press("Canvas/MenuPage/Buttons/NewGame");
  ASSERT_EQ(p.Page(), "CategoriesPage");
  p.Press("Canvas/CategoriesPage/List/Content/Welcome");
  EXPECT_EQ(p.Page(), "LevelsPage") << "a category leads to its levels";
  p.Call({{"cmd", "key"}, {"key", "Escape"}});
  p.Advance(1.2);
  EXPECT_EQ(p.Page(), "CategoriesPage") << "back";
  p.Press("Canvas/CoinCounter");
  EXPECT_TRUE(p.Shows("Canvas/StorePanel/Box/Box/Close")) << "the coin counter opens the store";
  p.Press("Canvas/StorePanel/Box/Box/Close");
  p.Press("Canvas/CategoriesPage/List/Content/Welcome");
  p.Call({{"cmd", "press"}, {"name", "Canvas/LevelsPage/List/Content/Row1/Level1"}});
  p.Advance(0.5);
  EXPECT_TRUE(p.Dump()["play"]["loadingScreen"].get<bool>()) << "a level opens behind the loading screen";
  p.Advance(4);
  EXPECT_EQ(p.Page(), "GamePage");
  p.Press("Canvas/GamePage/Pause", 1.4);
  p.Take();
  p.Press("Canvas/GamePage/PausePanel/Box/Box/MainMenu", 1.4);
  EXPECT_EQ(p.Page(), "MenuPage");
  EXPECT_TRUE(p.Heard("music:menu_background looping"));
}

// The language panel opened over a level (pause, settings, language): the pages take the new texts at once,
// and once every panel is closed the level's clock runs again and its music plays, looping.
TEST(WiredLinks, ALanguageChosenOverALevelReachesThePagesAndTheLevelGoesOnAfterwards) {
  TempDir data;
  Player p(data);
  p.Call({{"cmd", "level"}, {"category", "Welcome"}, {"number", 1}});
  p.Advance(4);
  p.Press("Canvas/GamePage/Pause", 1.4);
  p.Press("Canvas/GamePage/PausePanel/Box/Box/Settings");
  p.Press("Canvas/SettingsPanel/Box/Body/Language");
  p.Press("Canvas/LanguagePanel/Box/Body/German", 0.5);
  EXPECT_EQ(p.Text("Canvas/GamePage/PausePanel/Box/Box/Continue/Text"), "Fortsetzen");
  const double held = p.Dump()["play"]["timer"]["time"].get<double>();
  p.Advance(2);
  EXPECT_EQ(p.Dump()["play"]["timer"]["time"].get<double>(), held) << "the clock waits while panels are open";
  p.Press("Canvas/LanguagePanel/Box/Body/Close");
  if (p.Shows("Canvas/SettingsPanel/Box/Body/Close")) p.Press("Canvas/SettingsPanel/Box/Body/Close");
  p.Take();
  p.Press("Canvas/GamePage/PausePanel/Box/Box/Continue", 2);
  p.Dump();
  EXPECT_GT(p.last["play"]["timer"]["time"].get<double>(), held + 1) << "the clock runs again";
  EXPECT_TRUE(p.Heard("music:game_background looping"));
}

// The music switch speaks for the page it is opened over: the menu's music there, the level's over a level.
TEST(WiredLinks, TheMusicSwitchStopsAndStartsThePagesOwnMusic) {
  TempDir data;
  Player p(data);
  const std::string music = "Canvas/SettingsPanel/Box/Body/Music/Switch";
  p.Press("Canvas/MenuPage/Settings");
  p.Take();
  p.Press(music, 0.5);
  p.Dump();
  EXPECT_TRUE(p.Heard("stop:menu_background"));
  p.Take();
  p.Press(music, 0.5);
  p.Dump();
  EXPECT_TRUE(p.Heard("music:menu_background looping"));
  p.Press("Canvas/SettingsPanel/Box/Body/Close");

  p.Call({{"cmd", "level"}, {"category", "Welcome"}, {"number", 1}});
  p.Advance(4);
  p.Press("Canvas/GamePage/Pause", 1.4);
  p.Press("Canvas/GamePage/PausePanel/Box/Box/Settings");
  p.Take();
  p.Press(music, 0.5);
  p.Dump();
  EXPECT_TRUE(p.Heard("stop:game_background"));
  p.Take();
  p.Press(music, 0.5);
  p.Dump();
  EXPECT_TRUE(p.Heard("music:game_background looping"));
}

}  // namespace
}  // namespace tw::test
