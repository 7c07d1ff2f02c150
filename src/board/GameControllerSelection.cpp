// Selection and matching: what a tap on a tile does once the tile has passed its click gate.
#include "board/CardAnimator.h"
#include "board/GameController.h"
#include "board/LevelTimer.h"

namespace tw {

void GameController::SelectedTile(Tile& tile) {
  if (SettingsOpen() || (pauseController && pauseController->ActiveInHierarchy())) return;
  // The tap may have taken a hint marker off; a hint showing on one tile only is no hint.
  SyncHintState();
  if (!tempselectedtile) {
    PlayEffect("select");
    tempselectedtile = &tile;
    return;
  }
  Tile* waiting = tempselectedtile;
  const bool animating = cardAnimator && !cardAnimator->isFinishedAnimation;
  if (waiting == &tile || waiting->tileImage.sprite != tile.tileImage.sprite || animating) {
    PlayEffect("fail");
    tile.SetSelected(false);
    waiting->SetSelected(false);
    tempselectedtile = nullptr;
    return;
  }

  PlayEffect("matched");
  if (cardAnimator) {
    if (cameraTransform)
      cardAnimator->StartFromBoard(waiting->WorldPosition(), tile.WorldPosition(), *cameraTransform);
    cardAnimator->MatchAnimationPlay(tile.tileImage.sprite);
  }
  tile.SetActive(false);
  waiting->mat.color = waiting->color;
  waiting->SetActive(false);
  allselectedTiles.push_back(waiting);
  allselectedTiles.push_back(&tile);

  const bool cleared = Occupancy().Count() == 0;
  if (cleared) {
    if (gameComletedPanel) gameComletedPanel->SetActive(true);
    if (timer) timer->Pause();
    if (playHooks.levelCompleted) playHooks.levelCompleted();
  }
  isHint = false;
  tempselectedtile = nullptr;
  RefreshGameLevel(true);
  if (!cleared) CheckOutMovementsState();
}

void GameController::PlayEffect(const std::string& effect) const {
  if (playHooks.playEffect) playHooks.playEffect(effect);
}

void GameController::Report(const std::string& event) const {
  if (playHooks.reportEvent) playHooks.reportEvent(event);
}

}  // namespace tw
