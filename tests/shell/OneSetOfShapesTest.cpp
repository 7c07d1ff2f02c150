// One set of shapes across the game as it ships: walking the pages and the panels over them, every visible
// pill button (glossy or cream art, clearly wider than tall, at most 200 units high) has one of two heights, every round button one
// of two sizes and every panel card one of two widths, the ones the shared look gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "look/PageStyle.h"
#include "support/AutomationPlayer.h"
#include "support/TempDir.h"

namespace tw::test {
namespace {

using nlohmann::json;

struct Shapes {
  std::set<int> pills, rounds, cards;
  std::set<std::string> where;  // "<size> <path>" of each, for the message

  void Read(const json& widgets) {
    for (const json& w : widgets) {
      const std::string picture = w.value("picture", "");
      const json& r = w["rect"];
      const double width = r[2].get<double>(), height = r[3].get<double>();
      const std::string path = w["path"].get<std::string>();
      // The reward track's days are tiles cut from the same art, far taller than any pill.
      if (w["kind"] == "Button" && picture.rfind("button_", 0) == 0 && width >= 1.5 * height && height <= 200) {
        pills.insert(static_cast<int>(std::lround(height)));
        where.insert("pill " + std::to_string(std::lround(height)) + " " + path);
      } else if (picture.rfind("btn_", 0) == 0) {
        rounds.insert(static_cast<int>(std::lround(width)));
        where.insert("round " + std::to_string(std::lround(width)) + " " + path);
      } else if (picture == "panel" && w["kind"] == "Image") {
        cards.insert(static_cast<int>(std::lround(width)));
        where.insert("card " + std::to_string(std::lround(width)) + " " + path);
      }
    }
  }
  std::string List() const {
    std::string out;
    for (const std::string& s : where) out += s + "\n";
    return out;
  }
};

TEST(OneSetOfShapes, EveryPageAndPanelUsesTwoPillHeightsTwoRoundSizesAndTwoCardWidths) {
  Shapes seen;
  const auto walk = [&seen](const std::function<void(AutomationPlayer&)>& steps) {
    TempDir data;
    AutomationPlayer p({TILEWISE_BINARY, "--automate", "--data-dir", data.path().string(), "--seed", "3"});
    p.Call({{"cmd", "advance"}, {"seconds", 5}});
    steps(p);
  };
  const auto look = [&seen](AutomationPlayer& p) { seen.Read(p.Call({{"cmd", "dump"}})["widgets"]); };
  const auto openAndLook = [&look](AutomationPlayer& p, const std::string& button) {
    p.Press(button, 1.5);
    look(p);
    p.Call({{"cmd", "key"}, {"key", "Escape"}});
    p.Call({{"cmd", "advance"}, {"seconds", 1}});
  };

  walk([&](AutomationPlayer& p) {
    look(p);
    for (const char* b : {"Canvas/MenuPage/Settings", "Canvas/MenuPage/RewardTimer", "Canvas/MenuPage/Language",
                          "Canvas/MenuPage/Buttons/Daily", "Canvas/CoinCounter"})
      openAndLook(p, b);
    p.Press("Canvas/MenuPage/Settings", 1.5);
    p.Press("Canvas/SettingsPanel/Box/Body/Rate", 1.5);
    look(p);
  });
  walk([&](AutomationPlayer& p) {
    p.Press("Canvas/MenuPage/Buttons/NewGame", 1.5);  // the first game shows how to play
    look(p);
    p.Press("Canvas/HowtoPlayPage/Skip", 1.5);
    p.Call({{"cmd", "key"}, {"key", "Escape"}});
    p.Call({{"cmd", "advance"}, {"seconds", 1.5}});
    look(p);  // the pause panel
    p.Press("Canvas/GamePage/PausePanel/Box/Box/NewGame", 1.5);
    look(p);  // the categories
    p.Press("Canvas/CategoriesPage/List/Content/Welcome", 1.5);
    look(p);  // the levels
  });
  walk([&](AutomationPlayer& p) {
    p.Call({{"cmd", "pref_set"}, {"key", "HowToPlayShown"}, {"int", 1}});
    p.Call({{"cmd", "level"}, {"category", "Welcome"}, {"number", 3}});
    p.Call({{"cmd", "advance"}, {"seconds", 4}});
    look(p);
    p.Call({{"cmd", "pref_set"}, {"key", "Hint"}, {"int", 0}});
    p.Call({{"cmd", "pref_set"}, {"key", "Shuffle"}, {"int", 0}});
    openAndLook(p, "Canvas/GamePage/AidBar/Hint");
    openAndLook(p, "Canvas/GamePage/AidBar/Shuffle");
  });

  using namespace page_style;
  const std::set<int> pills{static_cast<int>(kSmallPillHeight), static_cast<int>(kPillHeight)};
  const std::set<int> rounds{static_cast<int>(kSmallRoundSize), static_cast<int>(kRoundSize)};
  const std::set<int> cards{static_cast<int>(kNarrowCardWidth), static_cast<int>(kCardWidth)};
  EXPECT_TRUE(std::includes(pills.begin(), pills.end(), seen.pills.begin(), seen.pills.end())) << seen.List();
  EXPECT_TRUE(std::includes(rounds.begin(), rounds.end(), seen.rounds.begin(), seen.rounds.end())) << seen.List();
  EXPECT_TRUE(std::includes(cards.begin(), cards.end(), seen.cards.begin(), seen.cards.end())) << seen.List();
  EXPECT_GE(seen.where.size(), 40u) << "the walk reached the pages and panels:\n" << seen.List();
}

}  // namespace
}  // namespace tw::test
