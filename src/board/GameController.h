#pragma once
// The game page's controller: builds the board pool once, loads levels across frames, deals faces, keeps
// the free-tile marks up to date and answers the board queries. Selection, aids, camera fit and layer
// entry live in their own files. It holds the game's state, not the page's widgets: what the player should
// see goes to its view (GamePageView), which the page sets.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/BoosterPanelDelegates.h"
#include "board/GamePageView.h"
#include "board/Layer.h"
#include "board/LevelEndDelegates.h"
#include "board/LevelFlow.h"
#include "board/PauseDelegate.h"
#include "board/PauseHolds.h"
#include "board/rules/FreeTileRule.h"
#include "board/SavedGameData.h"
#include "board/Tile.h"
#include "board/WinnabilityTracker.h"
#include "platform/base/Math.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"

namespace tw {

class Camera;
class LevelFlow;
class LevelSource;
class SavedGameStore;
class LevelTimer;
class TileSpriteStore;

class TileTravel;

class GameController : public SceneObject,
                       public TileDelegate,
                       public PauseDelegate,
                       public HintDelegate,
                       public ShuffleDelegate,
                       public OutOfMovementDelegate,
                       public StillOutOfMovementDelegate,
                       public NoClearableDealDelegate,
                       public GameCompletedDeleagate,
                       public RewardDelegate {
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
  // The flow around the board (level start and end, the page's ways on; null: the board alone) and where the
  // saved game is kept (null: nowhere).
  LevelFlow* flow = nullptr;
  SavedGameStore* savedGames = nullptr;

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
  // The switched-on tiles that are selected, in board order: read off the index, not the whole pool.
  std::vector<Tile*> SelectedTiles() const;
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
  // The tiles of the last wrong pair while their flash still runs.
  std::vector<const Tile*> WrongPairFlashing() const;
  static constexpr float kWrongFlashSeconds = 0.45f;
  static constexpr Color kWrongTint{1.0f, 0.42f, 0.42f, 1};

  // ---- hints, shuffle, undo and dead ends (GameControllerAids.cpp) ----
  bool isHint = false;                       // a hint is showing
  std::vector<Tile*> enabledTiles;           // free tiles of the last hint or dead-end check
  int noofTimesCheckerCalled = 0;
  bool isHintPlaying = false;

  void HintAction();
  // The hint's pair: the first pair of the clearing plan with the smart hint on (when a plan is known), else
  // the first free pair in board order. False when there is none.
  bool HintPair(Tile*& first, Tile*& second);
  // A smart hint asked while the answer is still being searched for is given when it comes in, or after this
  // many frames as the plain hint.
  static constexpr int kHintWaitFrames = 30;
  // Frames the way back to a winnable board waits for one answer before it stops.
  static constexpr int kWalkBackFrames = 600;
  void Update(float dt) override;
  void ShuffleAction();
  void ShuffleActionOutOfMovements() override;
  void UndoAction() override;
  // Undoes pair by pair, free like undo, until the board can be cleared again (the still-winnable aid).
  void UndoToWinnableAction();
  // The still-winnable answer for the board, followed while an aid that uses it is switched on.
  WinnabilityTracker* winnability = nullptr;
  // Starts (or stops) following the board as the settings ask; called whenever the deal changes.
  void FollowWinnability();
  // The still-winnable mark is switched on and a level is on the board.
  bool WinnableMarkShown() const;
  // The board cannot be cleared any more and undo can go back: what the mark and the dead-end panels offer.
  bool OffersUndoToWinnable() const;
  void CheckOutMovementsState();
  // No deal of faces onto the tiles left can be cleared, so a shuffle cannot help (two tiles stacked on one
  // another, say). False when the search could not tell within its budget.
  bool NoDealClears() const;
  void UpdateHints();
  void UpdateShuffles();
  void OnHintPanelEnable() override;
  void OnHintPanelDisable(int intial, int final) override;
  void OnShufflePanelEnable() override;
  void OnShufflePanelDisable(int intial, int final) override;
  void OutOfMovementPanelEnable() override;
  void OutOfMovementPanelDisable() override;
  void ShuffleAnimationAction();
  void HighLightShuffle();
  // Shuffled and undone tiles travel to their slots; a tap waits until they have arrived.
  TileTravel* tileTravel = nullptr;
  bool TilesTravelling() const;
  void TimeOver() {}  // a level never ends by time

  // ---- the page's ways on, handed to the flow (GameControllerPageFlow.cpp) ----
  void PauseButtonAction();
  void RestartGameAction() override;
  void OnRestartButtonClickAction() override;
  void OnNewGameButtonClickAction() override;
  void OnContinueButtonClickAction() override;
  void OnMainMenuButtonClickAction() override;
  void OnDailyChallengeClickAction() override;
  // The celebration is over: the reward panel with the time and the stars.
  void GameCompletionAction() override;
  void RewardRestartButtonOnClickAction() override;
  void RewardNextButtonOnClickAction() override;
  // The board's part of a restart: the removal history goes, the level's saved game too, and it loads again.
  void StartLevelOver();
  // The last pair went and no new level is loading yet: the level's end panels belong to this board.
  bool LevelCleared() const;
  // The level on the board, as the saved game names it (with the flow's daily marks).
  SavedLevel PlayingLevel() const;

  // ---- the saved game in progress (GameControllerSavedGame.cpp) ----
  // Writes the board and the timer, unless there is no level in progress (loading, or no tile left).
  void SaveDataAction();
  // Whether there is a level in progress to save.
  bool CanSave() const;
  // The records of the board and the timer now.
  SavedData CurrentSavedData() const;
  // Lays the saved game over the freshly built level and sets the timer from it. A file that is missing,
  // unreadable or does not fit the level changes nothing (one log line); returns whether it was restored.
  bool LoadRecentData();
  // Why a saved game cannot be laid over the level now on the board ("" when it can).
  std::string CheckSavedData(const SavedData& saved) const;
  // The tile part of the restore, for a saved game that CheckSavedData accepts.
  void LoadData(const SavedData& saved);
  // The level on the board was completed or restarted: a saved game of it is no longer offered.
  void ForgetSavedGame();
  // The settings: a new face set re-skins the board from the saved game, the timer held until the settings
  // close; free-tile highlighting switched refreshes the board.
  void ChangeSpriteAction();
  void LoadLevelFaster();
  void ChangeHighLightAction(bool ishighlight);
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
  // A finger or button is down on the board: a camera fit waits, and one under way stands still, so the
  // tile under the finger stays there until the release.
  void HoldBoardStill(bool held);
  // The extents of the tiles on the board where they are now.
  struct BoardExtents CurrentBoardExtents() const;

  Services services;

 private:
  void PlayEffect(const std::string& effect) const;
  void Report(const std::string& event) const;
  void OpenPanel(PagePanel panel) const;
  void ClosePanel(PagePanel panel) const;
  void DealShuffledFaces();
  void TravelFromOldFaces(const std::vector<Tile*>& tiles, const std::vector<std::pair<ImageId, Vec3>>& before);
  void ShowRemovedPairOfHistory();
  void TakeHintOff();
  void GiveHint();
  void WalkBackToWinnable();
  void UndoPair();
  void TakeCurrentLevel();
  bool HighlightFreeTiles() const;
  bool SettingsOpen() const;
  LevelSource* Data() const { return dataController; }
  Routine RestartNextFrame();
  void SetTimerFor(float duration);
  void RequestRestart();
  void FlashWrongPair(Tile& first, Tile& second);
  void Act(PageAction action);
  int FaceIndexOf(const Tile& tile) const;
  void ReskinFromTiles();

  BoardOccupancy occupancy_;
  Tile* hintedTiles_[2] = {nullptr, nullptr};  // the pair the showing hint marks
  int hintWaitFrames_ = 0;  // a smart hint waits for its answer
  int walkBackFrames_ = 0;  // the way back to a winnable board waits for an answer
  TweenHandle cameraMove_, cameraZoom_;
  bool boardHeld_ = false;
  RoutineId loadRoutine_ = 0;
  int layerCount_ = 1;  // L of the level being loaded (at least 1)
  Tile* wrongPair_[2] = {nullptr, nullptr};  // the last wrong pair, flashing
  // A level whose faces cannot be dealt is loaded again a few times, then left.
  static constexpr int kDealAttempts = 5;
  int dealAttempts_ = 0;
  bool redealing_ = false;   // the next load is a new try of the same level
  bool dealFailed_ = false;  // the level's faces could not be dealt: the load stops
};

}  // namespace tw
