// A player's days, driven from outside through automation with a moving --now: the reward track across
// starts of the game, and today's challenge played, won and crowned, then a past day played after a break.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/AutomationPlayer.h"
#include "support/TempDir.h"

namespace tw::test {
namespace {

using nlohmann::json;

// Launches the game binary with a fixed seed and a given start time, sends it JSON commands and
// checks what its dumps report. Progress passes from one Player to the next through the data
// directory they share, so a test skips to another day by starting a new Player with a later time.
// Within a run, time is moved by advance commands and by the settle time of each press. A dump is
// a snapshot, so it has to be taken again after an action before the result can be checked.
struct Player : AutomationPlayer {
  Player(const TempDir& data, const std::string& now)
      : AutomationPlayer(
            {TILEWISE_BINARY, "--automate", "--data-dir", data.path().string(), "--seed", "3", "--now", now}) {
    Call({{"cmd", "advance"}, {"seconds", 5}});
  }
  void Press(const std::string& name, double settle = 1.2) { AutomationPlayer::Press(name, settle); }
  json Daily() { return Call({{"cmd", "dump"}})["daily"]; }
  // A reply without a value reads as 0, so a key that was never stored looks the same as a stored
  // zero.
  int Pref(const std::string& key) { return game.Call({{"cmd", "pref_get"}, {"key", key}}).value("value", 0); }

  // Pairs free tiles by face until the board is empty, shuffling out of dead ends.
  void ClearBoard() {
    // The bound turns a board that never clears into a failure instead of an endless loop. Each
    // pass taps at most one pair or asks for one shuffle.
    for (int step = 0; step < 400; ++step) {
      const json dump = Call({{"cmd", "dump"}});
      const json& board = dump["board"];
      const json& panels = dump["play"]["panels"];
      if (board["loading"].get<bool>() || !panels.empty()) {
        for (const char* stuck : {"OutOfMovements", "StillOutOfMovements"})
          for (const json& p : panels)
            if (p == stuck) Call({{"cmd", "press"}, {"name", std::string("Canvas/GamePage/") + stuck + "/Box/Shuffle"}});
        Call({{"cmd", "advance"}, {"seconds", 1.0}});
        // A panel may stay up over a cleared board. Without this exit the loop would keep passing
        // through here until its 400 steps ran out.
        if (board["tiles"].empty()) return;
        continue;
      }
      if (board["tiles"].empty()) return;
      const std::vector<json> pair = FirstFreePair(board);
      for (const json& tile : pair) game.Call(TapTileRequest(tile));
      // With no free pair the tap loop above did nothing, so the key is the move for this step.
      // The next dump shows whether it helped or a dead-end panel came up.
      if (pair.empty()) Call({{"cmd", "key"}, {"key", "S"}});
      Call({{"cmd", "advance"}, {"seconds", 1.0}});
    }
    FAIL() << "the board was not cleared";
  }
};

TEST(DailyJourney, TheRewardTrackOpensADayAtATime) {
  TempDir data;
  {
    // The inner scope ends this run before the next Player starts on the same directory.
    Player p(data, "2024-03-05T10:00:00");
    EXPECT_EQ(p.Pref("RewardedDays"), 1);
    EXPECT_EQ(p.Daily()["timer"]["text"], "Reward ready!");
    p.Press("Canvas/MenuPage/RewardTimer");
    p.Press("Canvas/DailyRewardPanel/Box/Body/Days/Day1");
    p.Press("Canvas/DailyRewardGotPanel/Box/Body/Collect");
    EXPECT_EQ(p.Pref("Hint"), 1);
    EXPECT_EQ(p.Pref("Shuffle"), 1);
    // Pressing the claimed day again opens nothing and pays nothing.
    p.Press("Canvas/DailyRewardPanel/Box/Body/Days/Day1");
    EXPECT_TRUE(p.Daily()["reward"]["message"].is_null());
    EXPECT_EQ(p.Pref("Hint"), 1);
    p.Call({{"cmd", "advance"}, {"seconds", 10}});
    EXPECT_EQ(p.Pref("RewardedDays"), 1);
    // Comparing rfind at position 0 is a starts-with test. Start-up, four presses and the 10
    // seconds use up about 20 seconds of the day, so the line is near 23:59:40, and the exact
    // second is left open.
    EXPECT_EQ(p.Daily()["timer"]["text"].get<std::string>().rfind("Next reward in 23:59:", 0), 0u);
  }
  {
    // This is 24 hours and 15 seconds after the first start, just past the one-day wait, so the
    // second day is open as soon as the game is up.
    Player p(data, "2024-03-06T10:00:15");
    EXPECT_EQ(p.Pref("RewardedDays"), 2);
    p.Press("Canvas/MenuPage/RewardTimer");
    p.Press("Canvas/DailyRewardPanel/Box/Body/Days/Day2");
    p.Press("Canvas/DailyRewardGotPanel/Box/Body/Double");
    // Day two is worth 2 hints and 1 shuffle. Doubled, that is 4 and 2 on top of the 1 and 1 from
    // day one.
    EXPECT_EQ(p.Pref("Hint"), 1 + 4);  // paid at once, before the break ends
    EXPECT_EQ(p.Pref("Shuffle"), 1 + 2);
    p.Call({{"cmd", "advance"}, {"seconds", 30}});
    EXPECT_EQ(p.Pref("RewardedDays"), 2);
  }
  // Each start comes more than a day after the one before and opens at most one day, however long
  // the gap. Five starts take the count from 2 to 7; the sixth must leave it there.
  for (const char* now : {"2024-03-08T10:01:00", "2024-03-09T10:02:00", "2024-03-10T10:03:00", "2024-03-11T10:04:00",
                          "2024-03-12T10:05:00", "2024-03-20T10:06:00"}) {
    Player p(data, now);
    EXPECT_LE(p.Pref("RewardedDays"), 7);
  }
  EXPECT_EQ(Player(data, "2024-04-20T10:00:00").Pref("RewardedDays"), 7);
}

TEST(DailyJourney, TodaysChallengeIsWonAndCrownedThenAPastDayIsPlayed) {
  TempDir data;
  Player p(data, "2024-03-05T10:00:00");
  p.Press("Canvas/MenuPage/Buttons/Daily");
  json challenge = p.Daily()["challenge"];
  // The order is day, month, year. The assertion is fatal because everything below relies on the
  // 5th being selected.
  ASSERT_EQ(challenge["selected"], json::array({5, 3, 2024}));
  EXPECT_TRUE(challenge["free"].get<bool>());
  const std::string category = challenge["categoryName"];
  const int level = challenge["levelIndex"];
  p.Press("Canvas/DailyChallengePanel/Box/Body/Play", 3);
  const json started = p.Call({{"cmd", "dump"}});
  EXPECT_EQ(started["board"]["category"], category);
  EXPECT_EQ(started["board"]["level"], level);
  // Stays empty if the badge is not among the dumped widgets, so the comparison below also fails
  // when the badge is missing.
  std::string badge;
  for (const json& w : started["widgets"])
    if (w["path"] == "Canvas/GamePage/DailyBadge/Text") badge = w.value("text", "");
  EXPECT_EQ(badge, "Daily challenge\n5\u00A0March");
  p.ClearBoard();
  // Waits out the celebration, since the Next button belongs to the panel that follows it.
  p.Call({{"cmd", "advance"}, {"seconds", 8}});
  p.Press("Canvas/GamePage/LevelCompletePanel/Box/Body/Next");
  // One win writes two keys, one for the date and one for its month, both without leading zeros.
  EXPECT_EQ(p.Pref("Save date:5/3/2024"), 1);
  EXPECT_EQ(p.Pref("Save days:3/2024"), 1);
  challenge = p.Daily()["challenge"];
  EXPECT_FALSE(challenge["isFromDailyChallenge"].get<bool>());
  EXPECT_FALSE(challenge["newMarker"].get<bool>());
  EXPECT_TRUE(challenge["panelOpen"].get<bool>());
  // This list is indexed by date from zero, so 4 is the 5th. The Item names used in the presses
  // count grid cells instead: March 2024 begins in the sixth cell, which makes the 2nd Item7.
  EXPECT_TRUE(challenge["calendar"]["days"][4]["crown"].get<bool>());

  // A past day: the game page opens with a break over it, and plays that day's level.
  p.Press("Canvas/DailyChallengePanel/Box/Body/Calendar/Days/Item7", 0.1);  // the 2nd
  // Kept from before Play, because the level that opens under the break is compared with it.
  challenge = p.Daily()["challenge"];
  EXPECT_FALSE(challenge["free"].get<bool>());
  p.Press("Canvas/DailyChallengePanel/Box/Body/Play", 3);
  json dump = p.Call({{"cmd", "dump"}});
  EXPECT_EQ(dump["page"]["shown"], "GamePage");
  EXPECT_EQ(dump["ads"]["state"], "showing");
  EXPECT_EQ(dump["board"]["category"], challenge["categoryName"]);
  // Leaving through the pause panel saves it as a daily and shows the current month again.
  p.Call({{"cmd", "key"}, {"key", "Escape"}});  // the break, dismissed
  p.Press("Canvas/GamePage/Pause");
  p.Press("Canvas/GamePage/PausePanel/Box/Box/MainMenu");
  dump = p.Call({{"cmd", "dump"}});
  EXPECT_EQ(dump["savedGame"]["level"]["isDaily"], true);
  EXPECT_EQ(dump["savedGame"]["level"]["dailyDate"], "2/3/2024");
  // The selection has gone back from the 2nd to today, while the saved game above still carries
  // the 2nd.
  EXPECT_EQ(dump["daily"]["challenge"]["selected"], json::array({5, 3, 2024}));
  EXPECT_FALSE(dump["daily"]["challenge"]["isFromDailyChallenge"].get<bool>());

  // Browsing a year back and forth again.
  p.Press("Canvas/MenuPage/Buttons/Daily");
  p.Press("Canvas/DailyChallengePanel/Box/Body/Calendar/MonthBar/YearPrev", 0.1);
  EXPECT_EQ(p.Daily()["challenge"]["calendar"]["year"], 2023);
  p.Press("Canvas/DailyChallengePanel/Box/Body/Calendar/MonthBar/YearNext", 0.1);
  challenge = p.Daily()["challenge"];
  EXPECT_EQ(challenge["calendar"]["year"], 2024);
  // The crown has to return with its month after the calendar has shown another year.
  EXPECT_TRUE(challenge["calendar"]["days"][4]["crown"].get<bool>());
}

// A day still to come answers its tap: a line under the panel says when it opens, and the day chosen stays.
TEST(DailyJourney, ADayStillToComeSaysItOpensOnItsDayAndChoosesNothing) {
  TempDir data;
  Player p(data, "2024-03-05T10:00:00");
  p.Press("Canvas/MenuPage/Buttons/Daily");
  const std::string notice = "Canvas/DailyChallengePanel/Box/Body/DayNotice";
  // Takes a new dump on every call. An empty result means the widget is not listed, while "?"
  // means it is listed without a text.
  auto shown = [&](const std::string& path) {
    const json dump = p.Call({{"cmd", "dump"}});
    for (const json& w : dump["widgets"])
      if (w["path"] == path) return w.value("text", std::string("?"));
    return std::string();
  };
  EXPECT_EQ(shown(notice), "");
  const json before = p.Daily()["challenge"];
  // Sent as a plain command so that the reply can be read. It names the widget that took the
  // press, which proves that the unchanged selection below is not just a tap that missed.
  const json tap = p.Call({{"cmd", "press"}, {"name", "Canvas/DailyChallengePanel/Box/Body/Calendar/Days/Item12"}});
  ASSERT_EQ(tap["widget"], "Canvas/DailyChallengePanel/Box/Body/Calendar/Days/Item12");  // the 7th
  p.Call({{"cmd", "advance"}, {"seconds", 0.3}});
  EXPECT_EQ(shown(notice), "This challenge opens on its day.");
  EXPECT_EQ(p.Daily()["challenge"]["selected"], before["selected"]);
  EXPECT_EQ(p.Daily()["challenge"]["chosenCell"], before["chosenCell"]);
  p.Press("Canvas/DailyChallengePanel/Box/Body/Calendar/Days/Item7", 0.3);  // the 2nd: a past day is chosen
  EXPECT_EQ(shown(notice), "");
  EXPECT_EQ(p.Daily()["challenge"]["selected"], json::array({2, 3, 2024}));
}

TEST(DailyJourney, AContinuedDailyChallengeStaysADaily) {
  TempDir data;
  Player p(data, "2024-03-05T10:00:00");
  p.Call({{"cmd", "level"}, {"category", "Welcome"}, {"number", 1}});
  p.Call({{"cmd", "advance"}, {"seconds", 3}});
  p.Press("Canvas/GamePage/Pause");
  p.Press("Canvas/GamePage/PausePanel/Box/Box/Daily");
  // Comparing the whole array also proves that the pause panel is no longer among the overlays.
  EXPECT_EQ(p.Call({{"cmd", "dump"}})["page"]["overlays"], json::array({"DailyChallengePanel"}));
  p.Press("Canvas/DailyChallengePanel/Box/Body/Calendar/Days/Item7", 0.1);  // the 2nd
  const json challenge = p.Daily()["challenge"];
  // The short settle leaves the break still on screen for Escape to dismiss.
  p.Press("Canvas/DailyChallengePanel/Box/Body/Play", 1);
  p.Call({{"cmd", "key"}, {"key", "Escape"}});  // the break, dismissed: the level is played all the same
  p.Call({{"cmd", "advance"}, {"seconds", 3}});
  p.Press("Canvas/GamePage/Pause");
  p.Press("Canvas/GamePage/PausePanel/Box/Box/MainMenu");
  p.Press("Canvas/MenuPage/Buttons/Continue", 3);
  const json dump = p.Call({{"cmd", "dump"}});
  EXPECT_EQ(dump["page"]["shown"], "GamePage");
  EXPECT_EQ(dump["board"]["category"], challenge["categoryName"]);
  EXPECT_EQ(dump["board"]["level"], challenge["levelIndex"]);
  // Going to the main menu drops the daily state, so Continue has to restore both the flag and the
  // 2nd from the saved game, not fall back to today.
  EXPECT_TRUE(dump["daily"]["challenge"]["isFromDailyChallenge"].get<bool>());
  EXPECT_EQ(dump["daily"]["challenge"]["selected"], json::array({2, 3, 2024}));
}

}  // namespace
}  // namespace tw::test
