// Layer entry and camera fit.
#include <algorithm>

#include "board/rules/CameraFit.h"
#include "board/GameController.h"
#include "board/Grid.h"
#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/PlayerSettings.h"
#include "platform/World.h"

namespace tw {
namespace {

constexpr float kLayerSlideSeconds = 0.3f;
// A fit waits for the finger to lift, but a release lost on the way (the window losing the pointer) must
// not keep the board unfitted for good.
constexpr double kLongestHoldSeconds = 3.0;

// Without settings the zoom counts as on.
bool AutoZoomOn(const PlayerSettings* s) { return !s || s->letAutoZoom; }

}  // namespace

// Brings the layers to x = 0 in turn, keeping their y and z. Inactive layers, and all layers in
// solutionSaveMode, are put there without a slide. The camera fit starts only afterwards, because
// it measures the tiles' world positions.
Routine GameController::AnimateLevelLayersToInitialPosition() {
  co_await NextFrame{};
  PlayEffect("start");
  for (Layer* layer : gameLayers) {
    const Vec3 start = layer->localPosition;
    const Vec3 destination{0, start.y, start.z};
    if (layer->ActiveSelf() && !solutionSaveMode) {
      const double startTime = GetWorld() ? GetWorld()->Time() : 0;
      float t = 0;
      while (t < 1) {
        // With no world there is no clock, so t is 1 at once and the loop ends after one frame. A
        // late frame overshoots: 0.33 s gives t = 1.1, which the clamp below cuts to 1.
        t = GetWorld() ? static_cast<float>((GetWorld()->Time() - startTime) / kLayerSlideSeconds) : 1.0f;
        layer->localPosition = Lerp(start, destination, std::clamp(t, 0.0f, 1.0f));
        co_await NextFrame{};
      }
    }
    layer->localPosition = destination;
  }
  StartCameraFit();
  if (validateDuplicatesMode) {
    co_await Seconds{2};
    LogLine("GameController", (AnyOverlapingTile() ? "Overlapping ++++++++++++ : " : "No Overlap -- : ") +
                                  std::to_string(levelIndex));
    co_await Seconds{2};
    if (view) view->NextLevel();
  }
}

// Pauses or resumes a glide already under way. The flag is kept as well, since a fit reads it
// before measuring and again when it creates each tween.
void GameController::HoldBoardStill(bool held) {
  boardHeld_ = held;
  for (TweenHandle* t : {&cameraMove_, &cameraZoom_}) {
    if (!t->IsActive()) continue;
    if (held) {
      t->Pause();
    } else {
      t->Play();
    }
  }
}

void GameController::StartCameraFit() {
  if (GetWorld() && ActiveInHierarchy()) StartRoutine(AdjustCameraTransformForLevel());
}

// Measured on the x/z plane; with no active tile the result stays empty and the fit leaves the
// camera alone.
BoardExtents GameController::CurrentBoardExtents() const {
  BoardExtents e;
  // Only each tile's own state counts, not its layer's.
  for (const Layer* layer : gameLayers)
    for (const Grid* grid : layer->grids)
      for (const Tile* t : grid->tiles)
        if (t->ActiveSelf()) {
          const Vec3 p = t->WorldPosition();
          e.Add(p.x, p.z);
        }
  return e;
}

Routine GameController::AdjustCameraTransformForLevel() {
  // One fit at a time: a call made while another is still preparing is dropped. Every exit below
  // must therefore clear the flag, or no later fit would run.
  if (adjustingCamera) {
    co_await NextFrame{};
    co_return;
  }
  adjustingCamera = true;
  co_await NextFrame{};
  if (World* w = GetWorld(); w && boardHeld_) {
    const double heldSince = w->Time();
    while (boardHeld_ && w->Time() - heldSince < kLongestHoldSeconds) co_await NextFrame{};
  }

  // Read after the wait, so tiles removed during a hold no longer count.
  const BoardExtents e = CurrentBoardExtents();
  if (e.Empty() || !cameraTransform) {
    adjustingCamera = false;
    co_await NextFrame{};
    co_return;
  }
  World* world = GetWorld();
  Camera& camera = *cameraTransform;
  const Vec3 target = CameraFitTarget(e, camera.WorldPosition().y);
  // An earlier glide may still be running and would pull the camera towards its old target.
  cameraMove_.Kill();
  if (solutionSaveMode || !world) {
    camera.SetWorldPosition(target);
  } else {
    // Eased at both ends, so the board starts to glide rather than jumps, and settles softly.
    cameraMove_ = world->Tweens().Move(camera, target, CameraFitConstants::kMoveSeconds);
    cameraMove_.SetEase(Ease::InOutSine);
    if (boardHeld_) cameraMove_.Pause();
  }
  co_await NextFrame{};

  if (AutoZoomOn(services.settings)) {
    const float size = CameraFitSize(e, camera.ViewportWidth(), camera.ViewportHeight());
    cameraZoom_.Kill();
    if (solutionSaveMode || !world) {
      camera.orthographicSize = size;
    } else {
      // The tween outlives this routine and holds the camera by reference, so the camera must
      // outlive the tween.
      cameraZoom_ = world->Tweens().Value([&camera] { return camera.orthographicSize; },
                                          [&camera](float v) { camera.orthographicSize = v; }, size,
                                          CameraFitConstants::kZoomSeconds);
      cameraZoom_.SetEase(Ease::InOutSine);
      // A hold can begin in the frame between move and zoom, when HoldBoardStill has no new zoom
      // to pause yet.
      if (boardHeld_) cameraZoom_.Pause();
    }
  }
  // Cleared once the tweens have started, not when they end, so a new fit can take over in
  // mid-glide.
  adjustingCamera = false;
  co_await NextFrame{};
}

}  // namespace tw
