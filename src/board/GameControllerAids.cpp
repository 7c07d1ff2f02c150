// The aids beside the board: hint, shuffle, undo, the dead-end check and the solution player.
#include <algorithm>

#include "board/CardAnimator.h"
#include "board/DumpLevelSolution.h"
#include "board/GameController.h"
#include "board/rules/ShuffleDeal.h"
#include "board/TileSpriteStore.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "board/LevelTimer.h"

namespace tw {
namespace {

int ReadCount(const Services& s, const char* key) { return s.prefs ? s.prefs->GetInt(key, 0) : 0; }

void WriteCount(const Services& s, const char* key, int value, Label* label) {
  if (s.prefs) s.prefs->SetInt(key, value);
  if (label) label->text = std::to_string(value);
}

// The first free tile, in board order, that has a later free tile with the same face, and that tile.
bool FirstPair(const std::vector<Tile*>& tiles, Tile*& first, Tile*& second) {
  for (size_t i = 0; i < tiles.size(); ++i)
    for (size_t j = i + 1; j < tiles.size(); ++j)
      if (tiles[i]->tileImage.sprite == tiles[j]->tileImage.sprite) {
        first = tiles[i];
        second = tiles[j];
        return true;
      }
  return false;
}

bool MarkerOnTile(SceneObject* marker) {
  if (!marker || !marker->ActiveSelf()) return false;
  const auto* tile = dynamic_cast<const Tile*>(marker->Parent());
  return tile && tile->isHint && tile->hintSystemObject == marker && tile->ActiveSelf();
}

void TakeMarkerOff(SceneObject* marker) {
  if (!marker) return;
  if (auto* tile = dynamic_cast<Tile*>(marker->Parent()); tile && tile->hintSystemObject == marker)
    tile->KillParticleAnimation();
  marker->SetActive(false);
}

}  // namespace

void GameController::OpenPanel(SceneObject* panel) const {
  if (panel) panel->SetActive(true);
}

void GameController::SyncHintState() {
  if (!isHint) return;
  if (MarkerOnTile(hintSystem_1) && MarkerOnTile(hintSystem_2)) return;
  TakeMarkerOff(hintSystem_1);
  TakeMarkerOff(hintSystem_2);
  isHint = false;
}

// ------------------------------------------------------------------------------------------------- hint

void GameController::HintAction() {
  PlayEffect("button");
  Report("hint");
  SyncHintState();
  const int n = ReadCount(services, "Hint");
  if (isHint) return;
  if (n <= 0) {
    OpenPanel(hintPanel);
    return;
  }
  enabledTiles = GetAllActiveTiles();
  Tile* first = nullptr;
  Tile* second = nullptr;
  if (!FirstPair(enabledTiles, first, second)) return;  // nothing to show, nothing spent
  isHint = true;
  if (hintSystem_1) first->DisplayCardAnimation(*hintSystem_1);
  if (hintSystem_2) second->DisplayCardAnimation(*hintSystem_2);
  WriteCount(services, "Hint", n - 1, hintCountText);
}

void GameController::UpdateHints() {
  if (hintCountText) hintCountText->text = std::to_string(ReadCount(services, "Hint"));
}

void GameController::UpdateShuffles() {
  if (shuffleCountText) shuffleCountText->text = std::to_string(ReadCount(services, "Shuffle"));
}

// ---------------------------------------------------------------------------------------------- shuffle

void GameController::ShuffleAction() {
  PlayEffect("button");
  Report("shuffle");
  if (shuffleHighlight) shuffleHighlight->SetActive(false);
  SyncHintState();
  const int n = ReadCount(services, "Shuffle");
  if (!isHint) {
    if (n > 0) {
      WriteCount(services, "Shuffle", n - 1, shuffleCountText);
      isHintPlaying = true;
      const ImageId body = CurrentBodySprite();
      for (Tile* t : GetAllEnabledTiles()) t->SetBody(body);
      onShuffle = true;
      DealShuffledFaces();
    } else {
      OpenPanel(shufflePanel);
    }
  }
  isHintPlaying = false;
  onShuffle = false;
  CheckOutMovementsState();
}

void GameController::ShuffleActionOutOfMovements() { ShuffleAction(); }

// New faces from the level's face window for every tile on the board, free or blocked. The pairs are
// chosen so that the board stays clearable whenever the tiles left allow it; the level never restarts.
void GameController::DealShuffledFaces() {
  if (!services.random || !tileSpriteStore) return;
  const std::vector<Tile*> tiles = GetAllEnabledTiles();
  std::vector<TileCoord> coords;
  coords.reserve(tiles.size());
  for (const Tile* t : tiles) coords.push_back(t->Coord());
  const std::string set = CurrentFaceSet();
  const int first = minSpriteTypeLocal;
  const int end = std::min(maxSpriteTypeLocal, tileSpriteStore->GetMaxCount(set));
  if (end <= first) return;
  const ShuffleDealResult deal = DealShuffle(coords, end - first, *services.random);
  if (!deal.clearable && tiles.size() % 2 == 0)
    LogLine("GameController", "shuffle: no clearable deal for the tiles left; dealt random pairs");
  for (size_t i = 0; i < tiles.size(); ++i)
    if (deal.faces[i] >= 0) tiles[i]->SetFace(tileSpriteStore->GetSprite(first + deal.faces[i], set));
}

void GameController::ShuffleAnimationAction() {
  if (!shuffleImage) {
    HighLightShuffle();
    return;
  }
  World* world = GetWorld();
  if (intialShuffleImageTransform) shuffleImage->localPosition = intialShuffleImageTransform->localPosition;
  shuffleImage->localScale = {1, 1, 1};
  shuffleImage->SetActive(true);
  if (!world) {
    HighLightShuffle();
    return;
  }
  TweenManager& tw = world->Tweens();
  shuffleIconSequence_.Kill();
  Sequence seq = tw.NewSequence();
  seq.AppendInterval(0.5f);
  const Vec3 target = finalShuffleImageTransform ? finalShuffleImageTransform->localPosition
                                                 : shuffleImage->localPosition;
  seq.Append(tw.LocalMove(*shuffleImage, target, 1.0f)).Join(tw.Scale(*shuffleImage, 0.5f, 1.0f));
  seq.AppendCallback([this] { HighLightShuffle(); });
  shuffleIconSequence_ = seq;
}

void GameController::HighLightShuffle() {
  if (shuffleHighlight) shuffleHighlight->SetActive(true);
  if (shuffleImage) shuffleImage->SetActive(false);
}

// ------------------------------------------------------------------------------------------------- undo

void GameController::UndoAction() {
  PlayEffect("button");
  Report("undo");
  if (allselectedTiles.size() < 2) return;
  // A match still flying would land in the removed-pair display after the undo; land it first.
  if (cardAnimator && !cardAnimator->isFinishedAnimation) cardAnimator->sequence1.Complete();
  Tile* later = allselectedTiles.back();
  allselectedTiles.pop_back();
  Tile* earlier = allselectedTiles.back();
  allselectedTiles.pop_back();
  later->SetActive(true);
  earlier->SetActive(true);
  if (allselectedTiles.empty() && cardAnimator) cardAnimator->HideRemovedPair();
  RefreshGameLevel(true);
  if (!allselectedTiles.empty()) ShowRemovedPairOfHistory();
}

void GameController::ShowRemovedPairOfHistory() {
  if (!cardAnimator || allselectedTiles.empty()) return;
  const Tile* last = allselectedTiles.back();
  cardAnimator->ShowRemovedPair(last->tileImage.sprite);
  for (Image* img : {cardAnimator->removedCardImage1, cardAnimator->removedCardImage2})
    if (img) img->image = last->mat.sprite;
}

// ---------------------------------------------------------------------------------------------- dead end

void GameController::CheckOutMovementsState() {
  enabledTiles = GetAllActiveTiles();
  Tile* a = nullptr;
  Tile* b = nullptr;
  if (FirstPair(enabledTiles, a, b)) return;
  if (noofTimesCheckerCalled < 1) {
    OpenPanel(OutOfMovementsPanel);
    ++noofTimesCheckerCalled;
  } else {
    OpenPanel(stillOutOfMovementsPanel);
    noofTimesCheckerCalled = 0;
  }
}

// ------------------------------------------------------------------------------------------ panel calls

void GameController::OnHintPanelEnable() {
  if (timer) timer->Pause();
}

void GameController::OnHintPanelDisable(int intial, int final) {
  if (timer) timer->Resume();
  if (final != -1 && playHooks.animateCoins) playHooks.animateCoins(intial, final);
}

void GameController::OnShufflePanelEnable() {
  if (timer) timer->Pause();
}

void GameController::OnShufflePanelDisable(int intial, int final) {
  if (timer) timer->Resume();
  if (OutOfMovementsPanel) OutOfMovementsPanel->SetActive(false);
  if (stillOutOfMovementsPanel) stillOutOfMovementsPanel->SetActive(false);
  if (final == -1) return;
  if (playHooks.animateCoins) playHooks.animateCoins(intial, final);
  if (final < intial) ShuffleAnimationAction();
}

void GameController::OutOfMovementPanelEnable() {
  if (timer) timer->Pause();
}

void GameController::OutOfMovementPanelDisable() {
  if (timer) timer->Resume();
}

// ------------------------------------------------------------------------------------- solution player

Routine GameController::AutoPlay() {
  if (!solutionSaveMode) co_return;
  co_await Seconds{2};
  const std::string text =
      services.images ? DumpLevelSolution::GetDumpString(levelIndex, categoryName, GetAllEnabledTiles(),
                                                         *services.images)
                      : std::string{};
  for (;;) {
    const std::vector<Tile*> free = GetAllActiveTiles();
    if (free.empty()) {
      if (timer) timer->Pause();
      if (services.data) DumpLevelSolution::Dump(levelIndex, categoryName, text, *services.data);
      co_await Seconds{2};
      if (playHooks.nextLevel) playHooks.nextLevel();
      co_return;
    }
    // From the last free tile down, the first that has an earlier partner.
    Tile* ti = nullptr;
    Tile* tj = nullptr;
    for (int i = static_cast<int>(free.size()) - 1; i >= 0 && !ti; --i)
      for (int j = i - 1; j >= 0; --j)
        if (free[j]->tileImage.sprite == free[i]->tileImage.sprite) {
          ti = free[i];
          tj = free[j];
          break;
        }
    if (!ti) {
      LoadLevel();  // a dead end: deal the level anew
      co_return;
    }
    ti->SetActive(false);
    ti->mat.color = ti->color;
    tj->SetActive(false);
    allselectedTiles.push_back(ti);
    allselectedTiles.push_back(tj);
    isHint = false;
    RefreshGameLevel(true);
    co_await NextFrame{};
  }
}

}  // namespace tw
