// The saved game in progress on the board's side: the board and timer as records, the checks a saved game
// must pass before it is laid over a level, the restore itself, and the re-skin after a face-set change.
#include <algorithm>
#include <map>
#include <set>

#include "board/GameController.h"
#include "board/SavedGameStore.h"
#include "board/TileSpriteStore.h"
#include "platform/Images.h"
#include "platform/Log.h"
#include "platform/PlayerSettings.h"

namespace tw {
namespace {

std::string CoordText(const TileCoord& c) {
  return std::to_string(c.layer) + "/" + std::to_string(c.grid) + "/" + std::to_string(c.xPos) + "/" +
         std::to_string(c.yPos);
}

std::string LevelText(const SavedLevel& level) {
  std::string text = "\"" + level.categoryName + "\" level " + std::to_string(level.levelIndex);
  if (level.isDaily) text += " (daily challenge " + level.dailyDate + ")";
  return text;
}

}  // namespace

// Recovers the face number from the name of the image the tile shows now, so it has to be read
// before the face is replaced. The result is -1 when there is no image service or the tile has no
// face.
int GameController::FaceIndexOf(const Tile& tile) const {
  if (!services.images || !tile.tileImage.sprite) return -1;
  return TileSpriteStore::FaceIndexOfName(services.images->Name(tile.tileImage.sprite));
}

// ------------------------------------------------------------------------------------------------ saving

bool GameController::CanSave() const {
  // A board still being built, or one with no tile left (the level is over), is no game to come back to.
  return !IsLoading() && Occupancy().Count() > 0;
}

// The order of both lists matters. Removed tiles go out in match order, two records to a pair,
// because SelectedTile pushes both tiles of a match together; CheckSavedData pairs them up again
// by position. Board tiles follow GetAllEnabledTiles, the order LoadLevelFaster compares against.
SavedData GameController::CurrentSavedData() const {
  auto record = [this](const Tile* t) {
    return SavedtileData{t->layerIndex, t->girdType, t->xPos, t->yPos, FaceIndexOf(*t)};
  };
  std::vector<SavedtileData> removed, board;
  removed.reserve(allselectedTiles.size());
  for (const Tile* t : allselectedTiles)
    if (t) removed.push_back(record(t));
  for (const Tile* t : GetAllEnabledTiles()) board.push_back(record(t));
  SavedData saved(std::move(removed), std::move(board));
  saved.totalTime = stars_duration;
  float time = 0;
  // These zeros are what gets saved when there is no view or the page has no timer.
  float fills[3] = {0, 0, 0};
  if (view) view->ReadTimer(time, fills);
  saved.currentTime = time;
  saved.fillamount1 = fills[0];
  saved.fillamount2 = fills[1];
  saved.fillamount3 = fills[2];
  saved.level = PlayingLevel();
  return saved;
}

void GameController::SaveDataAction() {
  if (!CanSave()) return;
  if (savedGames) savedGames->WriteGame(CurrentSavedData());
}

// --------------------------------------------------------------------------------------------- checking

std::string GameController::CheckSavedData(const SavedData& saved) const {
  // Returns the first problem found as text for the log, or an empty string when the save fits. It
  // has to run on the freshly built level, before LoadData switches tiles off, because the tiles
  // now on define which slots the save must name. A save without a level skips the first test and
  // is judged by its tiles alone.
  const SavedLevel playing = PlayingLevel();
  if (saved.level && *saved.level != playing)
    return "it belongs to " + LevelText(*saved.level) + ", not " + LevelText(playing);
  if (saved.enabledtilesData.empty()) return "it has no tile on the board";
  if (saved.removedtilesData.size() % 2 != 0) return "it has an odd number of removed tiles";

  std::set<int> level;  // the slots the freshly built level switched on
  for (const Tile* t : GetAllEnabledTiles()) level.insert(SlotIndex(t->Coord()));
  // Without a sprite store the count is 0, so the range test below refuses the first record that
  // reaches it.
  const int faces = tileSpriteStore ? tileSpriteStore->GetMaxCount(CurrentFaceSet()) : 0;
  // One set serves both lists, so a slot can't be on the board and removed at the same time.
  std::set<int> named;
  for (const auto* list : {&saved.enabledtilesData, &saved.removedtilesData}) {
    const char* what = list == &saved.enabledtilesData ? "board tile " : "removed tile ";
    for (const SavedtileData& r : *list) {
      const TileCoord c = r.Coord();
      const std::string at = what + CoordText(c);
      // This test comes before SlotIndex, so that only coordinates of real slots are turned into
      // slot numbers.
      if (!IsValidCoord(c)) return at + " is no slot of the board";
      const int slot = SlotIndex(c);
      if (!level.count(slot)) return at + " is not a tile of this level";
      if (!named.insert(slot).second) return at + " is named twice";
      if (r.spriteIndex < 0 || r.spriteIndex >= faces)
        return at + " has face " + std::to_string(r.spriteIndex) + ", outside the face set";
    }
  }
  // Tiles left to the fresh deal would mix two deals: the faces no longer pair up.
  if (named.size() != level.size())
    return std::to_string(level.size() - named.size()) + " tiles of the level are not in it";
  // Records 0 and 1 are pair 1, records 2 and 3 are pair 2, and so on. The even size was checked
  // above, so no record is left over.
  for (size_t i = 0; i + 1 < saved.removedtilesData.size(); i += 2)
    if (saved.removedtilesData[i].spriteIndex != saved.removedtilesData[i + 1].spriteIndex)
      return "removed pair " + std::to_string(i / 2 + 1) + " has two different faces";
  // Tiles leave the board two of a face at a time, so three tiles of face 7 would leave one that
  // can never be matched.
  std::map<int, int> count;
  for (const SavedtileData& r : saved.enabledtilesData) ++count[r.spriteIndex];
  for (const auto& [face, n] : count)
    if (n % 2 != 0) return "face " + std::to_string(face) + " is on the board an odd number of times";
  return "";
}

// -------------------------------------------------------------------------------------------- restoring

bool GameController::LoadRecentData() {
  std::string problem = "there is nothing to read it from";
  std::optional<SavedData> saved;
  if (savedGames) saved = savedGames->ReadGame(problem);
  if (saved) problem = CheckSavedData(*saved);
  if (!saved || !problem.empty()) {
    LogWarning("GameController", "the saved game is not restored (" + problem + "); the level is dealt afresh");
    return false;
  }
  LoadData(*saved);
  timerHolds.SetTimer(stars_duration, std::max(0.0f, saved->currentTime), std::clamp(saved->fillamount1, 0.0f, 1.0f),
                      std::clamp(saved->fillamount2, 0.0f, 1.0f), std::clamp(saved->fillamount3, 0.0f, 1.0f));
  return true;
}

void GameController::LoadData(const SavedData& saved) {
  const std::string set = CurrentFaceSet();
  const ImageId body = CurrentBodySprite();
  auto faceOf = [&](const SavedtileData& r) {
    return tileSpriteStore ? tileSpriteStore->GetSprite(r.spriteIndex, set) : ImageId{0};
  };
  allselectedTiles.clear();
  tempselectedtile = nullptr;
  // E is taken once: the removed tiles are switched off as they are found.
  const std::vector<Tile*> enabled = GetAllEnabledTiles();
  std::map<int, Tile*> bySlot;
  for (Tile* t : enabled) bySlot.emplace(SlotIndex(t->Coord()), t);
  for (const SavedtileData& r : saved.enabledtilesData) {
    if (!IsValidCoord(r.Coord())) continue;
    if (auto it = bySlot.find(SlotIndex(r.Coord())); it != bySlot.end()) {
      it->second->SetFace(faceOf(r));
      it->second->SetBody(body);
    }
  }
  for (const SavedtileData& r : saved.removedtilesData) {
    if (!IsValidCoord(r.Coord())) continue;
    auto it = bySlot.find(SlotIndex(r.Coord()));
    if (it == bySlot.end()) continue;
    Tile* t = it->second;
    t->SetFace(faceOf(r));
    t->SetBody(body);
    t->SetActive(false);
    allselectedTiles.push_back(t);
  }
  FollowWinnability();
  if (!view) return;
  if (saved.removedtilesData.empty()) view->HideRemovedPair();
  else view->ShowRemovedPair(faceOf(saved.removedtilesData.back()), body);
}

void GameController::ForgetSavedGame() {
  if (!savedGames) return;
  std::string problem;
  const std::optional<SavedData> saved = savedGames->ReadGame(problem);
  if (!saved) return;
  // A file from before the level was kept would be laid over whatever regular level is selected.
  const SavedLevel playing = PlayingLevel();
  const bool ofThisLevel = saved->level ? *saved->level == playing : !playing.isDaily;
  if (ofThisLevel) savedGames->DeleteGame();
}

// ------------------------------------------------------------------------------------------- re-skinning

void GameController::ChangeSpriteAction() {
  LoadLevelFaster();
  // Under the settings' own hold: closing the settings lets the clock run again.
  timerHolds.Hold(PauseHolds::kSettings);
}

// Every switch change ends here: the free-tile highlight, and the aids that follow the still-winnable answer.
void GameController::ChangeHighLightAction(bool /*ishighlight*/) {
  RefreshGameLevel(true);
  const bool wanted = services.settings && (services.settings->letWinnableMark || services.settings->letSmartHint);
  if (wanted != winnability->Following()) FollowWinnability();
}

void GameController::LoadLevelFaster() {
  noofTimesCheckerCalled = 0;
  std::string problem = "there is nothing to read it from";
  std::optional<SavedData> saved;
  if (savedGames) saved = savedGames->ReadGame(problem);
  const std::vector<Tile*> enabled = GetAllEnabledTiles();
  // The settings saved this board as they opened. A file of any other board would put foreign faces on this
  // one, so then the tiles are re-skinned from their own faces.
  if (saved) {
    std::vector<TileCoord> board, removed, history;
    for (const SavedtileData& r : saved->enabledtilesData) board.push_back(r.Coord());
    for (const SavedtileData& r : saved->removedtilesData) removed.push_back(r.Coord());
    for (const Tile* t : allselectedTiles) history.push_back(t->Coord());
    std::vector<TileCoord> on;
    for (const Tile* t : enabled) on.push_back(t->Coord());
    if (saved->level && *saved->level != PlayingLevel()) problem = "it belongs to another level";
    else if (board != on || removed != history) problem = "it describes another board";
    else problem.clear();
  }
  if (!saved || !problem.empty()) {
    LogWarning("GameController", "the face set changed without a saved game of this board (" + problem +
                                     "); the tiles keep their face numbers");
    ReskinFromTiles();
    FollowWinnability();
    return;
  }
  const std::string set = CurrentFaceSet();
  const ImageId body = CurrentBodySprite();
  const int faces = tileSpriteStore ? tileSpriteStore->GetMaxCount(set) : 0;
  // A set with fewer faces folds the higher numbers onto lower ones: pairs stay pairs.
  auto faceOf = [&](int index) {
    return tileSpriteStore && faces > 0 && index >= 0 ? tileSpriteStore->GetSprite(index % faces, set) : ImageId{0};
  };
  for (size_t i = 0; i < enabled.size(); ++i) {
    enabled[i]->SetFace(faceOf(saved->enabledtilesData[i].spriteIndex));
    enabled[i]->SetBody(body);
  }
  if (!enabled.empty())
    for (size_t k = 0; k < saved->removedtilesData.size(); ++k) {
      allselectedTiles[k]->SetFace(faceOf(saved->removedtilesData[k].spriteIndex));
      allselectedTiles[k]->SetBody(body);
    }
  // A smaller set can fold two faces into one: the answer is worked out again.
  FollowWinnability();
  if (!view) return;
  if (saved->removedtilesData.empty()) view->HideRemovedPair();
  else view->ShowRemovedPair(faceOf(saved->removedtilesData.back().spriteIndex), body);
}

// Fallback for when no save fits: each tile is its own source, so the deal on the board stays as
// it is.
void GameController::ReskinFromTiles() {
  const std::string set = CurrentFaceSet();
  const ImageId body = CurrentBodySprite();
  const int faces = tileSpriteStore ? tileSpriteStore->GetMaxCount(set) : 0;
  auto reskin = [&](Tile* t) {
    const int index = FaceIndexOf(*t);
    // A tile whose number can't be read keeps its old face and still takes the new body.
    if (tileSpriteStore && faces > 0 && index >= 0) t->SetFace(tileSpriteStore->GetSprite(index % faces, set));
    t->SetBody(body);
  };
  for (Tile* t : GetAllEnabledTiles()) reskin(t);
  for (Tile* t : allselectedTiles)
    if (t) reskin(t);
  if (allselectedTiles.empty()) {
    if (view) view->HideRemovedPair();
  } else {
    ShowRemovedPairOfHistory();
  }
}

}  // namespace tw
