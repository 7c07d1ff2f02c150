#pragma once
// The game page around the board: pause, the clock with its three star bars, the removed-pair display, the
// hint, shuffle and undo buttons with their counts, the match animation's cards, the hint markers, the aid
// panels, the loading screen and the keys (H hint, S shuffle, U or Ctrl+Z undo; Esc is the navigation's). It owns these widgets and shows
// what the board's controller reports (it is the controller's view); the timer's pauses nest through the
// controller's holds. Laid out for portrait and wide windows; it follows the window's shape as it changes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/GamePageView.h"
#include "board/WidgetsOverBoard.h"
#include "platform/Input.h"
#include "platform/Services.h"
#include "platform/ui/Widget.h"
#include "progress/LevelEndLinks.h"
#include "progress/Timer.h"

namespace tw {

class AudioProvider;
class BoardCursor;
class Button;
class Camera;
class CardAnimator;
class Canvas;
class DataController;
class GameComletedPanelController;
class GameController;
class GamePage;
class GamePageFlow;
class GamePanel;
class HintPanel;
class OutOfMovements;
class ShufflePanel;
class StillOutOfMovements;
class NoClearableDeal;
class WinnableLost;
class LoadingScreen;
class Panel;
class PauseController;
class RewardController;
class HintMarker;
class Image;
class Label;
class ParticleEffect;
class StarBar;
class TileHover;
class TimerStar;
struct GameContext;
class WindowHooks;

class GamePageHud : public Widget, public TimerDelegate, public GamePageView, public LevelEndLinks,
                    public WidgetsOverBoard {
 public:
  // data: the catalog and selection (the next level); may be null.
  GamePageHud(GameController& controller, DataController* data, Camera& camera, Services services,
              std::string name = "GamePage");
  ~GamePageHud() override;

  // Builds the widgets and sets the page as the controller's view and timer. Call once, after the HUD is
  // under its canvas. The hint markers wait, switched off, under boardSpace while no tile carries them.
  void Build(Canvas& canvas, SceneObject& boardSpace);

  // The game page became visible: counts on the buttons, first-play boosters, a fresh dead-end count.
  void PageShown();
  // Whether a panel over the board is open (pause, aids, dead ends, completion).
  bool AnyPanelOpen() const;
  bool Wide() const { return wide_; }

  // ---- widgets ----
  Timer* timer = nullptr;
  CardAnimator* cardAnimator = nullptr;
  Label* clockText = nullptr;
  // Beside the clock while the still-winnable switch is on: green once the board is known to be winnable, red
  // once it is not (a tap then offers the way back), faint while the answer is being worked out.
  Button* winnableMark = nullptr;
  std::vector<StarBar*> bars;
  std::vector<TimerStar*> stars;
  Button* pauseButton = nullptr;
  Button* hintButton = nullptr;
  Button* shuffleButton = nullptr;
  Button* undoButton = nullptr;
  Label* hintCountText = nullptr;
  Label* shuffleCountText = nullptr;
  Image* shuffleHighlight = nullptr;  // the shuffle button's outline highlight
  Image* removedCardImage1 = nullptr;  // the removed-pair display
  Image* removedCardImage2 = nullptr;
  HintMarker* hintSystem_1 = nullptr;  // the two hint markers (board objects)
  HintMarker* hintSystem_2 = nullptr;
  BoardCursor* boardCursor = nullptr;  // the keyboard cursor over the board (a board object)
  TileHover* tileHover = nullptr;      // the hover highlight of the free tile under the mouse (a board object)
  Image* shuffleImage = nullptr;       // the icon of the bought-shuffle animation, and its start and end
  Widget* intialShuffleImageTransform = nullptr;
  Widget* finalShuffleImageTransform = nullptr;

  // ---- panels ----
  HintPanel* hintPanel = nullptr;
  ShufflePanel* shufflePanel = nullptr;
  OutOfMovements* OutOfMovementsPanel = nullptr;
  StillOutOfMovements* stillOutOfMovementsPanel = nullptr;
  NoClearableDeal* noClearableDealPanel = nullptr;
  WinnableLost* winnableLostPanel = nullptr;
  // The store's count on the coin counter after coins were spent in a booster panel (empty: none).
  std::function<void(int from, int to)> coinCount;
  PauseController* pauseController = nullptr;  // the pause panel
  GameComletedPanelController* gameComletedPanel = nullptr;  // the celebration when the last pair goes
  RewardController* levelCompletePanel = nullptr;           // then the reward
  GamePanel* oddNumberOfTilesErrorPanel = nullptr;
  // The panel the controller means (never null once built).
  Panel* PanelOf(PagePanel panel) const;
  // Every panel over the board, in the order of the dump.
  std::vector<Panel*> Panels() const;
  // Told true while the page (a level) is shown and false when it goes: the screen saver waits meanwhile
  // (null: no window).
  WindowHooks* window = nullptr;
  // The loading screen over the page while a level is built.
  LoadingScreen* loadingPanel = nullptr;
  // The flow around the board (the daily mode, analytics), set before the page is built.
  GamePageFlow* flow = nullptr;

  // The pause panel closes as its continue button would.
  void ContinueAction();
  // The reward panel's next button: the next level of the category, or the categories after the last one.
  void NextLevelAction();
  void ReplayAction();

  // ---- TimerDelegate ----
  void TimeOver() override;

  // ---- GamePageView ----
  void PlayEffect(const std::string& effect) override;
  void PlayMusic(const std::string& name, bool loop) override;
  void StopSound(const std::string& name) override;
  void StopOneShots() override;
  bool MusicPlaying() const override;

  // ---- LevelEndLinks (PlayMusic and StopSound above serve both) ----
  bool IsDailyChallenge() const override;
  void Report(const std::string& event) override;
  void RewardClosedWithoutButton() override;

  // ---- WidgetsOverBoard ----
  bool FocusRingShown() const override;
  bool PointerOverWidget(Vec2 canvasPoint) const override;

  // The page is shown (a level starts) and hidden (the board is cleared, the camera goes back).
  void OnEnable() override;
  void OnDisable() override;
  void ShowHintCount(int count) override;
  void ShowShuffleCount(int count) override;
  void OpenPanel(PagePanel panel) override;
  void ClosePanel(PagePanel panel) override;
  bool PausePanelShowing() const override;
  void ShowHintMarkers(Tile& first, Tile& second) override;
  void PlayMatch(const Tile& first, const Tile& second, ImageId face) override;
  bool MatchFlying() const override;
  void LandMatch() override;
  void ShowRemovedPair(ImageId face, ImageId body) override;
  void HideRemovedPair() override;
  bool RemovedPairOnBoard(Vec3& board) const override;
  void TileStyleChanged() override;
  void SetShuffleHighlight(bool lit) override;
  void AnimateCoins(int from, int to) override;
  void PlayBoughtShuffle() override;
  void LevelCompleted() override;
  bool ReadTimer(float& time, float (&fills)[3]) const override;
  void NextLevel() override;

  void Update(float dt) override;

 private:
  void BuildTopBar(ImageId track, ImageId fill, ImageId starOn, ImageId starOff);
  void BuildAidButtons();
  void BuildCards();
  void BuildPanels();
  void ShowWinnability();
  void AddKeys(Canvas& canvas);
  void AddBoardKeys(Canvas& canvas, SceneObject& boardSpace);
  bool BoardKey(const InputEvent& event);
  void LayOut(bool wide);
  Routine LeaveFinishedBoard();
  Button& RoundButton(Widget& parent, const std::string& name, const std::string& image);
  Label& CountBadge(Button& button);
  ImageId Img(const std::string& path) const;

  GameController& gc_;
  DataController* data_ = nullptr;
  Camera& camera_;
  Services services_;
  Canvas* canvas_ = nullptr;
  std::weak_ptr<int> canvasLife_;
  std::vector<int> shortcuts_;
  Widget* timerGroup_ = nullptr;
  Widget* removedPair_ = nullptr;
  Image* removedTray_ = nullptr;
  Widget* aidBar_ = nullptr;
  Widget* cards_ = nullptr;
  Widget* placement_ = nullptr;
  ParticleEffect* sparkle_ = nullptr;
  AudioProvider* Audio() const;
  mutable AudioProvider* audio_ = nullptr;  // found on first use
  Vec3 intialPosition_{};  // the camera when the page was shown
  TweenHandle shuffleIconSequence_;
  bool wide_ = false;
  bool laidOut_ = false;
  Vec2 lastSize_{};
  int savedSecond_ = -1;  // the clock's second kept last
};

// Puts the game page's controls on the context's canvas for the page's controller (its camera, face store
// and data controller set), makes them the controller's view, and adds the play automation. Call before the
// first level starts.
GamePageHud& AddGamePageHud(GameContext& context, GamePage& page);

}  // namespace tw
