// Leaving a level and continuing it, as a player does: through the pause panel to the menu, the game closed
// and opened again, the menu's continue button. The file names its level, so continue builds that level
// whatever is selected by then; opening the settings saves without arming the next level start; a finished
// or restarted level is no longer offered; a damaged file deals the level afresh.
#include <gtest/gtest.h>

#include "FlowWorld.h"
#include "platform/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "progress/TimerStar.h"
#include "shell/LoadingScreen.h"
#include "shell/PauseController.h"
#include "support/LogCapture.h"

namespace tw::test {
namespace {

struct Snapshot {
  std::vector<std::string> board, history;
  float time = 0;
  float fills[3] = {};
  int litStars = 0;
  ImageId removedFace = 0;
  bool removedShown = false;

  static Snapshot Of(const FlowGame& g) {
    Snapshot s;
    s.board = g.Board();
    s.history = g.History();
    const Timer& t = *g.hud().timer;
    s.time = t.time;
    for (int i = 0; i < 3; ++i) s.fills[i] = t.FillAmount(i);
    for (const TimerStar* star : t.stars) s.litStars += star->isEnabled;
    s.removedShown = g.hud().removedCardImage1->ActiveSelf();
    s.removedFace = g.hud().removedCardImage1->FindAs<Image>("Face")->image;
    return s;
  }
};

// Plays pairs of Welcome 2, then leaves through the pause panel's main menu button.
void PlayAndLeave(FlowGame& g, int pairs, int level = 2) {
  g.PlayLevel("Welcome", level);
  ASSERT_TRUE(g.ClearPairs(pairs));
  g.Seconds(3);
  g.Press(*g.hud().pauseButton);
  g.Seconds(1.2f);
  g.Press(*g.hud().pauseController->mainMenuButton);
  ASSERT_EQ(g.Page(), "MenuPage");
}

// The game's own flow, with a snapshot taken right after the saved game is laid over the fresh board.
struct SnapshotAfterRestore : LevelFlow {
  FlowGame& g;
  LevelFlow& real;
  Snapshot restored;
  SnapshotAfterRestore(FlowGame& g, LevelFlow& real) : g(g), real(real) {}
  std::optional<SavedLevel> LevelInPlaceOfSelection() const override { return real.LevelInPlaceOfSelection(); }
  void LoadStarted() override { real.LoadStarted(); }
  void BoardDealt() override {
    real.BoardDealt();
    restored = Snapshot::Of(g);
  }
  void LoadFinished() override { real.LoadFinished(); }
  void LevelCannotBeDealt() override { real.LevelCannotBeDealt(); }
  void Act(PageAction action) override { real.Act(action); }
  void Report(const std::string& e, const std::string& p, int v) override { real.Report(e, p, v); }
};

// Continue from the menu; snapshot taken right after the restore, before the clock moves on.
Snapshot Continue(FlowGame& g) {
  LevelFlow* real = g.gc().flow;
  SnapshotAfterRestore watch(g, *real);
  g.gc().flow = &watch;
  g.Press(*g.shell->menu->continueButton);
  g.WaitForLevel();
  g.gc().flow = real;
  return watch.restored;
}

TEST(Continue, TheGameLeftHalfWayComesBackAfterAQuitWithItsBoardHistoryAndTimer) {
  FlowGame g;
  EXPECT_FALSE(g.shell->menu->continueButton->ActiveSelf()) << "nothing to continue yet";
  g.PlayLevel("Welcome", 2);
  ASSERT_TRUE(g.ClearPairs(5));
  g.Seconds(7);
  g.Press(*g.hud().pauseButton);
  g.Seconds(1.2f);
  const Snapshot left = Snapshot::Of(g);
  ASSERT_EQ(left.history.size(), 10u);
  g.Press(*g.hud().pauseController->mainMenuButton);
  EXPECT_TRUE(FlowGame::Has(g.events, "pause_mainmenu"));
  ASSERT_TRUE(g.dataController().fileSystem.CheckFile()) << "saved before the page changed";

  g.Restart();
  ASSERT_EQ(g.Page(), "MenuPage");
  ASSERT_TRUE(g.shell->menu->continueButton->ActiveSelf());
  const Snapshot back = Continue(g);
  EXPECT_EQ(g.gc().levelIndex, 2);
  EXPECT_EQ(back.board, left.board);
  EXPECT_EQ(back.history, left.history);
  EXPECT_TRUE(back.removedShown);
  EXPECT_EQ(back.removedFace, left.removedFace);
  EXPECT_FLOAT_EQ(back.time, left.time);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(back.fills[i], left.fills[i], 1e-6) << i;
  EXPECT_EQ(back.litStars, left.litStars);
  EXPECT_FALSE(g.nav().isFromContinue) << "spent by this level start";

  // The undo history came back too: the last pair returns with its faces.
  const std::vector<std::string> lastPair(left.history.end() - 2, left.history.end());
  g.Press(*g.hud().undoButton);
  std::vector<std::string> board = g.Board();
  for (const std::string& tile : lastPair) EXPECT_TRUE(FlowGame::Has(board, tile)) << tile;
  EXPECT_EQ(board.size(), left.board.size() + 2);
}

TEST(Continue, BuildsTheLevelTheFileNamesWhateverIsSelectedSince) {
  FlowGame g;
  PlayAndLeave(g, 3, 2);
  g.dataController().SaveLevelData(5);  // another level chosen since, never played to a save
  const Snapshot back = Continue(g);
  EXPECT_EQ(g.gc().levelIndex, 2);
  EXPECT_EQ(g.prefs->GetInt("LevelIndex"), 2) << "the continued level is the selection again";
  EXPECT_EQ(back.history.size(), 6u);
}

TEST(Continue, OpeningTheSettingsSavesTheBoardButTheNextLevelStartDealsAfresh) {
  FlowGame g;
  g.PlayLevel("Welcome", 2);
  ASSERT_TRUE(g.ClearPairs(2));
  g.nav().EnableSettings();
  EXPECT_TRUE(g.dataController().fileSystem.CheckFile());
  EXPECT_FALSE(g.nav().isFromContinue);
  g.nav().settingsPanel->Hide();
  g.gc().RestartGameAction();
  g.WaitForLevel();
  EXPECT_TRUE(g.gc().allselectedTiles.empty()) << "a restart is a fresh board";
}

TEST(Continue, AFinishedOrRestartedLevelIsNoLongerOffered) {
  {
    FlowGame g;
    PlayAndLeave(g, 2);
    Continue(g);
    ASSERT_TRUE(g.ClearBoard());
    EXPECT_FALSE(g.dataController().fileSystem.CheckFile());
    g.nav().EnableSettings();  // over the cleared board: nothing to save
    EXPECT_FALSE(g.dataController().fileSystem.CheckFile());
    g.nav().settingsPanel->Hide();
    g.nav().GoToPageAction("MenuPage");
    EXPECT_FALSE(g.shell->menu->continueButton->ActiveSelf());
  }
  {
    FlowGame g;
    PlayAndLeave(g, 2);
    Continue(g);
    g.Press(*g.hud().pauseButton);
    g.Seconds(1.2f);
    g.Press(*g.hud().pauseController->restartButton);
    EXPECT_FALSE(g.dataController().fileSystem.CheckFile());
  }
  // There is one saved game: another level played in between is kept in its place as its pairs go, and once
  // it is finished nothing is left to continue.
  FlowGame g;
  PlayAndLeave(g, 2, 2);
  g.PlayLevel("Welcome", 1);
  ASSERT_TRUE(g.ClearPairs(1));
  std::string problem;
  const std::optional<SavedData> kept = g.dataController().LoadSavedData(problem);
  ASSERT_TRUE(kept && kept->level) << problem;
  EXPECT_EQ(kept->level->levelIndex, 1);
  ASSERT_TRUE(g.ClearBoard());
  EXPECT_FALSE(g.dataController().fileSystem.CheckFile());
}

TEST(Continue, ADamagedFileDealsTheLevelAfreshAndSaysSoOnce) {
  for (const char* text : {"{\"removedtilesData\":[", "", "{\"removedtilesData\":[],\"enabledtilesData\":[]}"}) {
    SCOPED_TRACE(text);
    FlowGame g;
    g.dataController().SaveLevelData(2);
    g.dataController().SaveCategoryData("Welcome");
    g.data.WriteAllText("Gamefile.json", text);
    g.nav().GoToPageAction("MenuPage");
    ASSERT_TRUE(g.shell->menu->continueButton->ActiveSelf());
    LogCapture log;
    Continue(g);
    EXPECT_EQ(log.Count("the saved game is not restored"), 1);
    EXPECT_EQ(g.Page(), "GamePage");
    EXPECT_FALSE(g.nav().isFromContinue);
    EXPECT_FALSE(g.hud().loadingPanel->Covering());
    EXPECT_GT(g.gc().Occupancy().Count(), 0);
    for (const Tile* t : g.gc().GetAllEnabledTiles()) EXPECT_NE(t->tileImage.sprite, 0u) << g.Name(*t);
    EXPECT_FALSE(g.gc().GetAllActiveTiles().empty()) << "the free marks are set";
  }
}

}  // namespace
}  // namespace tw::test
