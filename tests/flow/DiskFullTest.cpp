// A disk that fills up while the game runs: every write fails with one line, the game goes on from memory,
// what is already stored stays whole, and the values wait for room rather than being lost.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include "FlowWorld.h"
#include "platform/ui/Button.h"
#include "progress/SavedGame.h"
#include "progress/Wallet.h"
#include "shell/PauseController.h"
#include "support/LogCapture.h"

namespace tw::test {
namespace {

// While it lives, no file of this process grows past a few bytes: writes fail as on a full disk (the signal
// a full quota sends is ignored, so the write itself reports it). Works for any user, root included.
class FullDisk {
 public:
  FullDisk() {
    getrlimit(RLIMIT_FSIZE, &old_);
    oldHandler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit full = old_;
    full.rlim_cur = 1;
    setrlimit(RLIMIT_FSIZE, &full);
  }
  ~FullDisk() {
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, oldHandler_);
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

 private:
  rlimit old_{};
  sighandler_t oldHandler_ = nullptr;
};

// Frames as the game's loop runs them: each ends with the preferences' commit.
void RunFrames(FlowGame& g, float seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
    g.Frames(1);
    g.prefs->EndFrame();
  }
}

void PlayAndLeave(FlowGame& g, int level, int pairs) {
  g.PlayLevel("Welcome", level);
  ASSERT_TRUE(g.ClearPairs(pairs));
  g.Press(*g.hud().pauseButton);
  g.Seconds(1.2f);
  g.Press(*g.hud().pauseController->mainMenuButton);
  ASSERT_EQ(g.Page(), "MenuPage");
}

// The saved game file as it is on the disk once the writer thread has done what it was asked.
std::string Kept(FlowGame& g) {
  g.dataController().fileSystem.Flush();
  return ReadFile(g.dataDir.path() / "Gamefile.json");
}

TEST(DiskFull, WritesFailWithOneLineTheGameGoesOnAndNothingStoredIsDamaged) {
  FlowGame g;
  const std::filesystem::path dir = g.dataDir.path();
  g.prefs = Preferences::Open(dir / "prefs.sqlite3");
  g.Restart();
  g.prefs->SetInt("Coins", 120);
  PlayAndLeave(g, 2, 3);
  const std::string saved = Kept(g);
  ASSERT_FALSE(saved.empty());

  {
    FullDisk full;
    LogCapture log;
    PlayAndLeave(g, 4, 2);
    EXPECT_TRUE(wallet::Spend(g.prefs.get(), wallet::kCoins, 30));
    RunFrames(g, 5);  // hundreds of frames, each with something to commit
    g.dataController().fileSystem.Flush();
    g.prefs->Flush();  // the writers have tried what they were given
    EXPECT_EQ(g.prefs->GetInt("Coins"), 90) << "the run goes on from memory";
    EXPECT_EQ(log.Count("the game in progress is not saved"), 1);
    EXPECT_EQ(log.Count("could not save"), 1);
    EXPECT_LE(log.lines.size(), 4u) << "a line per failing writer, not per frame";
    EXPECT_EQ(Kept(g), saved) << "the saved game is kept whole";
    // The game still plays while the disk is full.
    PlayAndLeave(g, 3, 1);
  }

  // Room again: the values that waited are written at the next retry, and the next save works.
  RunFrames(g, 2);
  g.prefs->Flush();
  EXPECT_EQ(Preferences::Open(dir / "prefs.sqlite3")->GetInt("Coins"), 90);
  std::string problem;
  EXPECT_TRUE(ReadSavedGame(Kept(g), problem)) << problem;
  PlayAndLeave(g, 5, 1);
  EXPECT_NE(Kept(g), saved);
}

}  // namespace
}  // namespace tw::test
