// The unlock panel as shipped, in every language: the category is bought the moment the panel opens, so its
// message says it is unlocked and what it cost, never asks; with too few coins it says so from the start.
#include <gtest/gtest.h>

#include <string>

#include "support/AutomationPlayer.h"
#include "support/TempDir.h"

namespace tw::test {
namespace {

using nlohmann::json;

constexpr const char* kPanel = "Canvas/CategoriesPage/UnblockPanel/Box/Body/";

struct Player : AutomationPlayer {
  Player(const TempDir& data, const std::string& language)
      : AutomationPlayer({TILEWISE_BINARY, "--automate", "--data-dir", data.path().string(), "--seed", "3"}) {
    Call({{"cmd", "pref_set"}, {"key", "Language"}, {"string", language}});
    Call({{"cmd", "advance"}, {"seconds", 5}});
  }
  std::string Text(const std::string& path) {
    const json dump = Call({{"cmd", "dump"}});
    for (const json& w : dump["widgets"])
      if (w["path"] == path) return w.value("text", "");
    return "";
  }
  int Coins() { return Call({{"cmd", "pref_get"}, {"key", "Coins"}}).value("value", 0); }
};

TEST(UnlockPanel, SaysTheCategoryIsUnlockedAndWhatItCostInEveryLanguage) {
  for (const char* language : {"English", "German", "French", "Spanish", "Italian", "Portuguese", "Dutch", "Polish"}) {
    SCOPED_TRACE(language);
    TempDir data;
    Player p(data, language);
    p.Call({{"cmd", "pref_set"}, {"key", "Coins"}, {"int", 1000}});
    p.OpenCategoriesFromMenu();
    const int before = p.Coins();
    p.Call({{"cmd", "press"}, {"name", "Canvas/CategoriesPage/List/Content/Numbers"}});
    p.Call({{"cmd", "advance"}, {"seconds", 1.2}});
    const int price = before - p.Coins();
    ASSERT_GT(price, 0) << "bought as the panel opened";
    const std::string message = p.Text(std::string(kPanel) + "Message");
    EXPECT_NE(message.find(std::to_string(price)), std::string::npos) << message;
    EXPECT_EQ(message.find('?'), std::string::npos) << "no question after the purchase: " << message;
    const std::string button = p.Text(std::string(kPanel) + "Unlock/Text");
    EXPECT_FALSE(button.empty());
    // The button closes the panel, as its caption says; the category is open.
    p.Call({{"cmd", "press"}, {"name", std::string(kPanel) + "Unlock"}});
    p.Call({{"cmd", "advance"}, {"seconds", 0.5}});
    EXPECT_EQ(p.Call({{"cmd", "dump"}})["page"]["overlays"], json::array());
    EXPECT_EQ(p.Call({{"cmd", "pref_get"}, {"key", "UnlockCategory:Numbers"}}).value("value", 0), 1);
  }
}

}  // namespace
}  // namespace tw::test
