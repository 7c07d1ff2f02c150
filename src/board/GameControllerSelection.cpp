// Selection and matching: what a tap on a tile does once the tile has passed its click gate.
#include "board/GameController.h"

namespace tw {

void GameController::SelectedTile(Tile& tile) {
  if (SettingsOpen() || (view && view->PausePanelShowing())) return;
  // The tap may have taken the hint off a hinted tile; a hint showing on one tile only is no hint.
  SyncHintState();
  if (!tempselectedtile) {
    PlayEffect("select");
    tempselectedtile = &tile;
    return;
  }
  Tile* waiting = tempselectedtile;
  const bool animating = view && view->MatchFlying();
  if (waiting == &tile || waiting->tileImage.sprite != tile.tileImage.sprite || animating) {
    PlayEffect("fail");
    tile.SetSelected(false);
    waiting->SetSelected(false);
    tempselectedtile = nullptr;
    return;
  }

  PlayEffect("matched");
  if (view) view->PlayMatch(*waiting, tile, tile.tileImage.sprite);
  tile.SetActive(false);
  waiting->mat.color = waiting->color;
  waiting->SetActive(false);
  allselectedTiles.push_back(waiting);
  allselectedTiles.push_back(&tile);
  winnability->Taken(*waiting, tile);

  const bool cleared = Occupancy().Count() == 0;
  if (cleared) {
    OpenPanel(PagePanel::GameCompleted);
    timerHolds.Pause();
    if (view) view->LevelCompleted();
  }
  TakeHintOff();
  tempselectedtile = nullptr;
  RefreshGameLevel(true);
  if (!cleared) CheckOutMovementsState();
}

void GameController::PlayEffect(const std::string& effect) const {
  if (view) view->PlayEffect(effect);
}

void GameController::Report(const std::string& event) const {
  if (flow) flow->Report(event, "", 0);
}

void GameController::OpenPanel(PagePanel panel) const {
  if (view) view->OpenPanel(panel);
}

void GameController::ClosePanel(PagePanel panel) const {
  if (view) view->ClosePanel(panel);
}

}  // namespace tw
