// The game page's controls as the player meets them: the layout in portrait and wide windows, the buttons
// and keys, the counts, the panels that hold the timer, the bought-shuffle animation.
#include <gtest/gtest.h>

#include <memory>

#include "board/CardAnimator.h"
#include "board/GameController.h"
#include "board/HintMarker.h"
#include "platform/ImageStore.h"
#include "platform/RecordingAudioOutput.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "shell/GameContext.h"
#include "shell/GamePageHud.h"
#include "progress/BoosterPanel.h"
#include "progress/DeadEndPanels.h"
#include "progress/GameComletedPanelController.h"
#include "shell/PauseController.h"
#include "shell/GamePanel.h"
#include "shell/GameSetup.h"
#include "shell/PlayAutomation.h"
#include "support/GameWorld.h"

namespace tw::test {
namespace {

constexpr float kFrame = 1.0f / 60;

struct Page : OwnedServices {
  ImageStore images{resources};
  RecordingAudioOutput audio{&resources};
  std::unique_ptr<World> world;
  Canvas* canvas = nullptr;
  Camera* camera = nullptr;
  GameController* gc = nullptr;
  GamePageHud* hud = nullptr;

  explicit Page(float w = 540, float h = 960) : OwnedServices(TILEWISE_ASSETS_DIR, 9) {
    const Services s = With(&images, nullptr, &audio);
    world = std::make_unique<World>(s);
    const GameView view(*world, w, h);
    camera = view.camera;
    canvas = view.canvas;
    GameContext context(*world, *canvas, *camera, s);
    context.levelCategory = "Welcome";
    context.levelNumber = 3;
    context.headless = true;
    context.seed = 9;
    BuildGameContent(context);
    gc = world->Root().FindAs<GamePage>("GamePage")->gameController;
    hud = canvas->FindAs<GamePageHud>("GamePage");
    hud->PageShown();  // as the navigation's showing of the page does
    Seconds(4);
  }
  ~Page() { world->RemoveInputHandler(canvas); }

  void Resize(float w, float h) {
    canvas->SetWindowSize(w, h);
    camera->SetViewport(w, h);
  }
  void Seconds(float s) {
    for (int i = 0, n = static_cast<int>(s * 60); i < n; ++i) world->Step(kFrame);
  }
  void Key(tw::Key key, bool ctrl = false) {
    InputEvent e{};
    e.type = InputEvent::Type::KeyDown;
    e.key = key;
    e.ctrl = ctrl;
    world->Step(kFrame, {e});
  }
  // The player's tap on a tile, through the canvas and the board picker.
  void TapTile(const Tile& tile) {
    Vec2 p;
    ASSERT_TRUE(TileTapPoint(*gc, tile, *camera, *canvas, p));
    world->Step(kFrame, TapAt(*canvas, p));
  }
  void TapWidget(const Widget& w) {
    const Rect r = w.ScreenRect();
    world->Step(kFrame, TapAt(*canvas, {r.x + r.w / 2, r.y + r.h / 2}));
  }
  // The names of the effects asked for since the last call.
  std::vector<std::string> Sounds() {
    std::vector<std::string> v;
    for (const auto& e : audio.Events()) {
      if (e.kind != RecordingAudioOutput::Event::Kind::OneShot) continue;
      std::string name = audio.ClipPath(e.clip);
      name = name.substr(name.find_last_of('/') + 1);
      v.push_back(name.substr(0, name.find_last_of('_')));
    }
    audio.ClearEvents();
    return v;
  }
  Vec2 Centre(const Widget& w) const {
    const Rect r = w.ScreenRect();
    return {r.x + r.w / 2, r.y + r.h / 2};
  }
};

TEST(GamePage, PortraitPutsTheAidsAlongTheBottomAndWideDownTheRight) {
  Page page;
  const Vec2 size = page.canvas->LogicalSize();
  for (const Button* b : {page.hud->hintButton, page.hud->shuffleButton, page.hud->undoButton})
    EXPECT_GT(page.Centre(*b).y, size.y * 0.85f);
  EXPECT_LT(page.Centre(*page.hud->clockText).y, size.y * 0.1f);
  page.Resize(1280, 800);
  page.Seconds(0.1f);
  EXPECT_TRUE(page.hud->Wide());
  const Vec2 wide = page.canvas->LogicalSize();
  for (const Button* b : {page.hud->hintButton, page.hud->shuffleButton, page.hud->undoButton})
    EXPECT_GT(page.Centre(*b).x, wide.x * 0.9f);
  EXPECT_LT(page.Centre(*page.hud->clockText).x, wide.x * 0.15f);
  // Every control stays inside the window.
  const std::vector<const Widget*> controls = {page.hud->pauseButton, page.hud->hintButton, page.hud->undoButton,
                                               page.hud->clockText};
  for (const Widget* w : controls) {
    const Rect r = w->ScreenRect();
    EXPECT_GE(r.x, 0);
    EXPECT_GE(r.y, 0);
    EXPECT_LE(r.x + r.w, wide.x);
    EXPECT_LE(r.y + r.h, wide.y);
  }
}

TEST(GamePage, TheFirstShowingGivesTenOfEachAidOnce) {
  Page page;
  EXPECT_EQ(page.prefs->GetInt("Hint"), 10);
  EXPECT_EQ(page.prefs->GetInt("Shuffle"), 10);
  EXPECT_EQ(page.prefs->GetInt("StartedPlay"), 1);
  EXPECT_EQ(page.hud->hintCountText->text, "10");
  page.hud->PageShown();
  EXPECT_EQ(page.prefs->GetInt("Hint"), 10);
}

TEST(GamePage, AidButtonsPlayTheButtonSoundOnceAndUpdateTheirCounts) {
  Page page;
  page.Sounds();
  page.TapWidget(*page.hud->hintButton);
  EXPECT_EQ(page.Sounds(), (std::vector<std::string>{"button"}));
  EXPECT_TRUE(page.gc->isHint);
  EXPECT_EQ(page.hud->hintCountText->text, "9");
  page.Seconds(0.1f);  // a player's next tap; clicks closer than 30 ms sound once
  page.TapWidget(*page.hud->undoButton);
  EXPECT_EQ(page.Sounds(), (std::vector<std::string>{"button"}));
}

TEST(GamePage, KeysReachTheAidsAndEscapePauses) {
  Page page;
  page.Key(Key::H);
  EXPECT_TRUE(page.gc->isHint);
  EXPECT_EQ(page.prefs->GetInt("Hint"), 9);
  page.Key(Key::S);  // the hint still shows: the shuffle does nothing
  EXPECT_EQ(page.prefs->GetInt("Shuffle"), 10);
  // A pair goes, then U and Ctrl+Z each put one back.
  Tile* a = dynamic_cast<Tile*>(page.hud->hintSystem_1->Parent());
  Tile* b = dynamic_cast<Tile*>(page.hud->hintSystem_2->Parent());
  ASSERT_TRUE(a && b);
  page.TapTile(*a);
  page.TapTile(*b);
  page.Seconds(1);
  EXPECT_EQ(page.gc->allselectedTiles.size(), 2u);
  page.Key(Key::Z, true);
  EXPECT_TRUE(page.gc->allselectedTiles.empty());
  page.Key(Key::S);
  EXPECT_EQ(page.prefs->GetInt("Shuffle"), 9);
  page.TapWidget(*page.hud->pauseButton);
  EXPECT_TRUE(page.hud->pauseController->ActiveSelf());
  EXPECT_TRUE(page.hud->timer->isPause);
  page.Key(Key::H);  // keys wait while a panel is open
  EXPECT_FALSE(page.gc->isHint);
  page.TapWidget(*page.hud->pauseController->continueButton);
  EXPECT_FALSE(page.hud->pauseController->ActiveSelf());
  EXPECT_FALSE(page.hud->timer->isPause);
}

// While a level loads its faces are not dealt yet: an aid pressed then would spend a hint or a shuffle on a
// board about to be dealt afresh.
TEST(GamePage, AidsWaitWhileALevelLoads) {
  Page page;
  page.hud->ReplayAction();
  page.world->Step(kFrame);
  ASSERT_TRUE(page.gc->IsLoading());
  for (int frame = 0; page.gc->IsLoading() && frame < 300; ++frame) {
    if (frame % 5 == 0) {
      page.TapWidget(*page.hud->shuffleButton);
      page.TapWidget(*page.hud->hintButton);
      page.Key(Key::S);
      page.Key(Key::H);
    } else {
      page.world->Step(kFrame);
    }
  }
  EXPECT_EQ(page.prefs->GetInt("Shuffle"), 10);
  EXPECT_EQ(page.prefs->GetInt("Hint"), 10);
  EXPECT_FALSE(page.hud->AnyPanelOpen());
  // Once the board is dealt the same press works.
  page.Seconds(2);
  page.TapWidget(*page.hud->shuffleButton);
  EXPECT_EQ(page.prefs->GetInt("Shuffle"), 9);
}

TEST(GamePage, AidPanelsHoldTheTimerAndTheSecondDeadEndPanelDoesNot) {
  Page page;
  page.prefs->SetInt("Hint", 0);
  page.Key(Key::H);
  EXPECT_TRUE(page.hud->hintPanel->ActiveSelf());
  EXPECT_TRUE(page.hud->timer->isPause);
  const std::string clock = page.hud->clockText->text;
  page.Seconds(3);
  EXPECT_EQ(page.hud->clockText->text, clock);
  page.TapWidget(*page.hud->hintPanel->closeButton);
  EXPECT_FALSE(page.hud->hintPanel->ActiveSelf());
  EXPECT_FALSE(page.hud->timer->isPause);
  page.hud->stillOutOfMovementsPanel->Show();
  EXPECT_FALSE(page.hud->timer->isPause);
  page.hud->stillOutOfMovementsPanel->Hide();
  page.hud->OutOfMovementsPanel->Show();
  EXPECT_TRUE(page.hud->timer->isPause);
}

// One panel opened over another (later: the store over a booster panel): the clock runs again only when the
// last of them closes, and a panel that reports its closing twice releases nothing the second time.
TEST(GamePage, TimerPausesNestAcrossPanelsOpenedOverOneAnother) {
  Page page;
  page.prefs->SetInt("Hint", 0);
  page.Key(Key::H);
  ASSERT_TRUE(page.hud->hintPanel->ActiveSelf());
  EXPECT_TRUE(page.hud->timer->isPause);
  page.hud->shufflePanel->Show();
  page.hud->hintPanel->Hide();
  EXPECT_TRUE(page.hud->timer->isPause) << "the shuffle panel still holds the clock";
  page.gc->OnHintPanelDisable(0, -1);
  EXPECT_TRUE(page.hud->timer->isPause) << "the hint panel's hold is gone already";
  const std::string clock = page.hud->clockText->text;
  page.Seconds(2);
  EXPECT_EQ(page.hud->clockText->text, clock);
  page.hud->shufflePanel->Hide();
  EXPECT_FALSE(page.hud->timer->isPause);
  // The pause panel counts like any other.
  page.TapWidget(*page.hud->pauseButton);
  page.hud->OutOfMovementsPanel->Show();
  page.hud->ContinueAction();  // the pause panel closes first
  EXPECT_FALSE(page.hud->pauseController->ActiveSelf());
  EXPECT_TRUE(page.hud->timer->isPause);
  page.hud->OutOfMovementsPanel->Hide();
  EXPECT_FALSE(page.hud->timer->isPause);
  page.Seconds(2);
  EXPECT_NE(page.hud->clockText->text, clock);
}

TEST(GamePage, ATileStyleChangeReskinsTheMatchCardsAndTheRemovedPair) {
  Page page;
  page.prefs->SetString("tile", "white");
  page.gc->ChangeColorAction();
  const ImageId white = page.world->Root().FindAs<GamePage>("GamePage")->tileSpriteStore.whiteTileSprite;
  ASSERT_NE(white, 0);
  EXPECT_EQ(page.hud->cardAnimator->card1->image, white);
  EXPECT_EQ(page.hud->removedCardImage2->image, white);
}

TEST(GamePage, ABoughtShuffleFliesItsIconToTheButtonAndLightsTheOutline) {
  Page page;
  page.gc->OnShufflePanelDisable(60, 30);
  Widget* icon = page.hud->shuffleImage;
  EXPECT_TRUE(icon->ActiveSelf());
  EXPECT_FALSE(page.hud->shuffleHighlight->ActiveSelf());
  page.Seconds(1.6f);
  EXPECT_FALSE(icon->ActiveSelf());
  EXPECT_TRUE(page.hud->shuffleHighlight->ActiveSelf());
  const Vec2 at = page.Centre(*icon);
  const Vec2 button = page.Centre(*page.hud->shuffleButton);
  EXPECT_NEAR(at.x, button.x, 2);
  EXPECT_NEAR(at.y, button.y, 2);
  // Pressing the shuffle takes the highlight off again.
  page.TapWidget(*page.hud->shuffleButton);
  EXPECT_FALSE(page.hud->shuffleHighlight->ActiveSelf());
}

TEST(GamePage, ClearingTheLevelShowsItsTimeAndStarsAndNextStartsTheNextLevel) {
  Page page;
  // Clear by the hint: tap every hinted pair, shuffling when stuck.
  page.prefs->SetInt("Hint", 1000);
  page.prefs->SetInt("Shuffle", 1000);
  for (int guard = 0; guard < 200 && page.gc->Occupancy().Count() > 0; ++guard) {
    for (Panel* p : std::initializer_list<Panel*>{page.hud->OutOfMovementsPanel, page.hud->stillOutOfMovementsPanel})
      if (p->ActiveSelf()) {
        p->Hide();
        page.gc->ShuffleAction();
      }
    page.gc->HintAction();
    Tile* a = dynamic_cast<Tile*>(page.hud->hintSystem_1->Parent());
    Tile* b = dynamic_cast<Tile*>(page.hud->hintSystem_2->Parent());
    if (page.gc->isHint && a && b) {
      page.TapTile(*a);
      page.TapTile(*b);
    }
    page.Seconds(0.9f);
  }
  ASSERT_EQ(page.gc->Occupancy().Count(), 0);
  EXPECT_TRUE(page.hud->gameComletedPanel->ActiveSelf());
  page.hud->NextLevelAction();
  page.Seconds(4);
  EXPECT_EQ(page.gc->levelIndex, 4);
  EXPECT_GT(page.gc->Occupancy().Count(), 0);
  EXPECT_FALSE(page.hud->gameComletedPanel->ActiveSelf());
  EXPECT_FALSE(page.hud->timer->isPause);
}

}  // namespace
}  // namespace tw::test
