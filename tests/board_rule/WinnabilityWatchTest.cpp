// The still-winnable answer as a game is played: the last plan carries it through the moves it holds or can be
// mended around and through undo, with no search; a lost board stays lost as tiles leave; an undo to a board met
// before is answered from memory.
#include <gtest/gtest.h>

#include "board/rules/ClearingSolver.h"
#include "board/rules/TileRelations.h"
#include "board/rules/WinnabilityWatch.h"

namespace tw {
namespace {

// Two rows of four on their own (each row frees from its ends) and a stack of two: faces chosen so that the
// board is winnable, and taking the wrong pair of face 0 first loses it.
struct Board {
  std::vector<TileCoord> tiles = {{0, 1, 2, 2}, {0, 1, 2, 3}, {0, 1, 2, 4}, {0, 1, 2, 5},
                                  {0, 1, 6, 2}, {0, 1, 6, 3}, {0, 1, 6, 4}, {0, 1, 6, 5},
                                  {0, 1, 10, 8}, {1, 1, 10, 8}};
  std::vector<int> faces = {0, 1, 1, 0, 2, 3, 3, 2, 0, 0};
};

TEST(WinnabilityWatch, FollowsMovesUndoAndALostBoard) {
  const Board b;
  WinnabilityWatch w;
  w.Start(RelationsOfCoords(b.tiles), b.faces, std::vector<char>(b.tiles.size(), 1));
  EXPECT_EQ(w.Verdict(), Winnability::Unknown);
  EXPECT_GT(w.Step(1000), 0);
  ASSERT_EQ(w.Verdict(), Winnability::Winnable);
  ASSERT_FALSE(w.Plan().empty());

  // A pair the plan holds, or two tiles of one face from two of its pairs: answered with no search.
  w.Taken(4, 7);
  EXPECT_EQ(w.Verdict(), Winnability::Winnable);
  EXPECT_EQ(w.Step(1000), 0);
  w.PutBack(4, 7);
  EXPECT_EQ(w.Verdict(), Winnability::Winnable);
  EXPECT_EQ(w.Step(1000), 0);

  // The top of the stack must pair with an end of the first row; pairing both ends of that row leaves the
  // stack's two tiles of face 0, one on the other.
  w.Taken(0, 3);
  if (w.Verdict() == Winnability::Unknown) w.Step(1000);
  EXPECT_EQ(w.Verdict(), Winnability::Unwinnable);
  EXPECT_TRUE(w.Plan().empty());
  w.Taken(1, 2);
  EXPECT_EQ(w.Verdict(), Winnability::Unwinnable) << "taking tiles off a lost board never saves it";
  EXPECT_EQ(w.Step(1000), 0);
  // Back to the lost board: remembered. Back once more to the start, met winnable before: remembered with
  // its plan, so the way back to a winnable board needs no search.
  w.PutBack(1, 2);
  EXPECT_EQ(w.Verdict(), Winnability::Unwinnable);
  w.PutBack(0, 3);
  EXPECT_EQ(w.Verdict(), Winnability::Winnable);
  EXPECT_EQ(w.Step(1000), 0);
  const ClearingSolver check(RelationsOfCoords(b.tiles), b.faces);
  EXPECT_TRUE(check.PlanClears(w.Board(), w.Plan()));
}

}  // namespace
}  // namespace tw
