// The aids beside the board: hint, shuffle, undo, the dead-end check and the solution player.
#include <algorithm>
#include <limits>

#include "board/DumpLevelSolution.h"
#include "board/GameController.h"
#include "board/rules/ShuffleDeal.h"
#include "board/TileSpriteStore.h"
#include "board/TileTravel.h"
#include "platform/Log.h"
#include "platform/PlayerSettings.h"
#include "platform/Preferences.h"
#include "platform/StoredInt.h"
#include "platform/World.h"

namespace tw {
namespace {

int ReadCount(const Services& s, const char* key) {
  return s.prefs ? ReadIntInRange(*s.prefs, key, 0, std::numeric_limits<int>::max()) : 0;
}

void WriteCount(const Services& s, const char* key, int value) {
  if (s.prefs) s.prefs->SetInt(key, value);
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

bool ShowsHint(const Tile* tile) { return tile && tile->isHint && tile->ActiveSelf(); }

// The panels' names as they hold the timer.
constexpr const char* kHintPanel = "HintPanel";
constexpr const char* kShufflePanel = "ShufflePanel";
constexpr const char* kOutOfMovementsPanel = "OutOfMovements";

}  // namespace

void GameController::SyncHintState() {
  if (!isHint) return;
  if (ShowsHint(hintedTiles_[0]) && ShowsHint(hintedTiles_[1])) return;
  TakeHintOff();
}

void GameController::TakeHintOff() {
  for (Tile*& tile : hintedTiles_) {
    if (tile) tile->KillParticleAnimation();
    tile = nullptr;
  }
  isHint = false;
}

// ------------------------------------------------------------------------------------------------- hint

void GameController::HintAction() {
  PlayEffect("button");
  Report("hint");
  // No tiles, no hint to give nor to sell.
  if (GetAllEnabledTiles().empty()) return;
  SyncHintState();
  const int n = ReadCount(services, "Hint");
  if (isHint) return;
  if (n <= 0) {
    OpenPanel(PagePanel::Hint);
    return;
  }
  // The smart hint waits a few frames for a plan the search has not found yet (see Update).
  if (services.settings && services.settings->letSmartHint) {
    if (!winnability->Following()) FollowWinnability();
    if (winnability->Following() && winnability->Settle() == Winnability::Unknown) {
      hintWaitFrames_ = kHintWaitFrames;
      return;
    }
  }
  GiveHint();
}

void GameController::GiveHint() {
  SyncHintState();
  const int n = ReadCount(services, "Hint");
  if (isHint || n <= 0) return;
  Tile* first = nullptr;
  Tile* second = nullptr;
  if (!HintPair(first, second)) return;  // nothing to show, nothing spent
  isHint = true;
  hintedTiles_[0] = first;
  hintedTiles_[1] = second;
  // The tiles carry the hint whether or not a page draws markers on them.
  first->isHint = true;
  second->isHint = true;
  if (view) view->ShowHintMarkers(*first, *second);
  WriteCount(services, "Hint", n - 1);
  UpdateHints();
  // Every move is kept at once: a crash, a kill or a closed window loses at most the move in flight.
  SaveDataAction();
}

bool GameController::HintPair(Tile*& first, Tile*& second) {
  enabledTiles = GetAllActiveTiles();
  // The plan's first pair when one is known (the hint waited for it), else the plain hint.
  if (services.settings && services.settings->letSmartHint && winnability->FirstPlanPair(first, second) &&
      first->ActiveSelf() && second->ActiveSelf())
    return true;
  return FirstPair(enabledTiles, first, second);
}

void GameController::UpdateHints() {
  if (view) view->ShowHintCount(ReadCount(services, "Hint"));
}

void GameController::UpdateShuffles() {
  if (view) view->ShowShuffleCount(ReadCount(services, "Shuffle"));
}

// ---------------------------------------------------------------------------------------------- shuffle

void GameController::ShuffleAction() {
  PlayEffect("button");
  Report("shuffle");
  if (view) view->SetShuffleHighlight(false);
  // An empty board (a layout with no tiles, a cleared level) has nothing to shuffle and no dead end.
  if (GetAllEnabledTiles().empty()) return;
  SyncHintState();
  const int n = ReadCount(services, "Shuffle");
  if (!isHint) {
    if (NoDealClears()) {
      // Nothing is spent or bought on a board no shuffle can mend. At a dead end the check below says so;
      // with a free pair still there, it is said here.
      Tile* a = nullptr;
      Tile* b = nullptr;
      if (FirstPair(GetAllActiveTiles(), a, b)) OpenPanel(PagePanel::NoClearableDeal);
    } else if (n > 0) {
      WriteCount(services, "Shuffle", n - 1);
      UpdateShuffles();
      isHintPlaying = true;
      const ImageId body = CurrentBodySprite();
      for (Tile* t : GetAllEnabledTiles()) t->SetBody(body);
      onShuffle = true;
      const std::vector<Tile*> tiles = GetAllEnabledTiles();
      std::vector<std::pair<ImageId, Vec3>> before;
      before.reserve(tiles.size());
      for (const Tile* t : tiles) before.emplace_back(t->tileImage.sprite, t->WorldPosition());
      DealShuffledFaces();
      TravelFromOldFaces(tiles, before);
      SaveDataAction();
    } else {
      OpenPanel(PagePanel::Shuffle);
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
  FollowWinnability();
}

// Each tile glides in from a place where its new face lay before the deal (the nearest one not taken yet),
// so the faces seem to swap places; a face that was nowhere comes from a place left over.
void GameController::TravelFromOldFaces(const std::vector<Tile*>& tiles,
                                        const std::vector<std::pair<ImageId, Vec3>>& before) {
  if (!tileTravel || solutionSaveMode || !GetWorld()) return;
  std::vector<bool> taken(before.size(), false);
  std::vector<TileTravel::Start> starts(tiles.size());
  std::vector<size_t> leftOver;
  auto distance = [](Vec3 a, Vec3 b) { return (a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z); };
  for (size_t i = 0; i < tiles.size(); ++i) {
    const Vec3 here = tiles[i]->WorldPosition();
    size_t best = before.size();
    for (size_t j = 0; j < before.size(); ++j)
      if (!taken[j] && before[j].first == tiles[i]->tileImage.sprite &&
          (best == before.size() || distance(before[j].second, here) < distance(before[best].second, here)))
        best = j;
    starts[i].tile = tiles[i];
    if (best == before.size()) {
      leftOver.push_back(i);
      continue;
    }
    taken[best] = true;
    starts[i].from = before[best].second - here;
  }
  size_t next = 0;
  for (size_t i : leftOver) {
    while (next < taken.size() && taken[next]) ++next;
    if (next == taken.size()) break;
    taken[next] = true;
    starts[i].from = before[next].second - tiles[i]->WorldPosition();
  }
  tileTravel->Fly(starts);
}

// The icon's flight is the page's; headless the highlight comes on at once.
void GameController::ShuffleAnimationAction() {
  if (view) {
    view->PlayBoughtShuffle();
  } else {
    HighLightShuffle();
  }
}

void GameController::HighLightShuffle() {
  if (view) view->SetShuffleHighlight(true);
}

// ------------------------------------------------------------------------------------------------- undo

void GameController::UndoAction() {
  PlayEffect("button");
  Report("undo");
  UndoPair();
}

// The last pair of the history back on the board.
void GameController::UndoPair() {
  if (allselectedTiles.size() < 2) return;
  // A match still flying would land in the removed-pair display after the undo; land it first.
  if (view && view->MatchFlying()) view->LandMatch();
  Tile* later = allselectedTiles.back();
  allselectedTiles.pop_back();
  Tile* earlier = allselectedTiles.back();
  allselectedTiles.pop_back();
  later->SetActive(true);
  earlier->SetActive(true);
  winnability->PutBack(*earlier, *later);
  // The pair flies back from the removed-pair display to its slots.
  Vec3 from{};
  if (tileTravel && view && view->RemovedPairOnBoard(from) && GetWorld()) {
    tileTravel->Fly({{later, from - later->WorldPosition()}, {earlier, from - earlier->WorldPosition()}});
  }
  if (allselectedTiles.empty() && view) view->HideRemovedPair();
  RefreshGameLevel(true);
  if (!allselectedTiles.empty()) ShowRemovedPairOfHistory();
  SaveDataAction();
}

void GameController::UndoToWinnableAction() {
  PlayEffect("button");
  Report("undo");
  if (!winnability->Following()) FollowWinnability();
  walkBackFrames_ = kWalkBackFrames;
  WalkBackToWinnable();
}

// Each step back is answered before the next, mostly at once from the boards met on the way here; an answer
// still open is waited for in the next frames (the walk goes on from Update), and one that takes too long
// stops the walk rather than going back blindly.
void GameController::WalkBackToWinnable() {
  while (walkBackFrames_ > 0 && !allselectedTiles.empty()) {
    const Winnability w = winnability->Settle();
    if (w == Winnability::Winnable) break;
    if (w == Winnability::Unknown) {
      if (--walkBackFrames_ > 0) return;
      break;
    }
    UndoPair();
  }
  walkBackFrames_ = 0;
  for (PagePanel p : {PagePanel::OutOfMovements, PagePanel::StillOutOfMovements, PagePanel::NoClearableDeal,
                      PagePanel::WinnableLost})
    ClosePanel(p);
}

void GameController::Update(float /*dt*/) {
  if (hintWaitFrames_ > 0 && (winnability->Verdict() != Winnability::Unknown || --hintWaitFrames_ == 0)) {
    hintWaitFrames_ = 0;
    GiveHint();
  }
  if (walkBackFrames_ > 0) WalkBackToWinnable();
}

void GameController::FollowWinnability() {
  hintWaitFrames_ = walkBackFrames_ = 0;  // a question about the last deal has no answer on this one
  const bool wanted = services.settings && (services.settings->letWinnableMark || services.settings->letSmartHint);
  if (!wanted || solutionSaveMode) {
    winnability->Stop();
    return;
  }
  winnability->Follow(GetAllEnabledTiles(), allselectedTiles);
}

bool GameController::WinnableMarkShown() const {
  return services.settings && services.settings->letWinnableMark && winnability->Following() &&
         Occupancy().Count() > 0;
}

bool GameController::OffersUndoToWinnable() const {
  return WinnableMarkShown() && winnability->Verdict() == Winnability::Unwinnable && !allselectedTiles.empty();
}

void GameController::ShowRemovedPairOfHistory() {
  if (!view || allselectedTiles.empty()) return;
  const Tile* last = allselectedTiles.back();
  view->ShowRemovedPair(last->tileImage.sprite, last->mat.sprite);
}

// ---------------------------------------------------------------------------------------------- dead end

void GameController::CheckOutMovementsState() {
  if (GetAllEnabledTiles().empty()) return;  // nothing left is no dead end
  enabledTiles = GetAllActiveTiles();
  Tile* a = nullptr;
  Tile* b = nullptr;
  if (FirstPair(enabledTiles, a, b)) return;
  // A shuffle cannot help here: the panel offers undo and restart instead, and the alternation of the two
  // shuffle panels is left where it was.
  if (NoDealClears()) {
    OpenPanel(PagePanel::NoClearableDeal);
    return;
  }
  if (noofTimesCheckerCalled < 1) {
    OpenPanel(PagePanel::OutOfMovements);
    ++noofTimesCheckerCalled;
  } else {
    OpenPanel(PagePanel::StillOutOfMovements);
    noofTimesCheckerCalled = 0;
  }
}

bool GameController::NoDealClears() const {
  std::vector<TileCoord> coords;
  for (const Tile* t : GetAllEnabledTiles()) coords.push_back(t->Coord());
  return ClearableDealOutlook(coords) == DealOutlook::Hopeless;
}

// ------------------------------------------------------------------------------------------ panel calls

void GameController::OnHintPanelEnable() { timerHolds.Hold(kHintPanel); }

void GameController::OnHintPanelDisable(int intial, int final) {
  timerHolds.Release(kHintPanel);
  if (final != -1 && view) view->AnimateCoins(intial, final);
}

void GameController::OnShufflePanelEnable() { timerHolds.Hold(kShufflePanel); }

void GameController::OnShufflePanelDisable(int intial, int final) {
  timerHolds.Release(kShufflePanel);
  ClosePanel(PagePanel::OutOfMovements);
  ClosePanel(PagePanel::StillOutOfMovements);
  if (final == -1) return;
  if (view) view->AnimateCoins(intial, final);
  if (final < intial) ShuffleAnimationAction();
}

void GameController::OutOfMovementPanelEnable() { timerHolds.Hold(kOutOfMovementsPanel); }

void GameController::OutOfMovementPanelDisable() { timerHolds.Release(kOutOfMovementsPanel); }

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
      timerHolds.Pause();
      if (services.data) DumpLevelSolution::Dump(levelIndex, categoryName, text, *services.data);
      co_await Seconds{2};
      if (view) view->NextLevel();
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
    TakeHintOff();
    RefreshGameLevel(true);
    co_await NextFrame{};
  }
}

}  // namespace tw
