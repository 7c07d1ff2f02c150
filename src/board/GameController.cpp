#include "board/GameController.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "board/DumpLevelSolution.h"
#include "board/LevelSource.h"
#include "board/TileSpriteStore.h"
#include "board/TileTravel.h"
#include "platform/Camera.h"
#include "platform/Images.h"
#include "platform/Log.h"
#include "platform/PlayerSettings.h"
#include "platform/Preferences.h"
#include "platform/base/Random.h"
#include "platform/World.h"

namespace tw {

GameController* GameController::instance = nullptr;
const Vec3 GameController::defaultPosition{5.0f, 109.2f, -6.2f};

namespace {
// Draw-order base of grid types 1..4 within a layer.
constexpr int kGridOrderBase[4] = {0, 144, 288, 432};
}  // namespace

GameController::GameController(Services s, std::string name) : SceneObject(std::move(name)), services(s) {
  if (!instance) instance = this;
  // Probe points: three rows across the tile's height, the left point of each row in its left half.
  tileTemplate.fronts = {{-0.15f, 0, 0.45f}, {0.15f, 0, 0.45f}, {-0.15f, 0, 0},
                         {0.15f, 0, 0},      {-0.15f, 0, -0.45f}, {0.15f, 0, -0.45f}};
  tileTemplate.hintSystemTransform = Vec3{0, 0.1f, 0};
  tileTemplate.settings = s.settings;
  // Darkens the felt around the board, so grey blocked tiles stand out from a light background too.
  tileTemplate.shade = s.images ? s.images->Load("UI/tile_shade") : 0;
  tileTravel = &AddChild<TileTravel>("TileTravel");
  winnability = &AddChild<WinnabilityTracker>();
  WantUpdates();  // a smart hint or the way back waiting for the still-winnable answer
}

bool GameController::TilesTravelling() const { return tileTravel && tileTravel->Moving(); }

GameController::~GameController() {
  if (instance == this) instance = nullptr;
}

bool GameController::HighlightFreeTiles() const { return !services.settings || services.settings->lethighLightFreeTiles; }
bool GameController::SettingsOpen() const { return services.settings && services.settings->isSettings; }

// ---------------------------------------------------------------------------------------------- building

void GameController::CreateLayers() {
  if (level) return;
  level = &AddChild<SceneObject>("Level");
  for (int i = 0; i < kLayers; ++i) AddLayer();
}

void GameController::AddLayer() {
  if (!level) return;
  const int n = static_cast<int>(gameLayers.size());
  Layer& layer = level->AddChild<Layer>("Layer" + std::to_string(n));
  for (int type = 1; type <= 4; ++type) {
    Grid& grid = layer.AddChild<Grid>("Grid" + std::to_string(type));
    grid.SetType(type, 0, 0, 12, 12, tileTemplate, n * 576 + kGridOrderBase[type - 1], n, &occupancy_);
    layer.grids.push_back(&grid);
  }
  layer.localPosition = Vec3{16 - 0.07f * n, static_cast<float>(n), 0.07f * n};
  layer.RefreshTilesAction();
  gameLayers.push_back(&layer);
  layer.SetActive(false);
}

Grid& GameController::CreateGrid(int gridType, const std::string& gridName, float x, float y, int rows, int cols,
                                 SceneObject& parent, int sortingNumberStart, int layerNum) {
  Grid& grid = parent.AddChild<Grid>(gridName);
  // Not part of the board pool, so its slots stay out of the probe index.
  grid.SetType(gridType, x, y, cols, rows, tileTemplate, sortingNumberStart, layerNum, nullptr);
  return grid;
}

void GameController::ClearAll() {
  allselectedTiles.clear();
  winnability->Stop();
  if (tileTravel) tileTravel->Land();
  // A tile waiting for its partner belongs to the board being cleared.
  tempselectedtile = nullptr;
  if (view) view->HideRemovedPair();
  for (Layer* layer : gameLayers) layer->CleanUp();
  // So does a hint that was showing on it.
  SyncHintState();
}

void GameController::LoadLevel() {
  if (!redealing_) dealAttempts_ = 0;
  redealing_ = false;
  dealFailed_ = false;
  ClearAll();
  ChooseFaceWindow();
  if (loadRoutine_) StopRoutine(loadRoutine_);
  loadRoutine_ = 0;
  if (!GetWorld() || !ActiveInHierarchy()) {
    LogError("GameController", "LoadLevel: the controller is not in a running world; no level started");
    return;
  }
  loadRoutine_ = StartRoutine(LoadLevelSlowly());
}

bool GameController::IsLoading() const {
  const World* world = GetWorld();
  return loadRoutine_ && world && world->IsRoutineRunning(loadRoutine_);
}

void GameController::SetTileImagesForGameLevel() {
  for (Layer* layer : gameLayers)
    if (layer->ActiveSelf()) layer->Reset();
}

void GameController::SetTimerFor(float duration) {
  timerHolds.SetTimer(duration, 0, duration / 3, duration / 3, duration / 3);
}

void GameController::TakeCurrentLevel() {
  if (const std::optional<SavedLevel> picked = flow ? flow->LevelInPlaceOfSelection() : std::nullopt) {
    levelIndex = picked->levelIndex;
    categoryName = picked->categoryName;
    return;
  }
  if (LevelSource* data = Data()) {
    levelIndex = data->SelectedLevel();
    categoryName = data->SelectedCategory();
  }
}

void GameController::LogLoadEvent(const std::string& eventname) {
  TakeCurrentLevel();
  if (flow) flow->Report(eventname, categoryName, levelIndex);
}

Routine GameController::LoadLevelSlowly() {
  // 1: cover the board, camera at its start, timer at the old duration. The panels that spoke of the old
  // board go.
  if (flow) flow->LoadStarted();
  for (PagePanel panel : {PagePanel::GameCompleted, PagePanel::Reward, PagePanel::OutOfMovements,
                          PagePanel::StillOutOfMovements, PagePanel::NoClearableDeal})
    ClosePanel(panel);
  if (cameraTransform) {
    cameraTransform->orthographicSize = 13;
    cameraTransform->SetWorldPosition(defaultPosition);
  }
  SetTimerFor(stars_duration);
  co_await NextFrame{};

  // 2: which level, and its layout.
  timerHolds.Pause();
  LogLoadEvent("level_load");
  int layers = 0;
  if (LevelSource* data = Data()) {
    layers = data->GetNumberOfLayers(levelIndex, categoryName);
    data->LoadGameData(levelIndex, categoryName);
  }
  layerCount_ = layers > 0 ? layers : 1;
  CreateLayers();
  co_await NextFrame{};

  // 3: every slot off and faceless; the level's layers on.
  for (int i = 0; i < static_cast<int>(gameLayers.size()); ++i) {
    gameLayers[i]->CleanUp();
    gameLayers[i]->SetActive(i < layerCount_);
  }
  co_await NextFrame{};
  co_await NextFrame{};

  // 5: the level's slots, one grid per frame.
  SetTileImagesForGameLevel();
  co_await IntializeGameLevelDisplay();
  if (dealFailed_) {
    dealFailed_ = false;
    ClearAll();
    if (flow) flow->LevelCannotBeDealt();
    co_return;
  }
  if (GetAllEnabledTiles().empty()) {
    // Nothing to deal (the layout is missing or holds no tile that exists, as the loader has said): no game
    // to show, and the flow takes the player back.
    if (flow) flow->Act(PageAction::NothingToPlay);
    co_return;
  }

  // 6: a continued game lays its saved state over the fresh board.
  if (flow) flow->BoardDealt();
  co_await NextFrame{};

  // 7
  EnableActiveTiles();
  co_await NextFrame{};

  // 8: layers to their entry positions, then in they come.
  for (int i = 0; i < static_cast<int>(gameLayers.size()); ++i) {
    Layer* layer = gameLayers[i];
    layer->localPosition = Vec3{(i % 2 == 1) ? 30.0f : -30.0f, layer->localPosition.y, 0.07f * i};
  }
  if (flow) flow->LoadFinished();
  StartRoutine(AnimateLevelLayersToInitialPosition());
}

Routine GameController::IntializeGameLevelDisplay() {
  static const std::vector<TileData> kNoRecords;
  for (int i = 0; i < static_cast<int>(gameLayers.size()); ++i) {
    Layer& layer = *gameLayers[i];
    layer.Reset();
    layer.DisableAllTiles();
    for (int g = 1; g <= 4; ++g) {
      // The records were read in load step 2 (layersData); layers past the level's count have none. Looked
      // up again every frame, since the list may be refilled while this routine waits.
      const LevelSource* data = Data();
      const std::vector<TileData>& records =
          (data && i < layerCount_ && i < static_cast<int>(data->LoadedLayers().size()))
              ? data->LoadedLayers()[i].tilesData
              : kNoRecords;
      Grid& grid = *layer.grids[g - 1];
      for (const TileData& r : records)
        if (r.gridtype == g) grid.ImplementTiles(r.xpos, r.ypos, this);
      grid.JustViewTilesAction();
      co_await NextFrame{};
    }
  }

  const std::vector<Tile*> tiles = GetAllEnabledTiles();
  const ImageId body = CurrentBodySprite();
  for (Tile* t : tiles) t->SetBody(body);
  stars_duration = 4.0f * static_cast<float>(tiles.size());
  // An open settings panel holds the clock under its own name, so the fresh clock waits for it to close.
  SetTimerFor(stars_duration);

  if (tiles.empty()) co_return;  // no faces to deal, and no solution to look for
  if (solutionSaveMode) {
    RandomizeCards(tiles);
  } else {
    LoadRandomPredefinedSolution(tiles);
  }
  FollowWinnability();
}

// ---------------------------------------------------------------------------------- free tiles, queries


void GameController::RefreshGameLevel(bool cameraRefresh) {
  const bool highlight = HighlightFreeTiles();
  for (Layer* layer : gameLayers) {
    if (!layer->ActiveSelf()) continue;
    layer->Reset();
    layer->RefreshTilesAction();
    if (!highlight) layer->Reset();
  }
  // The refresh took every hint marker off.
  SyncHintState();
  if (cameraRefresh) StartCameraFit();
}

void GameController::EnableActiveTiles() {
  const bool highlight = HighlightFreeTiles();
  for (Layer* layer : gameLayers) {
    if (!layer->ActiveSelf()) continue;
    layer->RefreshTilesAction();
    if (!highlight) layer->Reset();
  }
}

std::vector<Tile*> GameController::SelectedTiles() const {
  std::vector<Tile*> out;
  for (const TileCoord& c : occupancy_.OnTiles())
    if (Tile* t = TileAt(c); t && t->isSelected) out.push_back(t);
  return out;
}

std::vector<Tile*> GameController::GetAllEnabledTiles() const {
  std::vector<Tile*> out;
  out.reserve(static_cast<size_t>(occupancy_.Count()));
  for (const Layer* layer : gameLayers) layer->AppendSwitchedOnTiles(out);
  return out;
}

std::vector<Tile*> GameController::GetAllActiveTiles() const {
  std::vector<Tile*> out;
  for (const Layer* layer : gameLayers) {
    std::vector<Tile*> part = layer->GetEnabledTiles();
    out.insert(out.end(), part.begin(), part.end());
  }
  return out;
}

bool GameController::IsAnyTileOverlapping(const Tile& tile, const std::vector<Tile*>& tiles) const {
  const Vec3 c = tile.WorldPosition();
  for (const Tile* other : tiles) {
    if (other == &tile) continue;
    const Vec3 d = other->WorldPosition() - c;
    if (std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) < 0.9f) return true;
  }
  return false;
}

bool GameController::AnyOverlapingTile() const {
  const std::vector<Tile*> tiles = GetAllEnabledTiles();
  for (const Tile* t : tiles)
    if (IsAnyTileOverlapping(*t, tiles)) return true;
  return false;
}

Tile* GameController::TileAt(const TileCoord& coord) const {
  if (!IsValidCoord(coord) || coord.layer >= static_cast<int>(gameLayers.size())) return nullptr;
  const Layer* layer = gameLayers[coord.layer];
  if (coord.grid > static_cast<int>(layer->grids.size())) return nullptr;
  return layer->grids[coord.grid - 1]->TileAt(coord.xPos, coord.yPos);
}

// ------------------------------------------------------------------------------------------------ faces

std::string GameController::CurrentFaceSet() const {
  std::string set = services.prefs ? services.prefs->GetString("Sprite", "mahjong") : "mahjong";
  for (const char* known : TileSpriteStore::kSetNames)
    if (set == known) return set;
  // An unknown stored name would leave every tile blank; the default set keeps the board playable.
  return "mahjong";
}

ImageId GameController::CurrentBodySprite() const {
  if (!tileSpriteStore) return 0;
  return tileSpriteStore->GetTileTypeSprite(services.prefs ? services.prefs->GetString("tile", "yellow")
                                                           : "yellow");
}

void GameController::ChooseFaceWindow() {
  const int n = tileSpriteStore ? tileSpriteStore->GetMaxCount(CurrentFaceSet()) : 0;
  const int r = solutionSaveMode ? maxRandomTiles : 20;
  const int a = services.random ? services.random->Range(0, n - r) : 0;
  maxSpriteTypeLocal = a + r;
  minSpriteTypeLocal = a < 0 ? 0 : a;
}

ImageId GameController::GetRandomSprite(const std::string& setName, int /*tileCount*/) {
  if (!tileSpriteStore) return 0;
  return tileSpriteStore->GetRandomSprite(setName, minSpriteTypeLocal, maxSpriteTypeLocal);
}

void GameController::LoadRandomPredefinedSolution(const std::vector<Tile*>& tiles) {
  if (!services.resources || !services.random) return;
  const std::vector<DumpLevelSolution::TileInfo> records =
      DumpLevelSolution::GetTilesInfos(levelIndex, categoryName, *services.resources, *services.random);
  const std::string set = CurrentFaceSet();
  std::map<std::string, ImageId> faceOfLabel;
  for (const DumpLevelSolution::TileInfo& record : records) {
    Tile* target = nullptr;
    for (Tile* t : tiles) {
      if (t->layerIndex == record.layerIndex && t->girdType == record.gridType && t->xPos == record.xPos &&
          t->yPos == record.yPos) {
        target = t;
        break;
      }
    }
    if (!target) continue;
    auto it = faceOfLabel.find(record.spriteName);
    if (it == faceOfLabel.end())
      it = faceOfLabel.emplace(record.spriteName, GetRandomSprite(set, static_cast<int>(tiles.size()))).first;
    target->SetFace(it->second);
  }
  // A missing or partial solution would leave blank tiles, and any two blank free tiles match: the level
  // is dealt by random pairing instead, so the board is always a real game.
  std::map<ImageId, int> faces;
  for (const Tile* t : tiles) ++faces[t->tileImage.sprite];
  const bool usable = faces.count(0) == 0 &&
                      std::all_of(faces.begin(), faces.end(), [](const auto& f) { return f.second % 2 == 0; });
  // (A layout with an odd count can never be cleared; random pairing could not help it either.)
  if (usable || tiles.size() % 2 == 1) return;
  LogWarning("GameController", "the solution of " + categoryName + " " + std::to_string(levelIndex) +
                                   " does not give every tile a pair; the level is dealt at random");
  for (Tile* t : tiles) t->SetFace(0);
  RandomizeCards(tiles);
}

void GameController::RandomizeCards(std::vector<Tile*> tiles) {
  if (tiles.size() % 2 == 1 && !onShuffle) {
    LogError("GameController", "random pairing asked to deal an odd number of tiles (" +
                                   std::to_string(tiles.size()) + "); nothing dealt");
    OpenPanel(PagePanel::OddNumberOfTiles);
    return;
  }
  if (!services.random) return;
  Random& random = *services.random;
  const std::string set = CurrentFaceSet();
  std::vector<Tile*> dealt;
  dealt.reserve(tiles.size());
  int rejections = 0;
  auto samePlace = [](const Tile* a, const Tile* b) { return a->xPos == b->xPos && a->yPos == b->yPos; };
  while (tiles.size() >= 2) {
    const ImageId face = GetRandomSprite(set, static_cast<int>(tiles.size()));
    const int ia = random.Range(0, static_cast<int>(tiles.size()));
    Tile* a = tiles[ia];
    tiles.erase(tiles.begin() + ia);
    const int ib = random.Range(0, static_cast<int>(tiles.size()));
    Tile* b = tiles[ib];
    tiles.erase(tiles.begin() + ib);
    bool reject = samePlace(a, b);
    for (size_t i = 0; !reject && i < dealt.size(); ++i)
      reject = dealt[i]->tileImage.sprite == face && (samePlace(dealt[i], a) || samePlace(dealt[i], b));
    if (reject) {
      tiles.push_back(a);
      tiles.push_back(b);
      if (++rejections > 20) {
        if (++dealAttempts_ >= kDealAttempts) {
          LogError("GameController",
                   "the faces of " + categoryName + " " + std::to_string(levelIndex) +
                       " cannot be dealt (tiles stacked on one another and no solution file); tried " +
                       std::to_string(kDealAttempts) + " times, the level is left");
          dealAttempts_ = 0;
          dealFailed_ = true;
          return;
        }
        LogLine("GameController", "***************** Reloading ******************");
        redealing_ = true;
        RequestRestart();
        return;
      }
      continue;
    }
    a->SetFace(face);
    b->SetFace(face);
    dealt.push_back(a);
    dealt.push_back(b);
    rejections = 0;
  }
  // Every tile is dealt: in the generation mode the solution player takes over.
  if (solutionSaveMode && GetWorld()) StartRoutine(AutoPlay());
}

void GameController::ChangeColorAction() {
  const ImageId body = CurrentBodySprite();
  for (Tile* t : GetAllEnabledTiles()) t->SetBody(body);
  for (Tile* t : allselectedTiles)
    if (t) t->SetBody(body);
  if (view) view->TileStyleChanged();
}

// A restart asked for from inside a running routine waits one frame, so the routine is never torn down
// while it executes.
void GameController::RequestRestart() {
  if (World* world = GetWorld()) world->StartRoutine(this, RestartNextFrame());
}

Routine GameController::RestartNextFrame() {
  co_await NextFrame{};
  LoadLevel();
}

}  // namespace tw
