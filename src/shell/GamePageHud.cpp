#include "shell/GamePageHud.h"

#include "board/BoardCursor.h"
#include "board/CardAnimator.h"
#include "board/GameController.h"
#include "board/HintMarker.h"
#include "board/TileHover.h"
#include "look/PageStyle.h"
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
#include "progress/BoosterPanel.h"
#include "progress/DataController.h"
#include "progress/GameComletedPanelController.h"
#include "progress/RewardController.h"
#include "progress/DeadEndPanels.h"
#include "progress/StarBar.h"
#include "progress/TimerStar.h"
#include "progress/Wallet.h"
#include "shell/AudioProvider.h"
#include "shell/GameBackground.h"
#include "shell/GameContext.h"
#include "shell/GamePageFlow.h"
#include "shell/GamePanel.h"
#include "shell/LoadingScreen.h"
#include "shell/PauseController.h"
#include "shell/GameSetup.h"
#include "shell/PlayAutomation.h"

namespace tw {
namespace {

constexpr Vec2 kAidButton{180, 180};
constexpr float kAidSpacing = 290;
constexpr Vec2 kPauseButton{page_style::kSmallRoundSize, page_style::kSmallRoundSize};
constexpr Vec2 kTimerGroup{560, 200};
constexpr Vec2 kRemovedPair{210, 150};
constexpr Vec2 kRemovedCard{96, 134};
constexpr Vec2 kFlyingCard{150, 210};
constexpr float kMargin = 40;
const Color kPlate{0.08f, 0.05f, 0.12f, 0.45f};
// The still-winnable mark: winnable, lost, and still being worked out.
const Color kMarkWinnable{0.45f, 0.9f, 0.5f, 1};
const Color kMarkLost{1.0f, 0.42f, 0.4f, 1};
const Color kMarkOpen{1, 1, 1, 0.35f};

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

GamePageHud::GamePageHud(GameController& controller, DataController* data, Camera& camera, Services services,
                         std::string name)
    : Widget(std::move(name)), gc_(controller), data_(data), camera_(camera), services_(services) {
  WantUpdates();
  raycastTarget = false;
}

GamePageHud::~GamePageHud() {
  // When the canvas itself is going (it takes its children with it), its shortcuts go with it.
  if (canvas_ && !canvasLife_.expired()) {
    for (int id : shortcuts_) canvas_->RemoveShortcut(id);
    if (boardCursor) canvas_->ClearBoardKeys();
  }
}

ImageId GamePageHud::Img(const std::string& path) const {
  return services_.images ? services_.images->Load(path) : 0;
}

AudioProvider* GamePageHud::Audio() const {
  if (!audio_)
    if (World* world = GetWorld()) audio_ = AudioProvider::FindIn(world->Root());
  return audio_;
}

void GamePageHud::PlayEffect(const std::string& effect) {
  if (AudioProvider* audio = Audio()) audio->PlayEffectSound(effect, 1, 1, false);
}

void GamePageHud::PlayMusic(const std::string& name, bool loop) {
  if (AudioProvider* audio = Audio()) audio->PlayEffectMusic(name, 1, 1, loop);
}

void GamePageHud::StopSound(const std::string& name) {
  if (AudioProvider* audio = Audio()) audio->StopEffect(name);
}

// Two marks at once would leave Enter's target in doubt: the ring on a button hides the cursor meanwhile.
bool GamePageHud::FocusRingShown() const { return !canvas_ || canvasLife_.expired() || canvas_->FocusRingShown(); }

bool GamePageHud::PointerOverWidget(Vec2 canvasPoint) const {
  return !canvas_ || canvasLife_.expired() || canvas_->IsPointerOverWidget(canvasPoint);
}

bool GamePageHud::IsDailyChallenge() const { return flow && flow->IsDailyChallenge(); }

void GamePageHud::Report(const std::string& event) {
  if (flow) flow->Report(event, "", 0);
}

void GamePageHud::RewardClosedWithoutButton() {
  if (ActiveInHierarchy()) StartRoutine(LeaveFinishedBoard());
}

void GamePageHud::StopOneShots() {
  if (AudioProvider* audio = Audio()) audio->StopCurrentOneShotEffect();
}

bool GamePageHud::MusicPlaying() const {
  const AudioProvider* audio = Audio();
  return audio && audio->isplayingMusic;
}

void GamePageHud::OnEnable() {
  // Shown by the navigation: the page's music, the counts, and a level (the one selected, or a daily or a
  // continued game, which the level load picks itself).
  intialPosition_ = camera_.WorldPosition();
  StopSound("menu_background");
  PlayMusic("game_background", true);
  pauseController->callback = &gc_;
  gameComletedPanel->callback = flow ? static_cast<GameCompletedDeleagate*>(flow) : &gc_;
  levelCompletePanel->callback = flow ? static_cast<RewardDelegate*>(flow) : &gc_;
  PageShown();
  if (window) window->KeepScreenAwake(true);
  gc_.LoadLevel();
}

void GamePageHud::OnDisable() {
  StopSound("game_background");
  if (window) window->KeepScreenAwake(false);
  camera_.orthographicSize = 13;
  camera_.SetWorldPosition(intialPosition_);
  gc_.ClearAll();
  // A level's end belongs to that level: shown again with the page, it would celebrate (and pay) twice.
  for (Panel* p : std::vector<Panel*>{gameComletedPanel, levelCompletePanel})
    if (p->ActiveSelf()) p->Hide();
}

void GamePageHud::Build(Canvas& canvas, SceneObject& boardSpace) {
  canvas_ = &canvas;
  canvasLife_ = canvas.LifeToken();
  Stretch();
  BuildTopBar(Img("UI/progress_track"), Img("UI/progress_fill"), Img("UI/star_filled"), Img("UI/star_empty"));
  BuildAidButtons();
  BuildCards();
  BuildPanels();
  // Last: over everything of the page while a level is built.
  std::vector<ImageId> cards;
  for (int face : {27, 33, 36}) cards.push_back(Img("Faces/mahjong/mahjong_" + std::to_string(face)));
  loadingPanel = &AddChild<LoadingScreen>(cards, Img("BGs/" + ChosenBackgroundName(services_.prefs)),
                                          Img("Tiles/yellow"));
  loadingPanel->clockHolds = &gc_.timerHolds;
  AddKeys(canvas);

  hintSystem_1 = &boardSpace.AddChild<HintMarker>("hintSystem_1", Img("UI/hint_marker"));
  hintSystem_2 = &boardSpace.AddChild<HintMarker>("hintSystem_2", Img("UI/hint_marker"));
  hintSystem_1->SetActive(false);
  hintSystem_2->SetActive(false);
  AddBoardKeys(canvas, boardSpace);

  gc_.view = this;
  gc_.timer = timer;
  timer->callback = this;

  cardAnimator->tileSpriteStore = gc_.tileSpriteStore;
  cardAnimator->prefs = services_.prefs;
  cardAnimator->ChangeColor();
  cardAnimator->HideRemovedPair();
  shuffleHighlight->SetActive(false);
  LayOut(canvas.LogicalSize().x > canvas.LogicalSize().y);
  // The counts as stored; the first-play aids come with the page's first showing, not with its building.
  gc_.UpdateHints();
  gc_.UpdateShuffles();
}

void GamePageHud::BuildTopBar(ImageId track, ImageId fill, ImageId starOn, ImageId starOff) {
  pauseButton = &RoundButton(*this, "Pause", "UI/btn_pause");
  pauseButton->size = kPauseButton;
  pauseButton->onClick = [this] { gc_.PauseButtonAction(); };
  pauseButton->playClickSound = false;  // the pause action plays it

  timerGroup_ = &Group(*this, "TimerGroup");
  Image& plate = Decoration(*timerGroup_, "Plate", 0, kPlate);
  plate.Stretch();
  plate.cornerRadius = 48;
  clockText = &timerGroup_->AddChild<Label>("Clock", "00:00", 84);
  clockText->Place({0.5f, 0}, {0, 14}, {360, 100});
  clockText->bold = true;
  winnableMark = &timerGroup_->AddChild<Button>("WinnableMark", Img("UI/check"), kMarkOpen);
  winnableMark->Place({1, 0}, {-30, 30}, {72, 72});
  winnableMark->preserveAspect = true;
  winnableMark->onClick = [this] {
    if (gc_.OffersUndoToWinnable()) OpenPanel(PagePanel::WinnableLost);
  };
  winnableMark->SetActive(false);
  timer = &AddChild<Timer>("Timer");
  timer->timerText = clockText;
  for (int i = 0; i < 3; ++i) {
    const float x = (static_cast<float>(i) - 1) * 170;
    StarBar& bar = timerGroup_->AddChild<StarBar>("Bar" + std::to_string(i), track, fill);
    bar.Place({0.5f, 0}, {x - 10, 132}, {150, 34});
    bar.clock = timer;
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
  removedCardImage1 = &Card(*removedPair_, "RemovedCard1", kRemovedCard);
  removedCardImage2 = &Card(*removedPair_, "RemovedCard2", kRemovedCard);
  removedCardImage1->SetOffset({-50, 0});
  removedCardImage2->SetOffset({50, 0});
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
  shuffleHighlight = &Decoration(*aidBar_, "ShuffleOutline", 0, Color{1, 0.84f, 0.25f, 0.95f});
  shuffleHighlight->cornerRadius = 110;
  hintButton = &RoundButton(*aidBar_, "Hint", "UI/btn_hint");
  shuffleButton = &RoundButton(*aidBar_, "Shuffle", "UI/btn_shuffle");
  undoButton = &RoundButton(*aidBar_, "Undo", "UI/btn_undo");
  // The aids play the button sound themselves, keys included.
  for (Button* b : {hintButton, shuffleButton, undoButton}) b->playClickSound = false;
  hintCountText = &CountBadge(*hintButton);
  shuffleCountText = &CountBadge(*shuffleButton);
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

  intialShuffleImageTransform = &Group(*this, "ShuffleIconStart");
  finalShuffleImageTransform = &Group(*this, "ShuffleIconEnd");
  shuffleImage = &Decoration(*this, "ShuffleIcon", Img("UI/icon_shuffle"));
  shuffleImage->Place({0.5f, 0.5f}, {0, 0}, {220, 220});
  shuffleImage->preserveAspect = true;
  shuffleImage->SetActive(false);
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
  Widget& start1 = Group(*cards_, "Card1Start");
  Widget& start2 = Group(*cards_, "Card2Start");
  Widget& centre = Group(*cards_, "CardCentre");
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
  cardAnimator->removedCardImage1 = removedCardImage1;
  cardAnimator->removedCardImage2 = removedCardImage2;
  card1.SetActive(false);
  card2.SetActive(false);
  sparkle_->SetActive(false);
}

void GamePageHud::BuildPanels() {
  const GamePanel::Art art{Img("UI/panel"), Img("UI/button_green"), Img("UI/btn_close")};
  // The booster and dead-end panels; the shell hands them the ads, the store and the texts.
  hintPanel = &AddChild<HintPanel>(services_.prefs, services_.images);
  hintPanel->callback = &gc_;
  hintPanel->gameController = &gc_;
  hintPanel->hintText = hintCountText;
  shufflePanel = &AddChild<ShufflePanel>(services_.prefs, services_.images);
  shufflePanel->callback = &gc_;
  shufflePanel->gameController = &gc_;
  shufflePanel->shuffleText = shuffleCountText;
  OutOfMovementsPanel = &AddChild<OutOfMovements>(services_.prefs, services_.images);
  OutOfMovementsPanel->callback = &gc_;
  OutOfMovementsPanel->gameController = &gc_;
  // The second dead-end panel leaves the timer running.
  stillOutOfMovementsPanel = &AddChild<StillOutOfMovements>(services_.images);
  stillOutOfMovementsPanel->callback = &gc_;
  stillOutOfMovementsPanel->gameController = &gc_;
  noClearableDealPanel = &AddChild<NoClearableDeal>(services_.images);
  noClearableDealPanel->callback = &gc_;
  noClearableDealPanel->gameController = &gc_;
  winnableLostPanel = &AddChild<WinnableLost>(services_.images);
  winnableLostPanel->gameController = &gc_;

  pauseController = &AddChild<PauseController>(
      PauseController::Art{Img("UI/panel"), Img("UI/button_green"), Img("UI/button_blue")}, services_.images);
  pauseController->callback = &gc_;
  pauseController->onShown = [this] { gc_.timerHolds.Hold("PausePanel"); };
  pauseController->onHidden = [this] { gc_.timerHolds.Release("PausePanel"); };

  // The level's end: the celebration, then the reward. The shell hands them the texts, the ads and the bus.
  gameComletedPanel = &AddChild<GameComletedPanelController>(services_, *this);
  gameComletedPanel->callback = &gc_;
  levelCompletePanel = &AddChild<RewardController>(services_.prefs, data_, services_.images, *this);
  levelCompletePanel->callback = &gc_;

  // Only the solution-generation mode deals at random, and only a broken layout has an odd count.
  // Its title and message come from the text store with the other level-end texts.
  oddNumberOfTilesErrorPanel = &AddChild<GamePanel>("OddNumberOfTiles", "", art);
}

Panel* GamePageHud::PanelOf(PagePanel panel) const {
  switch (panel) {
    case PagePanel::Hint: return hintPanel;
    case PagePanel::Shuffle: return shufflePanel;
    case PagePanel::OutOfMovements: return OutOfMovementsPanel;
    case PagePanel::StillOutOfMovements: return stillOutOfMovementsPanel;
    case PagePanel::NoClearableDeal: return noClearableDealPanel;
    case PagePanel::GameCompleted: return gameComletedPanel;
    case PagePanel::OddNumberOfTiles: return oddNumberOfTilesErrorPanel;
    case PagePanel::Pause: return pauseController;
    case PagePanel::Reward: return levelCompletePanel;
    case PagePanel::WinnableLost: return winnableLostPanel;
  }
  return nullptr;
}

std::vector<Panel*> GamePageHud::Panels() const {
  return {hintPanel,       shufflePanel,      OutOfMovementsPanel,        stillOutOfMovementsPanel,
          pauseController, gameComletedPanel, levelCompletePanel, oddNumberOfTilesErrorPanel, noClearableDealPanel,
          winnableLostPanel};
}

void GamePageHud::AddKeys(Canvas& canvas) {
  // Any open panel stops the keys, the store and the sponsored break over the page too.
  auto playing = [this] {
    return ActiveInHierarchy() && !AnyPanelOpen() && !(canvas_ && canvas_->TopmostPanel()) && !gc_.IsLoading();
  };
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
}

void GamePageHud::AddBoardKeys(Canvas& canvas, SceneObject& boardSpace) {
  boardCursor = &boardSpace.AddChild<BoardCursor>(gc_, camera_, *this, Img("UI/cursor_frame"));
  tileHover = &boardSpace.AddChild<TileHover>(gc_, camera_, *this);
  canvas.SetBoardKeys({[this](const InputEvent& e) { return BoardKey(e); }, [this] { boardCursor->Hide(); }});
}

bool GamePageHud::BoardKey(const InputEvent& event) {
  if (!ActiveInHierarchy()) return false;
  // The keys wait for the board as taps do: while a level loads, and under the loading screen.
  if (gc_.IsLoading() || (loadingPanel && loadingPanel->Covering()) || AnyPanelOpen()) return true;
  switch (event.key) {
    case Key::Left: return boardCursor->Move({-1, 0});
    case Key::Right: return boardCursor->Move({1, 0});
    case Key::Up: return boardCursor->Move({0, -1});
    case Key::Down: return boardCursor->Move({0, 1});
    case Key::Enter:
    case Key::Space: return boardCursor->Select();
    default: return false;
  }
}

bool GamePageHud::AnyPanelOpen() const {
  for (const Panel* p : Panels())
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
  shuffleHighlight->Place({0.5f, 0.5f}, shuffleButton->Offset(), {kAidButton.x + 36, kAidButton.y + 36});
  const Vec2 centre = canvasSize * 0.5f;
  placement_->SetOffset(pairCentre - centre);
  intialShuffleImageTransform->Place({0.5f, 0.5f}, {0, 0}, {0, 0});
  finalShuffleImageTransform->Place({0.5f, 0.5f}, shuffleCentre - centre, {0, 0});
}

void GamePageHud::ShowWinnability() {
  if (!winnableMark) return;
  const bool shown = gc_.WinnableMarkShown();
  if (winnableMark->ActiveSelf() != shown) winnableMark->SetActive(shown);
  if (!shown) return;
  const Winnability w = gc_.winnability->Verdict();
  const ImageId picture = Img(w == Winnability::Unwinnable ? "UI/icon_close" : "UI/check");
  const Color tint = w == Winnability::Winnable ? kMarkWinnable : w == Winnability::Unwinnable ? kMarkLost : kMarkOpen;
  if (winnableMark->image != picture) winnableMark->image = picture;
  if (!(winnableMark->color == tint)) winnableMark->color = tint;
}

void GamePageHud::Update(float) {
  if (!canvas_) return;
  // The game in progress is kept once a second of its clock as well as after every move, so that a crash
  // loses at most a second of the clock. The writing is the saved game's writer thread's.
  // A new level is kept from its clock's first running frame (the old one's second says nothing of it).
  if (gc_.IsLoading()) savedSecond_ = -1;
  if (timer && !timer->isPause && !gc_.IsLoading()) {
    const int second = static_cast<int>(timer->time);
    if (second != savedSecond_) {
      savedSecond_ = second;
      gc_.SaveDataAction();
    }
  }
  ShowWinnability();
  // The tray under the removed pair shows with the pair.
  const bool pairShown = removedCardImage1 && removedCardImage1->ActiveSelf();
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
      wallet::Add(prefs, wallet::kHint, 10);
      wallet::Add(prefs, wallet::kShuffle, 10);
      prefs->SetInt("ratingIndex", 0);
    }
    prefs->SetInt("StartedPlay", 1);
  }
  gc_.UpdateHints();
  gc_.UpdateShuffles();
}

void GamePageHud::ContinueAction() {
  if (pauseController && pauseController->ActiveSelf()) pauseController->CloseAction();
}

void GamePageHud::NextLevelAction() { gc_.RewardNextButtonOnClickAction(); }

void GamePageHud::ReplayAction() {
  // The level-end panels are not among them: the restart's load closes those once the board is cleared.
  for (Panel* p : std::vector<Panel*>{pauseController, stillOutOfMovementsPanel, OutOfMovementsPanel, noClearableDealPanel})
    if (p->ActiveSelf()) p->Hide();
  gc_.RestartGameAction();
}

void GamePageHud::TimeOver() { gc_.TimeOver(); }

// ------------------------------------------------------------------------------ what the board reports

void GamePageHud::ShowHintCount(int count) { hintCountText->text = std::to_string(count); }

void GamePageHud::ShowShuffleCount(int count) { shuffleCountText->text = std::to_string(count); }

void GamePageHud::OpenPanel(PagePanel panel) {
  if (Panel* p = PanelOf(panel)) p->Show();
  // The reward shows the clock as it stopped and the stars still lit.
  if (panel == PagePanel::Reward) {
    levelCompletePanel->starsDuration = timer ? timer->stars_duration : 0;
    levelCompletePanel->SetInfo(Timer::ClockText(timer ? timer->time : 0), timer ? timer->timerStar : 0);
  }
}

void GamePageHud::ClosePanel(PagePanel panel) {
  if (Panel* p = PanelOf(panel); p && p->ActiveSelf()) p->Hide();
  // The reward leads back to the board (the next level, or this one again): the keys go to the tiles, not
  // to the pause button the focus returns to.
  if (panel == PagePanel::Reward && canvas_ && !canvasLife_.expired()) canvas_->HideFocusRing();
}

bool GamePageHud::PausePanelShowing() const { return pauseController->ActiveInHierarchy(); }

void GamePageHud::ShowHintMarkers(Tile& first, Tile& second) {
  first.DisplayCardAnimation(*hintSystem_1);
  second.DisplayCardAnimation(*hintSystem_2);
}

void GamePageHud::PlayMatch(const Tile& first, const Tile& second, ImageId face) {
  cardAnimator->StartFromBoard(first.WorldPosition(), second.WorldPosition(), camera_);
  cardAnimator->MatchAnimationPlay(face);
}

bool GamePageHud::MatchFlying() const { return !cardAnimator->isFinishedAnimation; }

void GamePageHud::LandMatch() { cardAnimator->sequence1.Complete(); }

void GamePageHud::ShowRemovedPair(ImageId face, ImageId body) {
  cardAnimator->ShowRemovedPair(face);
  removedCardImage1->image = body;
  removedCardImage2->image = body;
}

void GamePageHud::HideRemovedPair() { cardAnimator->HideRemovedPair(); }

bool GamePageHud::RemovedPairOnBoard(Vec3& board) const {
  if (!canvas_ || !removedPair_ || !removedPair_->ActiveInHierarchy()) return false;
  const Rect r = canvas_->PlacementOf(*removedPair_).rect;
  board = camera_.ScreenToWorld(canvas_->Space().ToPixels({r.x + r.w / 2, r.y + r.h / 2}));
  return true;
}

void GamePageHud::TileStyleChanged() { cardAnimator->ChangeColor(); }

void GamePageHud::SetShuffleHighlight(bool lit) { shuffleHighlight->SetActive(lit); }

void GamePageHud::AnimateCoins(int from, int to) {
  if (coinCount) coinCount(from, to);
}

// The icon grows out of the middle of the board and shrinks into the shuffle button, which then lights up.
void GamePageHud::PlayBoughtShuffle() {
  shuffleImage->localPosition = intialShuffleImageTransform->localPosition;
  shuffleImage->localScale = {1, 1, 1};
  shuffleImage->SetActive(true);
  auto land = [this] {
    shuffleImage->SetActive(false);
    gc_.HighLightShuffle();
  };
  World* world = GetWorld();
  if (!world) {
    land();
    return;
  }
  TweenManager& tw = world->Tweens();
  shuffleIconSequence_.Kill();
  Sequence seq = tw.NewSequence();
  seq.AppendInterval(0.5f);
  seq.Append(tw.LocalMove(*shuffleImage, finalShuffleImageTransform->localPosition, 1.0f))
      .Join(tw.Scale(*shuffleImage, 0.5f, 1.0f));
  seq.AppendCallback(land);
  shuffleIconSequence_ = seq;
}

// The celebration is open; a saved game of this level would bring back a board that is done.
void GamePageHud::LevelCompleted() { gc_.ForgetSavedGame(); }

bool GamePageHud::ReadTimer(float& time, float (&fills)[3]) const {
  if (!timer) return false;
  time = timer->time;
  for (int i = 0; i < 3; ++i) fills[i] = timer->FillAmount(i);
  return true;
}

// The reward closed by the back key would leave the player on an empty board: they go on as its next button
// takes them. A new level's load, or a button of the panel, has moved on by the next frame.
Routine GamePageHud::LeaveFinishedBoard() {
  co_await NextFrame{};
  if (!levelCompletePanel->ActiveSelf() && gc_.LevelCleared()) gc_.RewardNextButtonOnClickAction();
}

// The developer modes go on as the reward panel's next button does.
void GamePageHud::NextLevel() { gc_.RewardNextButtonOnClickAction(); }

GamePageHud& AddGamePageHud(GameContext& context, GamePage& page) {
  // The page's sounds need a player; the first page that needs one brings it, with the buttons' click.
  if (!AudioProvider::FindIn(context.world.Root())) {
    AudioProvider& audio = context.world.Root().AddChild<AudioProvider>(context.services);
    audio.PlayButtonClicksOn(context.canvas);
  }
  GamePageHud& hud = context.canvas.AddChild<GamePageHud>(*page.gameController, page.dataController,
                                                          context.camera, context.services);
  hud.flow = page.flow.get();
  hud.Build(context.canvas, page);
  RegisterPlayAutomation(context, *page.gameController, hud);
  return hud;
}

}  // namespace tw
