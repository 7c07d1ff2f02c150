#pragma once
// The game page's controller: builds the board pool once, loads levels across frames, deals faces, keeps
// the free-tile marks up to date and answers the board queries. Selection, aids, camera fit and layer
// entry live in their own files. It holds the game's state, not the page's widgets: what the player should
// see goes to its view (GamePageView), which the page sets.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/GamePageView.h"
#include "board/Layer.h"
#include "board/PauseDelegate.h"
#include "board/PauseHolds.h"
#include "board/rules/FreeTileRule.h"
#include "board/Tile.h"
#include "platform/base/Math.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"

namespace tw {

class Camera;
class LevelSource;
class LevelTimer;
class TileSpriteStore;

// Hooks into work that other parts of the game do around a level (the catalog's daily pick, analytics, the
// saved game, the loading screen, the page-start extras). Each one defaults to doing nothing.
struct GameControllerSeams {
  // The loading screen over the board while a level loads.
  std::function<void(bool shown)> loadingScreen;
  // A daily challenge in place of the selection: fills level and category and returns true.
  std::function<bool(int& level, std::string& category)> dailyChallengeLevel;
  // Analytics: an event with one parameter named paramName valued value, or with none when paramName is
  // empty.
  std::function<void(const std::string& event, const std::string& paramName, int value)> analytics;
  // Continuing a saved game: restores it over the freshly dealt board when the page was opened to continue.
  std::function<void()> restoreSavedGame;
  // Background, rating prompt and the like, after the loading screen is hidden.
  std::function<void()> pageStartExtras;
  // The page navigation: show a page by name; open the daily challenge panel.
  std::function<void(const std::string& page)> goToPage;
  std::function<void()> openDaily;
  // Saves the game in progress before the page is left.
  std::function<void()> saveGameInProgress;
};

class GameController : public SceneObject, public TileDelegate, public PauseDelegate {
 public:
  explicit GameController(Services services, std::string name = "GameController");
  ~GameController() override;

  // The first controller created; cleared when it goes.
  static GameController* instance;
  // Camera position at every level start.
  static const Vec3 defaultPosition;

  // ---- board ----
  Tile tileTemplate;                  // the look every slot copies
  SceneObject* level = nullptr;       // board root "Level"
  std::vector<Layer*> gameLayers;
  std::vector<Tile*> allselectedTiles;  // removal history, two per pair
  Tile* tempselectedtile = nullptr;     // first tile of a pair, waiting for its partner

  // ---- level ----
  int levelIndex = 0;
  std::string categoryName;
  float stars_duration = 10;

  // ---- dealing ----
  TileSpriteStore* tileSpriteStore = nullptr;
  int minSpriteTypeLocal = 0;
  int maxSpriteTypeLocal = 0;
  int maxRandomTiles = 20;
  bool solutionSaveMode = false;
  bool validateDuplicatesMode = false;
  bool onShuffle = false;

  // ---- collaborators ----
  Camera* cameraTransform = nullptr;
  LevelSource* dataController = nullptr;  // the catalog and selection
  GamePageView* view = nullptr;           // the page around the board (null: headless)
  LevelTimer* timer = nullptr;            // the level timer
  // What holds the level timer paused: the panels over the board by name, and the play itself. Every
  // pause and resume of the timer goes through it.
  PauseHolds timerHolds{timer};
  GameControllerSeams seams;

  // ---- board building ----
  void CreateLayers();
  void AddLayer();
  Grid& CreateGrid(int gridType, const std::string& gridName, float x, float y, int rows, int cols,
                   SceneObject& parent, int sortingNumberStart, int layerNum);
  void ClearAll();
  void LoadLevel();
  void SetTileImagesForGameLevel();
  Routine LoadLevelSlowly();
  Routine IntializeGameLevelDisplay();

  // ---- free tiles and queries ----
  void RefreshGameLevel(bool cameraRefresh);
  void EnableActiveTiles();
  // The switched-on tiles, and the free ones, in board order.
  std::vector<Tile*> GetAllEnabledTiles() const;
  std::vector<Tile*> GetAllActiveTiles() const;
  bool IsAnyTileOverlapping(const Tile& tile, const std::vector<Tile*>& tiles) const;
  bool AnyOverlapingTile() const;
  // The shared index of switched-on slots the free test reads.
  const BoardOccupancy& Occupancy() const { return occupancy_; }
  // The slot at a coordinate, nullptr when none (the pool must be built).
  Tile* TileAt(const TileCoord& coord) const;

  // ---- faces ----
  void ChooseFaceWindow();
  ImageId GetRandomSprite(const std::string& setName, int tileCount);
  void LoadRandomPredefinedSolution(const std::vector<Tile*>& tiles);
  void RandomizeCards(std::vector<Tile*> tiles);
  // The tile style changed: every tile on the board and in the removal history, and the match animation's
  // cards, take the body image of the style now stored under "tile".
  void ChangeColorAction();
  // The face set named by the preference "Sprite" and the body image of the style "tile".
  std::string CurrentFaceSet() const;
  ImageId CurrentBodySprite() const;

  // Reports the analytics event with the current level, refreshing levelIndex and categoryName.
  void LogLoadEvent(const std::string& eventname);
  // Whether a level load is still running.
  bool IsLoading() const;

  // ---- selection and matching (GameControllerSelection.cpp) ----
  void SelectedTile(Tile& tile) override;

  // ---- hints, shuffle, undo and dead ends (GameControllerAids.cpp) ----
  bool isHint = false;                       // a hint is showing
  std::vector<Tile*> enabledTiles;           // free tiles of the last hint or dead-end check
  int noofTimesCheckerCalled = 0;
  bool isHintPlaying = false;

  void HintAction();
  void ShuffleAction();
  void ShuffleActionOutOfMovements();
  void UndoAction();
  void CheckOutMovementsState();
  void UpdateHints();
  void UpdateShuffles();
  void OnHintPanelEnable();
  void OnHintPanelDisable(int intial, int final);
  void OnShufflePanelEnable();
  void OnShufflePanelDisable(int intial, int final);
  void OutOfMovementPanelEnable();
  void OutOfMovementPanelDisable();
  void ShuffleAnimationAction();
  void HighLightShuffle();
  void TimeOver() {}  // a level never ends by time

  // ---- page flow (GameControllerPageFlow.cpp) ----
  void PauseButtonAction();
  void RestartGameAction();
  void OnRestartButtonClickAction() override;
  void OnNewGameButtonClickAction() override;
  void OnContinueButtonClickAction() override;
  void OnMainMenuButtonClickAction() override;
  void OnDailyChallengeClickAction() override;
  // Keeps isHint true exactly while both hinted tiles still show the hint: a hint taken off one of them by
  // a refresh, a reset or a tap takes the other one's with it and clears the flag.
  void SyncHintState();
  Routine AutoPlay();

  // ---- camera fit and layer entry (GameControllerCamera.cpp) ----
  bool adjustingCamera = false;
  Routine AnimateLevelLayersToInitialPosition();
  Routine AdjustCameraTransformForLevel();
  // Starts the camera fit routine (a fit already running drops the request).
  void StartCameraFit();
  // A camera fit is running or its move or zoom is still under way (adjustingCamera clears as they start).
  bool CameraFitting() const { return adjustingCamera || cameraMove_.IsActive() || cameraZoom_.IsActive(); }
  // The extents of the tiles on the board where they are now.
  struct BoardExtents CurrentBoardExtents() const;

  Services services;

 private:
  void PlayEffect(const std::string& effect) const;
  void Report(const std::string& event) const;
  void OpenPanel(PagePanel panel) const;
  void ClosePanel(PagePanel panel) const;
  void DealShuffledFaces();
  void ShowRemovedPairOfHistory();
  void TakeHintOff();
  void TakeCurrentLevel();
  bool HighlightFreeTiles() const;
  bool SettingsOpen() const;
  LevelSource* Data() const { return dataController; }
  Routine RestartNextFrame();
  void SetTimerFor(float duration);
  void RequestRestart();

  BoardOccupancy occupancy_;
  Tile* hintedTiles_[2] = {nullptr, nullptr};  // the pair the showing hint marks
  TweenHandle cameraMove_, cameraZoom_;
  RoutineId loadRoutine_ = 0;
  int layerCount_ = 1;  // L of the level being loaded (at least 1)
};

}  // namespace tw
