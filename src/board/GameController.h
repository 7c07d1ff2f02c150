#pragma once
// The game page's controller: builds the board pool once, loads levels across frames, deals faces, keeps
// the free-tile marks up to date and answers the board queries. Selection, aids, camera fit and layer
// entry live in their own files (see the marked block).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/rules/FreeTileRule.h"
#include "board/Layer.h"
#include "board/rules/FreeTileRule.h"
#include "board/Tile.h"
#include "platform/base/Math.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"

namespace tw {

class Camera;
class LevelSource;
class TileSpriteStore;

// Hooks into work that other parts of the game do around a level. Each one defaults to doing nothing,
// except layerEntry, whose absence puts the layers straight at rest.
struct GameControllerSeams {
  // The level timer: duration, current time and the three star fills; pause.
  std::function<void(float duration, float currentTime, float fill0, float fill1, float fill2)> setTimer;
  std::function<void()> pauseTimer;
  // The loading screen over the board while a level loads.
  std::function<void(bool shown)> loadingScreen;
  // A daily challenge in place of the selection: fills level and category and returns true.
  std::function<bool(int& level, std::string& category)> dailyChallengeLevel;
  // Analytics: event name, one parameter named paramName with an integer value.
  std::function<void(const std::string& event, const std::string& paramName, int value)> analytics;
  // Continuing a saved game: restores it over the freshly dealt board when the page was opened to continue.
  std::function<void()> restoreSavedGame;
  // The layers' entry slide (layers start at their entry positions).
  std::function<void()> layerEntry;
  // Background, rating prompt and the like, after the loading screen is hidden.
  std::function<void()> pageStartExtras;
  // The camera fit after a refresh with camera fit.
  std::function<void()> cameraFit;
  // Random pairing was asked to deal an odd number of tiles outside a shuffle.
  std::function<void()> oddTilesError;
  // Random pairing has dealt every tile (the solution player starts in the generation mode).
  std::function<void()> autoPlay;
};

class GameController : public SceneObject, public TileDelegate {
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
  SceneObject* removedCardImage1 = nullptr;  // removed-pair display, hidden by ClearAll
  SceneObject* removedCardImage2 = nullptr;

  // ---- level ----
  int levelIndex = 0;
  std::string categoryName;
  float stars_duration = 10;

  // ---- dealing ----
  TileSpriteStore* tileSpriteStore = nullptr;
  SceneObject* oddNumberOfTilesErrorPanel = nullptr;
  int minSpriteTypeLocal = 0;
  int maxSpriteTypeLocal = 0;
  int maxRandomTiles = 20;
  bool solutionSaveMode = false;
  bool validateDuplicatesMode = false;
  bool onShuffle = false;

  // ---- collaborators ----
  Camera* cameraTransform = nullptr;
  LevelSource* dataController = nullptr;  // the catalog and selection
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

  void SelectedTile(Tile& tile) override;

  // ---- play: selection, aids, camera fit, layer entry (owned by the play files) ----
  // Selection and matching (GameControllerSelection.cpp).
  class CardAnimator* cardAnimator = nullptr;
  class LevelTimer* timer = nullptr;
  SceneObject* gameComletedPanel = nullptr;  // opened when the last pair goes
  SceneObject* pauseController = nullptr;    // the pause panel; no selection while it shows
  // Hints, shuffle, undo and dead ends (GameControllerAids.cpp).
  bool isHint = false;                       // a hint is showing
  std::vector<Tile*> enabledTiles;           // free tiles of the last hint or dead-end check
  SceneObject* hintSystem_1 = nullptr;       // the two hint markers
  SceneObject* hintSystem_2 = nullptr;
  class Label* hintCountText = nullptr;
  class Label* shuffleCountText = nullptr;
  SceneObject* hintPanel = nullptr;
  SceneObject* shufflePanel = nullptr;
  SceneObject* OutOfMovementsPanel = nullptr;
  SceneObject* stillOutOfMovementsPanel = nullptr;
  int noofTimesCheckerCalled = 0;
  bool isHintPlaying = false;
  class Button* hintButton = nullptr;
  class Button* shuffleButton = nullptr;
  SceneObject* shuffleHighlight = nullptr;   // the shuffle button's outline highlight
  class Image* shuffleImage = nullptr;       // the icon of the bought-shuffle animation
  SceneObject* intialShuffleImageTransform = nullptr;
  SceneObject* finalShuffleImageTransform = nullptr;
  // Camera fit (GameControllerCamera.cpp).
  bool adjustingCamera = false;

  // What the play code asks of the rest of the game; each defaults to nothing.
  struct PlayHooks {
    std::function<void(const std::string& effect)> playEffect;  // one-shot sound, volume 1, pitch 1
    std::function<void(const std::string& event)> reportEvent;  // analytics event without parameters
    std::function<void()> levelCompleted;                       // after the completion panel opened
    std::function<void()> nextLevel;                            // on to the next level (developer modes)
    std::function<void(int intial, int final)> animateCoins;    // the coin counter from intial to final
  };
  PlayHooks playHooks;

  // Points the board's seams (timer, layer entry, camera fit, solution player) at the play code.
  void InstallPlaySeams();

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
  // Keeps isHint true exactly while both markers are on the board: a marker removed by a refresh, a reset
  // or a tap takes the other one with it and clears the flag.
  void SyncHintState();
  Routine AutoPlay();

  Routine AnimateLevelLayersToInitialPosition();
  Routine AdjustCameraTransformForLevel();
  // Starts the camera fit routine (a fit already running drops the request).
  void StartCameraFit();
  // The extents of the tiles on the board where they are now.
  struct BoardExtents CurrentBoardExtents() const;

 private:
  void PlayEffect(const std::string& effect) const;
  void Report(const std::string& event) const;
  void OpenPanel(SceneObject* panel) const;
  void DealShuffledFaces();
  void ShowRemovedPairOfHistory();
  TweenHandle cameraMove_, cameraZoom_, shuffleIconSequence_;

 public:
  // ---- end of play block ----

  Services services;

 private:
  void TakeCurrentLevel();
  bool HighlightFreeTiles() const;
  bool SettingsOpen() const;
  LevelSource* Data() const { return dataController; }
  Routine RestartNextFrame();

  BoardOccupancy occupancy_;
  void SetTimerFor(float duration);
  void RequestRestart();

  RoutineId loadRoutine_ = 0;
  int layerCount_ = 1;  // L of the level being loaded (at least 1)
};

}  // namespace tw
