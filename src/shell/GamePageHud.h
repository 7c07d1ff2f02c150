#pragma once
// The game page's controls around the board: pause, the clock with its three star bars, the removed-pair
// display, the hint, shuffle and undo buttons with their counts, the match animation's cards, the hint
// markers, the aid panels and the keys (H hint, S shuffle, U or Ctrl+Z undo, Esc pause). Laid out for
// portrait and wide windows; it follows the window's shape as it changes.
#include <memory>
#include <string>
#include <vector>

#include "platform/Services.h"
#include "platform/ui/Widget.h"
#include "progress/Timer.h"

namespace tw {

class AudioProvider;
class Button;
class Camera;
class CardAnimator;
class Canvas;
class DataController;
class GameController;
class GamePanel;
class HintMarker;
class Image;
class Label;
class ParticleEffect;
class StarBar;
class TimerStar;
struct GameContext;

class GamePageHud : public Widget, public TimerDelegate {
 public:
  GamePageHud(GameController& controller, Camera& camera, Services services, std::string name = "GamePage");
  ~GamePageHud() override;

  // Builds the widgets and hooks them to the controller. Call once, after the HUD is under its canvas.
  void Build(Canvas& canvas);

  // The game page became visible: counts on the buttons, first-play boosters, a fresh dead-end count.
  void PageShown();
  // Whether a panel over the board is open (pause, aids, dead ends, completion).
  bool AnyPanelOpen() const;
  bool Wide() const { return wide_; }

  // The widgets, for tests and automation.
  Timer* timer = nullptr;
  CardAnimator* cardAnimator = nullptr;
  Label* clockText = nullptr;
  std::vector<StarBar*> bars;
  std::vector<TimerStar*> stars;
  Button* pauseButton = nullptr;
  Button* hintButton = nullptr;
  Button* shuffleButton = nullptr;
  Button* undoButton = nullptr;
  Label* hintCount = nullptr;
  Label* shuffleCount = nullptr;
  Image* shuffleOutline = nullptr;
  Image* removedCard1 = nullptr;
  Image* removedCard2 = nullptr;
  HintMarker* marker1 = nullptr;
  HintMarker* marker2 = nullptr;
  GamePanel* hintPanel = nullptr;
  GamePanel* shufflePanel = nullptr;
  GamePanel* outOfMovesPanel = nullptr;
  GamePanel* stillOutPanel = nullptr;
  GamePanel* pausePanel = nullptr;
  GamePanel* completedPanel = nullptr;

  // The pause button: holds the timer under the pause panel; again (or Esc) continues.
  void PauseButtonAction();
  void ContinueAction();
  // The completion panel's next button: the next level of the category, when there is one.
  bool HasNextLevel() const;
  void NextLevelAction();
  void ReplayAction();

  void TimeOver() override;
  void Update(float dt) override;

 private:
  void BuildTopBar(ImageId track, ImageId fill, ImageId starOn, ImageId starOff);
  void BuildAidButtons();
  void BuildCards();
  void BuildPanels();
  void AddKeys(Canvas& canvas);
  void LayOut(bool wide);
  Button& RoundButton(Widget& parent, const std::string& name, const std::string& image);
  Label& CountBadge(Button& button);
  ImageId Img(const std::string& path) const;
  void PlayEffect(const std::string& effect) const;

  friend GamePageHud& AddGamePageHud(GameContext&, GameController&, DataController&);
  GameController& gc_;
  DataController* data_ = nullptr;  // the catalog and selection (next level)
  Camera& camera_;
  Services services_;
  Canvas* canvas_ = nullptr;
  std::weak_ptr<int> canvasLife_;
  std::vector<int> shortcuts_;
  Widget* topBar_ = nullptr;
  Widget* timerGroup_ = nullptr;
  Widget* removedPair_ = nullptr;
  Image* removedTray_ = nullptr;
  Widget* aidBar_ = nullptr;
  Widget* cards_ = nullptr;
  Widget* placement_ = nullptr;
  Image* shuffleIcon_ = nullptr;
  Widget* shuffleIconStart_ = nullptr;
  Widget* shuffleIconEnd_ = nullptr;
  ParticleEffect* sparkle_ = nullptr;
  Label* completedTime_ = nullptr;
  mutable AudioProvider* audio_ = nullptr;  // found on first use
  Button* nextButton_ = nullptr;
  bool wide_ = false;
  bool laidOut_ = false;
  Vec2 lastSize_{};
};

// Puts the game page's controls on the context's canvas for the controller (its camera, face store and data
// controller set), wires them, and adds the play automation. Call before the first level starts.
GamePageHud& AddGamePageHud(GameContext& context, GameController& controller, DataController& data);

}  // namespace tw
