// Selection and matching: what a tap on a tile does once the tile has passed its click gate.
#include "board/GameController.h"
#include "platform/World.h"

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
    // Two different faces: both tiles flash, so that the miss reads without sound too.
    if (waiting != &tile && !animating) FlashWrongPair(*waiting, tile);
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
  // Every pair is kept at once: a crash, a kill or a closed window loses at most the move in flight.
  SaveDataAction();
}

void GameController::FlashWrongPair(Tile& first, Tile& second) {
  World* world = GetWorld();
  if (!world) return;
  wrongPair_[0] = &first;
  wrongPair_[1] = &second;
  for (Tile* t : wrongPair_) {
    // From red back to the tile's own tint; a tap on it (its selection) ends the flash at once.
    t->tween.Kill();
    t->tween = world->Tweens().Value(
        [] { return 1.0f; },
        [t](float k) {
          const Color& to = t->color;
          t->mat.color = Color{to.r + (kWrongTint.r - to.r) * k, to.g + (kWrongTint.g - to.g) * k,
                               to.b + (kWrongTint.b - to.b) * k, to.a};
        },
        0.0f, kWrongFlashSeconds);
  }
}

std::vector<const Tile*> GameController::WrongPairFlashing() const {
  std::vector<const Tile*> out;
  for (const Tile* t : wrongPair_)
    if (t && t->tween.IsActive() && t->ActiveInHierarchy()) out.push_back(t);
  return out;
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
