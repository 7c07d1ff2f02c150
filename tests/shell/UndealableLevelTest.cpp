// A level whose faces cannot be dealt (two tiles stacked on one another and no solution file) is tried a few
// times, then left with one log line: the player is back on the level page with a short message, and nothing
// stored changes. Driven through automation on a resource folder that holds such a level.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "support/AutomationPlayer.h"
#include "support/TempDir.h"

namespace tw::test {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// The game's resources, but Welcome 1 is two tiles stacked on one another with no solution file.
struct BrokenWelcome1 {
  TempDir root;
  BrokenWelcome1() {
    const fs::path assets = TILEWISE_ASSETS_DIR;
    for (const auto& e : fs::directory_iterator(assets))
      if (e.path().filename() != "Categories") fs::create_directory_symlink(e.path(), root.path() / e.path().filename());
    fs::create_directories(root.path() / "Categories");
    for (const auto& e : fs::directory_iterator(assets / "Categories"))
      if (e.path().filename() != "Welcome")
        fs::create_directory_symlink(e.path(), root.path() / "Categories" / e.path().filename());
    const fs::path welcome = root.path() / "Categories" / "Welcome";
    fs::create_directories(welcome / "Levels");
    fs::create_directories(welcome / "Solution");
    fs::create_directory_symlink(assets / "Categories" / "Welcome" / "Json", welcome / "Json");
    for (const char* dir : {"Levels", "Solution"})
      for (const auto& e : fs::directory_iterator(assets / "Categories" / "Welcome" / dir)) {
        const std::string name = e.path().filename().string();
        if (name == "level_1.json" || name.rfind("Welcome_1_", 0) == 0) continue;
        fs::create_symlink(e.path(), welcome / dir / name);
      }
    WriteFile(welcome / "Levels" / "level_1.json",
              R"({"data":[{"tilesData":[{"gridtype":1,"xpos":3,"ypos":5}]},)"
              R"({"tilesData":[{"gridtype":1,"xpos":3,"ypos":5}]}]})");
    setenv("TILEWISE_ASSETS_DIR", root.path().c_str(), 1);
  }
  ~BrokenWelcome1() { unsetenv("TILEWISE_ASSETS_DIR"); }
};

TEST(UndealableLevel, IsLeftAfterAFewTriesWithAMessageAndNothingStoredChanges) {
  BrokenWelcome1 assets;
  TempDir data;
  AutomationPlayer p({TILEWISE_BINARY, "--automate", "--data-dir", data.path().string(), "--seed", "3"});
  p.Call({{"cmd", "advance"}, {"seconds", 5}});
  // Chosen as a player chooses it: the category, then its first level.
  p.Call({{"cmd", "pref_set"}, {"key", "StartedPlay"}, {"int", 1}});
  p.Call({{"cmd", "pref_set"}, {"key", "OnStartPlay"}, {"int", 1}});
  p.Call({{"cmd", "pref_set"}, {"key", "HowToPlayShown"}, {"int", 1}});
  p.OpenCategoriesFromMenu();
  p.Call({{"cmd", "press"}, {"name", "Canvas/CategoriesPage/List/Content/Welcome"}});
  p.Call({{"cmd", "advance"}, {"seconds", 1.2}});
  const json before = p.Call({{"cmd", "pref_list"}})["prefs"];
  p.Call({{"cmd", "press"}, {"name", "Canvas/LevelsPage/List/Content/Row1/Level1"}});
  p.Call({{"cmd", "advance"}, {"seconds", 6}});
  const json dump = p.Call({{"cmd", "dump"}});
  EXPECT_EQ(dump["page"]["shown"], "LevelsPage");
  EXPECT_EQ(dump["notice"], "This level cannot be played. Please choose another.");
  EXPECT_FALSE(dump["savedGame"]["exists"].get<bool>());
  // Still there a while later: the level is not tried again behind the page.
  p.Call({{"cmd", "advance"}, {"seconds", 5}});
  EXPECT_EQ(p.Call({{"cmd", "dump"}})["page"]["shown"], "LevelsPage");
  json after = p.Call({{"cmd", "pref_list"}})["prefs"];
  // The level chosen is stored as the selection when its button is pressed; nothing else changed.
  after.erase("LevelIndex");
  json expected = before;
  expected.erase("LevelIndex");
  EXPECT_EQ(after, expected);
}

}  // namespace
}  // namespace tw::test
