// The layers' entry slide and the camera fit that follows the board as it shrinks.
#include <algorithm>
#include <cmath>
#include <vector>

#include "PlayHarness.h"

namespace tw::test {
namespace {

struct CameraGame : PlayGame {
  CameraGame() { camera->SetWorldPosition(GameController::defaultPosition); }
  // Runs frames until no fit is running and its tweens have ended.
  void Settle() { Seconds(1.5f); }
  Vec3 Pos() const { return camera->WorldPosition(); }
};

TEST(CameraFit, OneTileCentresTheCameraJustAboveItAndZoomsIn) {
  CameraGame g;
  g.Lay({{{0, 1, 5, 5}, 'A'}});  // centre (5, 0, -7)
  g.gc->StartCameraFit();
  g.Settle();
  EXPECT_NEAR(g.Pos().x, 5, 1e-4);
  EXPECT_NEAR(g.Pos().z, -6.9f, 1e-4);
  EXPECT_FLOAT_EQ(g.Pos().y, GameController::defaultPosition.y) << "the height is never changed";
  EXPECT_NEAR(g.camera->orthographicSize, 4.1f, 1e-4);
}

// The controller's own flag clears as soon as the move and zoom start; what a client reads (the dump) must hold
// until the camera is still, or the tap points it reads are stale.
TEST(CameraFit, TheFitCountsAsRunningUntilTheCameraStops) {
  CameraGame g;
  g.Lay({{{0, 1, 5, 5}, 'A'}});
  g.gc->StartCameraFit();
  for (int i = 0; i < 10 && g.gc->adjustingCamera; ++i) g.Frames(1);
  ASSERT_FALSE(g.gc->adjustingCamera);
  EXPECT_TRUE(g.gc->CameraFitting()) << "the move and zoom are still under way";
  g.Settle();
  EXPECT_FALSE(g.gc->CameraFitting());
}

// The board never slides under a finger: a fit waits for the release, and one under way stands still
// while the board is held, with or without the automatic zoom.
TEST(CameraFit, APressOnTheBoardHoldsTheCameraStillUntilTheRelease) {
  for (bool zoom : {true, false}) {
    SCOPED_TRACE(zoom ? "auto zoom on" : "auto zoom off");
    CameraGame g;
    g.settings.letAutoZoom = zoom;
    g.Lay({{{0, 1, 5, 5}, 'A'}});
    g.gc->HoldBoardStill(true);
    g.gc->StartCameraFit();
    g.Seconds(1);
    EXPECT_EQ(g.Pos(), GameController::defaultPosition) << "the fit waits for the finger";
    g.gc->HoldBoardStill(false);
    g.Seconds(0.2f);
    const Vec3 midway = g.Pos();
    const float size = g.camera->orthographicSize;
    EXPECT_NE(midway, GameController::defaultPosition) << "and then glides";
    g.gc->HoldBoardStill(true);
    g.Seconds(0.5f);
    EXPECT_EQ(g.Pos(), midway) << "a new press stops it where it is";
    EXPECT_EQ(g.camera->orthographicSize, size);
    g.gc->HoldBoardStill(false);
    g.Settle();
    EXPECT_NEAR(g.Pos().z, -6.9f, 1e-4);
    EXPECT_FALSE(g.gc->CameraFitting());
  }
}

TEST(CameraFit, TheMoveStartsAndEndsGently) {
  CameraGame g;
  g.Lay({{{0, 1, 5, 5}, 'A'}});
  const float start = g.Pos().z, end = -6.9f;
  g.gc->StartCameraFit();
  std::vector<float> xs;
  for (int i = 0; i < 40; ++i) {
    g.Frames(1);
    xs.push_back(g.Pos().z);
  }
  // Per-frame steps grow from the start and shrink towards the end: no jump on either side.
  float firstStep = 0, largest = 0;
  for (size_t i = 1; i < xs.size(); ++i) {
    const float step = std::fabs(xs[i] - xs[i - 1]);
    if (firstStep == 0 && step > 0) firstStep = step;
    largest = std::max(largest, step);
  }
  ASSERT_GT(largest, 0) << "the camera moved (from " << start << " to " << end << ")";
  EXPECT_LT(firstStep, largest * 0.5f);
  EXPECT_LT(std::fabs(xs.back() - xs[xs.size() - 2]), largest * 0.5f);
}

TEST(CameraFit, WithoutAutomaticZoomOnlyTheCentreMoves) {
  CameraGame g;
  g.settings.letAutoZoom = false;
  g.Lay({{{0, 1, 5, 5}, 'A'}});
  g.gc->StartCameraFit();
  g.Settle();
  EXPECT_NEAR(g.Pos().x, 5, 1e-4);
  EXPECT_FLOAT_EQ(g.camera->orthographicSize, 13);
}

TEST(CameraFit, BoardWhoseTilesAllSitAtXZeroIsStillFollowed) {
  CameraGame g;
  g.Lay({{{0, 1, 0, 0}, 'A'}, {{0, 1, 3, 0}, 'A'}});
  g.gc->StartCameraFit();
  g.Settle();
  EXPECT_NEAR(g.Pos().x, 0, 1e-4);
  EXPECT_NEAR(g.Pos().z, -2.0f, 1e-4);
}

TEST(CameraFit, AfterTheLastMatchTheCameraStaysWhereItIs) {
  CameraGame g;
  g.Lay(SpacedRow("AA"));
  g.gc->StartCameraFit();
  g.Settle();
  const Vec3 before = g.Pos();
  const float size = g.camera->orthographicSize;
  g.Tap({0, 1, 0, 0});
  g.Tap({0, 1, 0, 2});
  g.Settle();
  EXPECT_EQ(g.Pos(), before);
  EXPECT_EQ(g.camera->orthographicSize, size);
  EXPECT_FALSE(g.gc->adjustingCamera);
}

TEST(CameraFit, AFitAskedForWhileOneRunsIsDroppedNotQueued) {
  CameraGame g;
  g.Lay({{{0, 1, 5, 5}, 'A'}});
  g.gc->StartCameraFit();
  g.gc->StartCameraFit();  // same frame
  EXPECT_TRUE(g.gc->adjustingCamera);
  g.Frames(1);
  // The board changes while the first fit runs; the request for it goes nowhere.
  g.Lay({{{0, 1, 5, 9}, 'A'}});
  g.gc->StartCameraFit();
  g.Settle();
  EXPECT_NEAR(g.Pos().x, 5, 1e-4);
  // With the first fit over, a new request is served.
  g.gc->StartCameraFit();
  g.Settle();
  EXPECT_NEAR(g.Pos().x, 9, 1e-4);
}

TEST(LayerEntry, ThreeLayersSlideInOneAfterAnotherBeforeTheCameraMoves) {
  CameraGame g;
  g.Lay({{{0, 1, 2, 2}, 'A'}, {{1, 1, 2, 2}, 'B'}, {{2, 1, 2, 2}, 'C'}});
  for (int i = 0; i < kLayers; ++i) g.gc->gameLayers[i]->localPosition.x = i % 2 ? 30.0f : -30.0f;
  g.ClearSounds();
  g.gc->StartRoutine(g.gc->AnimateLevelLayersToInitialPosition());
  int frames = 0;
  float layer1AtHalf = 0;
  while (!g.gc->adjustingCamera && frames < 600) {
    g.Frames(1);
    ++frames;
    if (frames == 27) layer1AtHalf = g.gc->gameLayers[1]->localPosition.x;  // layer 1 on its way
  }
  EXPECT_EQ(g.Sounds(), (std::vector<std::string>{"start"}));
  // 0.3 s for each switched-on layer; the switched-off ones take no time.
  EXPECT_NEAR(frames / 60.0f, 0.9f, 4.0f / 60);
  EXPECT_GT(layer1AtHalf, 0);
  EXPECT_LT(layer1AtHalf, 30);
  for (const Layer* layer : g.gc->gameLayers) EXPECT_EQ(layer->localPosition.x, 0);
  EXPECT_FLOAT_EQ(g.gc->gameLayers[2]->localPosition.z, 0.14f);
}

TEST(LayerEntry, GenerationModePlacesEverythingAtOnce) {
  CameraGame g;
  g.gc->solutionSaveMode = true;
  g.Lay({{{0, 1, 5, 5}, 'A'}, {{1, 1, 5, 5}, 'B'}});
  for (int i = 0; i < kLayers; ++i) g.gc->gameLayers[i]->localPosition.x = i % 2 ? 30.0f : -30.0f;
  g.gc->StartRoutine(g.gc->AnimateLevelLayersToInitialPosition());
  g.Frames(2);
  for (const Layer* layer : g.gc->gameLayers) EXPECT_EQ(layer->localPosition.x, 0);
  g.Frames(3);
  EXPECT_NEAR(g.Pos().x, 5, 1e-4) << "no camera tween either";
  EXPECT_NEAR(g.camera->orthographicSize, 2.0f + (0.07f + 4.2f) / 2, 1e-4) << "the upper tile sits 0.07 higher";
}

}  // namespace
}  // namespace tw::test
