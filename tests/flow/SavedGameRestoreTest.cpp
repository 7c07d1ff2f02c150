// Laying a saved game over the board: what a save records, the checks that keep a damaged or foreign file
// from being half restored (the board then stays as dealt, with one log line), the restore itself with the
// removal history, the removed pair and the timer bars, and the re-skin after a face-set change.
#include <gtest/gtest.h>

#include "board/SavedGameStore.h"
#include "platform/Preferences.h"
#include "play/PlayHarness.h"
#include "progress/TimerStar.h"
#include "support/LogCapture.h"

namespace tw::test {
namespace {

// Eight free tiles in two rows, laid with the faces A A B B C C and D D; the level is Welcome 1.
struct Restore : PlayGame, SavedGameStore {
  // What ReadGame hands back. Saves go to written and not here, so a restore sees only what the
  // test itself put in.
  std::optional<SavedData> file;
  // Given as the reason on every read, even when a file is present, so it matters only while file
  // is empty.
  std::string problem = "there is no saved game";
  std::vector<SavedData> written;
  void WriteGame(const SavedData& saved) override { written.push_back(saved); }
  std::optional<SavedData> ReadGame(std::string& why) const override {
    why = problem;
    return file;
  }
  void DeleteGame() override { file.reset(); }

  Restore() {
    std::vector<Placed> tiles = SpacedRow("AABBCC");
    for (const Placed& p : SpacedRow("DD", 2)) tiles.push_back(p);
    Lay(tiles);
    gc->categoryName = "Welcome";
    gc->levelIndex = 1;
    // The fixture is the game and its store at once, so a save made by the controller lands in
    // written.
    gc->savedGames = this;
  }
  // Tiles 0 to 5 lie in the first row and 6 and 7 in the second, two steps apart: i = 7 gives row
  // 2, place 2 * (7 - 6) = 2.
  static TileCoord Col(int i) { return i < 6 ? TileCoord{0, 1, 0, 2 * i} : TileCoord{0, 1, 2, 2 * (i - 6)}; }
  static SavedtileData Rec(int i, int face) {
    const TileCoord c = Col(i);
    return {c.layer, c.grid, c.xPos, c.yPos, face};
  }
  // The first pair removed; the rest on the board with the faces D D B B C C.
  static SavedData Sample() {
    // A sample that passes every check: all eight tiles are named once, the removed two share a
    // face and each face left comes in a pair. The faces differ from the deal (tiles 2 and 3 were
    // dealt face 1 and are saved as 3), so a board left as dealt can't pass for a restored one.
    SavedData saved({Rec(0, 0), Rec(1, 0)}, {Rec(2, 3), Rec(3, 3), Rec(4, 1), Rec(5, 1), Rec(6, 2), Rec(7, 2)});
    saved.totalTime = 32;
    saved.currentTime = 30;
    // Three different fills, so that two bars restored in each other's place would show.
    saved.fillamount1 = 1;
    saved.fillamount2 = 0.5f;
    saved.fillamount3 = 0;
    saved.level = SavedLevel{"Welcome", 1, false, ""};
    return saved;
  }
  std::string FaceAt(int i) const { return images.Name(At(Col(i)).tileImage.sprite); }
  std::vector<std::string> Faces() const {
    std::vector<std::string> v;
    // A removed tile reads "-", so comparing the lists checks at once which tiles are on the board
    // and which faces they carry.
    for (int i = 0; i < 8; ++i) v.push_back(On(Col(i)) ? FaceAt(i) : "-");
    return v;
  }
};

TEST(SavedGameRestore, ASaveRecordsTheHistoryTheBoardTheTimerAndTheLevel) {
  Restore g;
  g.Seconds(1);
  g.Tap(Restore::Col(2));
  g.Tap(Restore::Col(3));
  g.Seconds(1);
  const size_t before = g.written.size();  // every pair is kept too
  g.gc->SaveDataAction();
  ASSERT_EQ(g.written.size(), before + 1);
  const SavedData& saved = g.written.back();
  EXPECT_EQ(saved.removedtilesData, (std::vector<SavedtileData>{Restore::Rec(2, 1), Restore::Rec(3, 1)}));
  EXPECT_EQ(saved.enabledtilesData.size(), 6u);
  // The remaining tiles are recorded in board order with the removed ones skipped: without tiles 2
  // and 3, record 0 is tile 0 and record 5 is tile 7.
  EXPECT_EQ(saved.enabledtilesData[0], Restore::Rec(0, 0));
  EXPECT_EQ(saved.enabledtilesData[5], Restore::Rec(7, 3));
  EXPECT_FLOAT_EQ(saved.totalTime, g.gc->stars_duration);
  EXPECT_NEAR(saved.currentTime, g.timer->time, 1e-4);
  // The saved fills count from 1 and the timer's bars from 0, so fillamount3 belongs to bar 2.
  EXPECT_FLOAT_EQ(saved.fillamount3, g.timer->FillAmount(2));
  EXPECT_EQ(saved.level, (SavedLevel{"Welcome", 1, false, ""}));
}

TEST(SavedGameRestore, NothingIsSavedOfAnEmptyBoardOrOneStillLoading) {
  Restore g;
  g.Lay({});
  g.gc->SaveDataAction();
  EXPECT_TRUE(g.written.empty()) << "a board with no tile can never be completed";
  StartLevel(*g.page, "Welcome", 1);
  g.Frames(3);
  // Guards the check below: had the level finished loading within the three frames, the save would
  // be a legitimate one.
  ASSERT_TRUE(g.gc->IsLoading());
  g.gc->SaveDataAction();
  EXPECT_TRUE(g.written.empty()) << "half a board is no game to come back to";
}

TEST(SavedGameRestore, TheFileIsLaidOverTheBoardWithHistoryRemovedPairAndTimer) {
  for (bool older : {false, true}) {
    SCOPED_TRACE(older ? "an older file without its level" : "a file naming the level");
    Restore g;
    g.file = Restore::Sample();
    // Without a level there is nothing to compare with the one being played, and the file is
    // accepted because its tiles fit the board.
    if (older) g.file->level.reset();
    ASSERT_TRUE(g.gc->LoadRecentData());
    EXPECT_EQ(g.Faces(), (std::vector<std::string>{"-", "-", "mahjong_3", "mahjong_3", "mahjong_1", "mahjong_1",
                                                    "mahjong_2", "mahjong_2"}));
    // The history holds the board's own tiles in the order of the file, which is what undo needs
    // to put them back.
    ASSERT_EQ(g.gc->allselectedTiles.size(), 2u);
    EXPECT_EQ(g.gc->allselectedTiles[0], &g.At(Restore::Col(0)));
    EXPECT_EQ(g.gc->allselectedTiles[1], &g.At(Restore::Col(1)));
    EXPECT_TRUE(g.hud->removedCardImage1->ActiveSelf());
    EXPECT_EQ(g.images.Name(g.hud->removedCardImage1->FindAs<Image>("Face")->image), "mahjong_0");
    EXPECT_FLOAT_EQ(g.timer->time, 30);
    EXPECT_FLOAT_EQ(g.timer->FillAmount(0), 1);
    EXPECT_FLOAT_EQ(g.timer->FillAmount(1), 0.5f);
    EXPECT_FALSE(g.timer->stars[2]->isEnabled) << "a bar saved empty puts its star out at once";
    EXPECT_FALSE(g.timer->isPause);

    // Undo works on the restored history as on a played one: a single call returns both tiles, and
    // with no pair left before it the removed pair's picture goes too.
    g.gc->UndoAction();
    EXPECT_EQ(g.FaceAt(0), "mahjong_0");
    EXPECT_EQ(g.FaceAt(1), "mahjong_0");
    EXPECT_TRUE(g.gc->allselectedTiles.empty());
    EXPECT_FALSE(g.hud->removedCardImage1->ActiveSelf());
  }
}

TEST(SavedGameRestore, AFileThatDoesNotFitTheLevelLeavesTheDealtBoardAndSaysWhy) {
  struct Case {
    const char* name;
    // Applied to a fresh sample for each case, so no damage carries over to the next. The lambdas
    // capture nothing and therefore convert to a plain function pointer.
    void (*damage)(SavedData&);
    const char* reason;
  } cases[] = {
      {"another level", [](SavedData& s) { s.level->levelIndex = 2; }, "belongs to \"Welcome\" level 2"},
      {"a daily challenge", [](SavedData& s) { s.level = SavedLevel{"Welcome", 1, true, "5/3/2024"}; },
       "(daily challenge 5/3/2024)"},
      {"a face beyond the set", [](SavedData& s) { s.enabledtilesData[0].spriteIndex = 99; }, "outside the face set"},
      {"a negative face", [](SavedData& s) { s.removedtilesData[1].spriteIndex = -1; }, "outside the face set"},
      {"a tile named twice", [](SavedData& s) { s.enabledtilesData[1] = s.enabledtilesData[0]; }, "named twice"},
      {"a removed tile also on the board",
       [](SavedData& s) { s.removedtilesData[0] = Restore::Rec(2, 0); }, "named twice"},
      {"a tile the level does not have", [](SavedData& s) { s.enabledtilesData[0].xpos = 1; },
       "not a tile of this level"},
      {"no slot at all", [](SavedData& s) { s.enabledtilesData[0].gridtype = 7; }, "no slot of the board"},
      {"a tile left out", [](SavedData& s) { s.enabledtilesData.pop_back(); }, "1 tiles of the level are not in it"},
      {"an older file leaving a tile out",
       [](SavedData& s) {
         // With the level gone its comparison can't refuse the file, so the missing tile alone has
         // to.
         s.level.reset();
         s.enabledtilesData.pop_back();
       },
       "not in it"},
      {"half a pair removed", [](SavedData& s) { s.removedtilesData.pop_back(); }, "odd number of removed tiles"},
      {"a removed pair of two faces", [](SavedData& s) { s.removedtilesData[1].spriteIndex = 1; },
       "two different faces"},
      {"a face left without its partner", [](SavedData& s) { s.enabledtilesData[0].spriteIndex = 1; },
       "an odd number of times"},
      {"nothing left on the board",
       [](SavedData& s) {
         // All eight tiles are now in the history, still as matching pairs (2 + 6 records), so
         // only the rule against an empty board is broken. The copy must come before the clear.
         s.removedtilesData.insert(s.removedtilesData.end(), s.enabledtilesData.begin(), s.enabledtilesData.end());
         s.enabledtilesData.clear();
       },
       "no tile on the board"},
  };
  // Some damages break more than one rule. Dropping the second removed record leaves an odd
  // history and also a tile unnamed; the single log line must still give the reason listed for the
  // case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restore g;
    const std::vector<std::string> dealt = g.Faces();
    g.file = Restore::Sample();
    c.damage(*g.file);
    // Started after the board is laid, so the count of one below covers the restore alone.
    LogCapture log;
    EXPECT_FALSE(g.gc->LoadRecentData());
    // The refusal must come before any tile is touched: faces, presence and history are all as
    // they were dealt.
    EXPECT_EQ(g.Faces(), dealt);
    EXPECT_TRUE(g.gc->allselectedTiles.empty());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("not restored"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find(c.reason), std::string::npos) << log.lines[0];
  }
  Restore g;  // and a file that could not be read at all
  g.problem = "not JSON (syntax error at byte 3)";
  LogCapture log;
  // With no file in the store, the reason given by the store has to reach the log.
  EXPECT_FALSE(g.gc->LoadRecentData());
  EXPECT_EQ(log.Count("not JSON"), 1);
}

TEST(SavedGameRestore, ANewFaceSetReskinsTheBoardAndTheHistory) {
  Restore g;
  g.file = Restore::Sample();
  ASSERT_TRUE(g.gc->LoadRecentData());
  // The preference is written first because the action takes no argument and finds the new set
  // there.
  g.prefs->SetString("Sprite", "fruits");
  g.gc->ChangeSpriteAction();
  // Only the set changes and the numbers stay: mahjong_3 becomes fruits_3.
  EXPECT_EQ(g.Faces(), (std::vector<std::string>{"-", "-", "fruits_3", "fruits_3", "fruits_1", "fruits_1",
                                                  "fruits_2", "fruits_2"}));
  // Removed tiles are re-skinned as well; otherwise an undo would bring back a face of the old
  // set.
  EXPECT_EQ(g.images.Name(g.gc->allselectedTiles[0]->tileImage.sprite), "fruits_0");
  EXPECT_EQ(g.images.Name(g.hud->removedCardImage1->FindAs<Image>("Face")->image), "fruits_0");
  EXPECT_TRUE(g.timer->isPause) << "the settings are open over the board";

  // A file of another board is not trusted: the tiles keep their own face numbers.
  g.file->level->levelIndex = 5;
  // The first enabled record is tile 2's. Were the file used, that tile would show animals_9
  // instead of keeping its 3.
  g.file->enabledtilesData[0].spriteIndex = 9;
  g.prefs->SetString("Sprite", "animals");
  LogCapture log;
  g.gc->ChangeSpriteAction();
  EXPECT_EQ(g.FaceAt(2), "animals_3");
  EXPECT_EQ(log.Count("keep their face numbers"), 1);
}

}  // namespace
}  // namespace tw::test
