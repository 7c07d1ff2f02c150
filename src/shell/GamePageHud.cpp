#include "shell/GamePageHud.h"

#include "board/CardAnimator.h"
#include "board/GameController.h"
#include "board/HintMarker.h"
#include "platform/Camera.h"
#include "platform/Images.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ParticleEffect.h"
#include "progress/DataController.h"
#include "progress/StarBar.h"
#include "progress/TimerStar.h"
#include "shell/AudioProvider.h"
#include "shell/GameContext.h"
#include "shell/GamePanel.h"
#include "shell/PlayAutomation.h"

namespace tw {
namespace {

constexpr Vec2 kAidButton{180, 180};
constexpr float kAidSpacing = 290;
constexpr Vec2 kPauseButton{150, 150};
constexpr Vec2 kTimerGroup{560, 200};
constexpr Vec2 kRemovedPair{210, 150};
constexpr Vec2 kRemovedCard{96, 134};
constexpr Vec2 kFlyingCard{150, 210};
constexpr float kMargin = 40;
const Color kPlate{0.08f, 0.05f, 0.12f, 0.45f};

Widget& Group(Widget& parent, const std::string& name) {
  Widget& w = parent.AddChild<Widget>(name);
  w.raycastTarget = false;
  return w;
}

Image& Decoration(Widget& parent, const std::string& name, ImageId image, Color color = Color::White()) {
  Image& img = parent.AddChild<Image>(name, image, color);
  img.raycastTarget = false;
  return img;
}

// A card: the tile body with the face drawn over the same box.
Image& Card(Widget& parent, const std::string& name, Vec2 size) {
  Image& card = Decoration(parent, name, 0);
  card.Place({0.5f, 0.5f}, {0, 0}, size);
  Image& face = Decoration(card, "Face", 0);
  face.Stretch();
  return card;
}

}  // namespace

GamePageHud::GamePageHud(GameController& controller, Camera& camera, Services services, std::string name)
    : Widget(std::move(name)), gc_(controller), camera_(camera), services_(services) {
  WantUpdates();
  raycastTarget = false;
}

GamePageHud::~GamePageHud() {
  // When the canvas itself is going (it takes its children with it), its shortcuts go with it.
  if (canvas_ && !canvasLife_.expired())
    for (int id : shortcuts_) canvas_->RemoveShortcut(id);
}

ImageId GamePageHud::Img(const std::string& path) const {
  return services_.images ? services_.images->Load(path) : 0;
}

void GamePageHud::PlayEffect(const std::string& effect) const {
  if (!audio_)
    if (World* world = GetWorld()) audio_ = AudioProvider::FindIn(world->Root());
  if (audio_) audio_->PlayEffectSound(effect, 1, 1, false);
}

void GamePageHud::Build(Canvas& canvas) {
  canvas_ = &canvas;
  canvasLife_ = canvas.LifeToken();
  Stretch();
  BuildTopBar(Img("UI/progress_track"), Img("UI/progress_fill"), Img("UI/star_filled"), Img("UI/star_empty"));
  BuildAidButtons();
  BuildCards();
  BuildPanels();
  AddKeys(canvas);

  marker1 = &gc_.AddChild<HintMarker>("hintSystem_1", Img("UI/hint_marker"));
  marker2 = &gc_.AddChild<HintMarker>("hintSystem_2", Img("UI/hint_marker"));
  marker1->SetActive(false);
  marker2->SetActive(false);

  gc_.timer = timer;
  gc_.cardAnimator = cardAnimator;
  gc_.gameComletedPanel = completedPanel;
  gc_.pauseController = pausePanel;
  gc_.hintSystem_1 = marker1;
  gc_.hintSystem_2 = marker2;
  gc_.hintCountText = hintCount;
  gc_.shuffleCountText = shuffleCount;
  gc_.hintPanel = hintPanel;
  gc_.shufflePanel = shufflePanel;
  gc_.OutOfMovementsPanel = outOfMovesPanel;
  gc_.stillOutOfMovementsPanel = stillOutPanel;
  gc_.hintButton = hintButton;
  gc_.shuffleButton = shuffleButton;
  gc_.shuffleHighlight = shuffleOutline;
  gc_.shuffleImage = shuffleIcon_;
  gc_.intialShuffleImageTransform = shuffleIconStart_;
  gc_.finalShuffleImageTransform = shuffleIconEnd_;
  gc_.removedCardImage1 = removedCard1;
  gc_.removedCardImage2 = removedCard2;
  gc_.playHooks.playEffect = [this](const std::string& effect) { PlayEffect(effect); };
  gc_.playHooks.levelCompleted = [this] {
    const std::string time = timer && timer->timerText ? timer->timerText->text : "00:00";
    std::string starsText;
    for (int i = 0; i < 3; ++i) starsText += i < (timer ? timer->timerStar : 0) ? "<sprite=0>" : "<sprite=1>";
    if (completedTime_) completedTime_->text = time + "   " + starsText;
    if (nextButton_) nextButton_->SetActive(HasNextLevel());
  };
  gc_.playHooks.nextLevel = [this] {
    if (HasNextLevel()) {
      NextLevelAction();
    } else {
      LogLine("GamePage", "the last level of the category is done");
    }
  };
  gc_.InstallPlaySeams();
  timer->callback = this;

  cardAnimator->tileSpriteStore = gc_.tileSpriteStore;
  cardAnimator->prefs = services_.prefs;
  cardAnimator->ChangeColor();
  cardAnimator->HideRemovedPair();
  if (shuffleOutline) shuffleOutline->SetActive(false);
  LayOut(canvas.LogicalSize().x > canvas.LogicalSize().y);
  PageShown();
}

void GamePageHud::BuildTopBar(ImageId track, ImageId fill, ImageId starOn, ImageId starOff) {
  pauseButton = &RoundButton(*this, "Pause", "UI/btn_pause");
  pauseButton->size = kPauseButton;
  pauseButton->onClick = [this] { PauseButtonAction(); };

  timerGroup_ = &Group(*this, "TimerGroup");
  Image& plate = Decoration(*timerGroup_, "Plate", 0, kPlate);
  plate.Stretch();
  plate.cornerRadius = 48;
  clockText = &timerGroup_->AddChild<Label>("Clock", "00:00", 84);
  clockText->Place({0.5f, 0}, {0, 14}, {360, 100});
  clockText->bold = true;
  timer = &AddChild<Timer>("Timer");
  timer->timerText = clockText;
  for (int i = 0; i < 3; ++i) {
    const float x = (static_cast<float>(i) - 1) * 170;
    StarBar& bar = timerGroup_->AddChild<StarBar>("Bar" + std::to_string(i), track, fill);
    bar.Place({0.5f, 0}, {x - 10, 132}, {150, 34});
    bars.push_back(&bar);
    timer->fillAmounts.push_back(&bar);
  }
  for (int i = 0; i < 3; ++i) {
    const float x = (static_cast<float>(i) - 1) * 170;
    Image& icon = Decoration(*timerGroup_, "Star" + std::to_string(i), starOn);
    icon.SetAnchor({0.5f, 0}).SetPivot({0.5f, 0.5f}).SetOffset({x + 62, 149}).SetSize({72, 72});
    icon.preserveAspect = true;
    TimerStar& star = AddChild<TimerStar>("TimerStar" + std::to_string(i));
    star.enableImage = starOn;
    star.disableImage = starOff;
    star.image = &icon;
    stars.push_back(&star);
    timer->stars.push_back(&star);
  }

  removedPair_ = &Group(*this, "RemovedPair");
  removedTray_ = &Decoration(*removedPair_, "Plate", 0, kPlate);
  removedTray_->Stretch();
  removedTray_->cornerRadius = 36;
  removedCard1 = &Card(*removedPair_, "RemovedCard1", kRemovedCard);
  removedCard2 = &Card(*removedPair_, "RemovedCard2", kRemovedCard);
  removedCard1->SetOffset({-50, 0});
  removedCard2->SetOffset({50, 0});
}

Button& GamePageHud::RoundButton(Widget& parent, const std::string& name, const std::string& image) {
  Button& b = parent.AddChild<Button>(name, Img(image));
  b.Place({0.5f, 0.5f}, {0, 0}, kAidButton);
  b.preserveAspect = true;
  return b;
}

Label& GamePageHud::CountBadge(Button& button) {
  Image& badge = button.AddChild<Image>("Badge", 0, Color{0.86f, 0.22f, 0.24f, 1});
  badge.Place({1, 0}, {14, -14}, {78, 78});
  badge.cornerRadius = 39;
  Label& count = badge.AddChild<Label>("Count", "0", 46);
  count.Stretch(6);
  count.bold = true;
  return count;
}

void GamePageHud::BuildAidButtons() {
  aidBar_ = &Group(*this, "AidBar");
  shuffleOutline = &Decoration(*aidBar_, "ShuffleOutline", 0, Color{1, 0.84f, 0.25f, 0.95f});
  shuffleOutline->cornerRadius = 110;
  hintButton = &RoundButton(*aidBar_, "Hint", "UI/btn_hint");
  shuffleButton = &RoundButton(*aidBar_, "Shuffle", "UI/btn_shuffle");
  undoButton = &RoundButton(*aidBar_, "Undo", "UI/btn_undo");
  // The aids play the button sound themselves, keys included.
  for (Button* b : {hintButton, shuffleButton, undoButton}) b->playClickSound = false;
  hintCount = &CountBadge(*hintButton);
  shuffleCount = &CountBadge(*shuffleButton);
  // While a level loads its faces are not dealt yet, so the aids wait for the board.
  hintButton->onClick = [this] {
    if (!gc_.IsLoading()) gc_.HintAction();
  };
  shuffleButton->onClick = [this] {
    if (!gc_.IsLoading()) gc_.ShuffleAction();
  };
  undoButton->onClick = [this] {
    if (!gc_.IsLoading()) gc_.UndoAction();
  };

  shuffleIconStart_ = &Group(*this, "ShuffleIconStart");
  shuffleIconEnd_ = &Group(*this, "ShuffleIconEnd");
  shuffleIcon_ = &Decoration(*this, "ShuffleIcon", Img("UI/icon_shuffle"));
  shuffleIcon_->Place({0.5f, 0.5f}, {0, 0}, {220, 220});
  shuffleIcon_->preserveAspect = true;
  shuffleIcon_->SetActive(false);
}

void GamePageHud::BuildCards() {
  cards_ = &Group(*this, "MatchCards");
  cards_->Place({0.5f, 0.5f}, {0, 0}, {0, 0});
  sparkle_ = &cards_->AddChild<ParticleEffect>("WinParticle", ParticleEffect::Style::Sparkle, 17);
  sparkle_->Place({0.5f, 0.5f}, {0, 0}, {460, 460});
  sparkle_->raycastTarget = false;
  sparkle_->image = Img("UI/particle_sparkle");
  sparkle_->emissionScale = 10;  // a short burst while the cards rest together
  placement_ = &Group(*cards_, "CardPlacement");
  Widget& start1 = Group(*cards_, "IntialCard1");
  Widget& start2 = Group(*cards_, "IntialCard2");
  Widget& centre = Group(*cards_, "CenterCard");
  start1.SetOffset({-260, 0});
  start2.SetOffset({260, 0});
  Image& card1 = Card(*cards_, "Card1", kFlyingCard);
  Image& card2 = Card(*cards_, "Card2", kFlyingCard);
  cardAnimator = &AddChild<CardAnimator>("CardAnimator");
  cardAnimator->card1 = &card1;
  cardAnimator->card2 = &card2;
  cardAnimator->winParticle = sparkle_;
  cardAnimator->cardPlacementTransform = placement_;
  cardAnimator->centerCardTransform = &centre;
  cardAnimator->intialCard1Transform = &start1;
  cardAnimator->intialCard2Transform = &start2;
  cardAnimator->removedCardImage1 = removedCard1;
  cardAnimator->removedCardImage2 = removedCard2;
  card1.SetActive(false);
  card2.SetActive(false);
  sparkle_->SetActive(false);
}

void GamePageHud::BuildPanels() {
  const GamePanel::Art art{Img("UI/panel"), Img("UI/button_green"), Img("UI/btn_close")};
  auto coins = [this] { return services_.prefs ? services_.prefs->GetInt("Coins", 0) : 0; };

  hintPanel = &AddChild<GamePanel>("HintPanel", "More hints", art);
  hintPanel->message->text = "No hints left.";
  hintPanel->onShown = [this] { gc_.OnHintPanelEnable(); };
  hintPanel->onHidden = [this, coins] { gc_.OnHintPanelDisable(coins(), -1); };

  shufflePanel = &AddChild<GamePanel>("ShufflePanel", "More shuffles", art);
  shufflePanel->message->text = "No shuffles left.";
  shufflePanel->onShown = [this] { gc_.OnShufflePanelEnable(); };
  shufflePanel->onHidden = [this, coins] { gc_.OnShufflePanelDisable(coins(), -1); };

  outOfMovesPanel = &AddChild<GamePanel>("OutOfMovements", "Out of moves", art);
  outOfMovesPanel->message->text = "No free pair is left. Shuffle the tiles?";
  outOfMovesPanel->AddButton("Shuffle", "Shuffle", [this] { gc_.ShuffleActionOutOfMovements(); });
  outOfMovesPanel->onShown = [this] { gc_.OutOfMovementPanelEnable(); };
  outOfMovesPanel->onHidden = [this] { gc_.OutOfMovementPanelDisable(); };

  // The second dead-end panel leaves the timer running.
  stillOutPanel = &AddChild<GamePanel>("StillOutOfMovements", "Still out of moves", art);
  stillOutPanel->message->text = "Shuffle again, or play the level from the start.";
  stillOutPanel->AddButton("Restart", "Restart", [this] { ReplayAction(); });
  stillOutPanel->AddButton("Shuffle", "Shuffle", [this] { gc_.ShuffleActionOutOfMovements(); });

  pausePanel = &AddChild<GamePanel>("PausePanel", "Paused", art);
  pausePanel->AddButton("Restart", "Restart", [this] { ReplayAction(); });
  pausePanel->AddButton("Continue", "Continue", nullptr);
  pausePanel->onShown = [this] {
    if (timer) timer->Pause();
  };
  pausePanel->onHidden = [this] {
    if (timer) timer->Resume();
  };

  completedPanel = &AddChild<GamePanel>("GameCompletedPanel", "Level complete", art);
  completedTime_ = completedPanel->message;
  completedTime_->fontSize = 70;
  completedTime_->bold = true;
  completedTime_->sprites = {Img("UI/star_filled"), Img("UI/star_empty")};
  completedPanel->AddButton("Replay", "Replay", [this] { ReplayAction(); }, false);
  nextButton_ = &completedPanel->AddButton("Next", "Next", [this] { NextLevelAction(); }, false);
}

void GamePageHud::AddKeys(Canvas& canvas) {
  auto playing = [this] { return ActiveInHierarchy() && !AnyPanelOpen() && !gc_.IsLoading(); };
  shortcuts_.push_back(canvas.AddShortcut(Key::H, false, [this, playing] {
    if (playing()) gc_.HintAction();
  }));
  shortcuts_.push_back(canvas.AddShortcut(Key::S, false, [this, playing] {
    if (playing()) gc_.ShuffleAction();
  }));
  for (auto [key, ctrl] : {std::pair{Key::U, false}, std::pair{Key::Z, true}})
    shortcuts_.push_back(canvas.AddShortcut(key, ctrl, [this, playing] {
      if (playing()) gc_.UndoAction();
    }));
  shortcuts_.push_back(canvas.AddShortcut(Key::Escape, false, [this] {
    if (!ActiveInHierarchy()) return;
    if (pausePanel->ActiveSelf()) {
      ContinueAction();
      return;
    }
    for (GamePanel* p : {hintPanel, shufflePanel, outOfMovesPanel, stillOutPanel})
      if (p->ActiveSelf()) {
        p->Hide();
        return;
      }
    if (!completedPanel->ActiveSelf()) PauseButtonAction();
  }));
}

bool GamePageHud::AnyPanelOpen() const {
  for (const GamePanel* p : {hintPanel, shufflePanel, outOfMovesPanel, stillOutPanel, pausePanel, completedPanel})
    if (p && p->ActiveSelf()) return true;
  return false;
}

void GamePageHud::LayOut(bool wide) {
  wide_ = wide;
  laidOut_ = true;
  const Vec2 canvasSize = canvas_ ? canvas_->LogicalSize() : Vec2{1080, 1920};
  pauseButton->Place({0, 0}, {kMargin, kMargin}, kPauseButton);
  Vec2 pairCentre, shuffleCentre;
  if (!wide) {
    // Portrait: clock and stars along the top, the aids along the bottom.
    timerGroup_->Place({0.5f, 0}, {0, 36}, kTimerGroup);
    removedPair_->Place({1, 0}, {-kMargin, 46}, kRemovedPair);
    aidBar_->Place({0.5f, 1}, {0, -50}, {3 * kAidSpacing, kAidButton.y + 40});
    hintButton->SetOffset({-kAidSpacing, 0});
    shuffleButton->SetOffset({0, 0});
    undoButton->SetOffset({kAidSpacing, 0});
    pairCentre = {canvasSize.x - kMargin - kRemovedPair.x / 2, 46 + kRemovedPair.y / 2};
    shuffleCentre = {canvasSize.x / 2, canvasSize.y - 50 - (kAidButton.y + 40) / 2};
  } else {
    // Wide: clock, stars and the removed pair down the left side, the aids down the right.
    timerGroup_->Place({0, 0}, {kMargin, 230}, kTimerGroup);
    removedPair_->Place({0, 0}, {kMargin + (kTimerGroup.x - kRemovedPair.x) / 2, 470}, kRemovedPair);
    aidBar_->Place({1, 0.5f}, {-50, 0}, {kAidButton.x + 40, 3 * kAidSpacing});
    hintButton->SetOffset({0, -kAidSpacing});
    shuffleButton->SetOffset({0, 0});
    undoButton->SetOffset({0, kAidSpacing});
    pairCentre = {kMargin + kTimerGroup.x / 2, 470 + kRemovedPair.y / 2};
    shuffleCentre = {canvasSize.x - 50 - (kAidButton.x + 40) / 2, canvasSize.y / 2};
  }
  shuffleOutline->Place({0.5f, 0.5f}, shuffleButton->Offset(), {kAidButton.x + 36, kAidButton.y + 36});
  const Vec2 centre = canvasSize * 0.5f;
  placement_->SetOffset(pairCentre - centre);
  shuffleIconStart_->Place({0.5f, 0.5f}, {0, 0}, {0, 0});
  shuffleIconEnd_->Place({0.5f, 0.5f}, shuffleCentre - centre, {0, 0});
}

void GamePageHud::Update(float) {
  if (!canvas_) return;
  // The tray under the removed pair shows with the pair.
  const bool pairShown = removedCard1 && removedCard1->ActiveSelf();
  if (removedTray_ && removedTray_->ActiveSelf() != pairShown) removedTray_->SetActive(pairShown);
  const Vec2 size = canvas_->LogicalSize();
  const bool wide = size.x > size.y;
  // The offsets toward the removed pair and the shuffle button depend on the canvas size itself.
  if (!laidOut_ || wide != wide_ || size.x != lastSize_.x || size.y != lastSize_.y) {
    lastSize_ = size;
    LayOut(wide);
  }
}

void GamePageHud::PageShown() {
  gc_.noofTimesCheckerCalled = 0;
  if (Preferences* prefs = services_.prefs) {
    // The first time the game page shows on an installation, the player gets ten of each aid.
    if (prefs->GetInt("StartedPlay", 0) == 0) {
      prefs->SetInt("Hint", prefs->GetInt("Hint", 0) + 10);
      prefs->SetInt("Shuffle", prefs->GetInt("Shuffle", 0) + 10);
      prefs->SetInt("ratingIndex", 0);
    }
    prefs->SetInt("StartedPlay", 1);
  }
  gc_.UpdateHints();
  gc_.UpdateShuffles();
}

void GamePageHud::PauseButtonAction() {
  if (pausePanel && !pausePanel->ActiveSelf()) pausePanel->Show();
}

void GamePageHud::ContinueAction() {
  if (pausePanel) pausePanel->Hide();
}

bool GamePageHud::HasNextLevel() const {
  const DataController* data = data_;
  return data && data->selectedLevel < static_cast<int>(data->LoadLevelData().size());
}

void GamePageHud::NextLevelAction() {
  DataController* data = data_;
  if (!data || !HasNextLevel()) return;
  completedPanel->Hide();
  data->SaveLevelData(data->selectedLevel + 1);
  gc_.LoadLevel();
}

void GamePageHud::ReplayAction() {
  for (GamePanel* p : {completedPanel, pausePanel, stillOutPanel, outOfMovesPanel})
    if (p->ActiveSelf()) p->Hide();
  gc_.LoadLevel();
}

void GamePageHud::TimeOver() { gc_.TimeOver(); }

GamePageHud& AddGamePageHud(GameContext& context, GameController& controller, DataController& data) {
  // The page's sounds need a player; the first page that needs one brings it, with the buttons' click.
  if (!AudioProvider::FindIn(context.world.Root())) {
    AudioProvider& audio = context.world.Root().AddChild<AudioProvider>(context.services);
    audio.PlayButtonClicksOn(context.canvas);
  }
  GamePageHud& hud = context.canvas.AddChild<GamePageHud>(controller, context.camera, context.services);
  hud.data_ = &data;
  hud.Build(context.canvas);
  RegisterPlayAutomation(context, controller, hud);
  return hud;
}

}  // namespace tw
