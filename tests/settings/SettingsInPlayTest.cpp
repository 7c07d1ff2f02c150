// The settings over a running level and across runs, in the whole game: a new face set or tile style re-skins
// the board and keeps its pairs, the level timer waits while the panel is open (and only as long as nothing
// else holds it), the how-to-play entry leaves the settings working, and every choice is there again after
// the game is quit and started again.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "board/PauseHolds.h"
#include "board/TileSpriteStore.h"
#include "flow/FlowWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "shell/Background.h"
#include "shell/PauseController.h"
#include "shell/SettingsController.h"
#include "shell/SettingsPanel.h"
#include "shell/SettingsToggle.h"

namespace tw::test {
namespace {

SettingsController& Settings() { return *SettingsController::Instance(); }
SettingsPanel& Panel(FlowGame& g) { return *static_cast<SettingsPanel*>(g.nav().settingsPanel); }
Button& Choice(FlowGame& g, const std::string& name) {
  Button* b = Panel(g).FindAs<Button>("Box/Body/" + name);
  EXPECT_NE(b, nullptr) << name;
  return *b;
}
// Opens the settings the way a player does during a level: the pause button, then the pause panel's gear.
void OpenFromThePausePanel(FlowGame& g) {
  g.Press(*g.hud().pauseButton);
  g.Seconds(1.2f);
  g.Press(*g.hud().pauseController->panelObject->FindAs<Button>("Box/Settings"));
  g.Seconds(1.2f);
  ASSERT_TRUE(Settings().isSettings);
}
// Closes them with the close button, then leaves the pause panel with continue.
void CloseAndContinue(FlowGame& g) {
  g.Press(*Panel(g).closeButton);
  g.Frames(1);
  g.Press(*g.hud().pauseController->continueButton);
  g.Frames(1);
}

// Each switched-on tile's face as "set_index", and the face number shared by each pair of tiles.
std::vector<std::string> Faces(const FlowGame& g) {
  std::vector<std::string> out;
  for (const Tile* t : g.gc().GetAllEnabledTiles()) out.push_back(g.images.Name(t->tileImage.sprite));
  return out;
}
std::vector<int> FaceNumbers(const std::vector<std::string>& faces) {
  std::vector<int> out;
  for (const std::string& f : faces) out.push_back(TileSpriteStore::FaceIndexOfName(f));
  return out;
}

TEST(SettingsInPlay, ANewFaceSetReskinsTheBoardKeepsItsPairsAndTheTimerWaits) {
  FlowGame g;
  g.PlayLevel("Welcome", 2);
  ASSERT_TRUE(g.ClearPairs(2));
  const std::vector<std::string> before = Faces(g);
  const std::vector<Tile*> history = g.gc().allselectedTiles;
  ASSERT_EQ(history.size(), 4u);
  const float time = g.hud().timer->time;

  OpenFromThePausePanel(g);
  g.Seconds(10);
  g.Press(Choice(g, "fruits"));
  g.Seconds(10);
  EXPECT_FLOAT_EQ(g.hud().timer->time, time) << "no time passes while the settings are open";

  const std::vector<std::string> after = Faces(g);
  EXPECT_EQ(FaceNumbers(after), FaceNumbers(before)) << "every tile keeps its face number, so pairs stay pairs";
  for (const std::string& f : after) EXPECT_EQ(f.rfind("fruits_", 0), 0u) << f;
  for (const Tile* t : history) EXPECT_EQ(g.images.Name(t->tileImage.sprite).rfind("fruits_", 0), 0u);
  EXPECT_EQ(g.images.Name(g.hud().removedCardImage1->FindAs<Image>("Face")->image),
            g.images.Name(history.back()->tileImage.sprite));

  CloseAndContinue(g);
  g.Seconds(2);
  EXPECT_NEAR(g.hud().timer->time, time + 2, 0.1f) << "the timer runs again once the settings close";
  EXPECT_TRUE(g.ClearBoard()) << "the re-skinned board can still be cleared";
}

TEST(SettingsInPlay, ANewTileStyleReskinsEveryBodyOnTheBoardAndInTheHistory) {
  FlowGame g;
  g.PlayLevel("Welcome", 1);
  ASSERT_TRUE(g.ClearPairs(1));
  OpenFromThePausePanel(g);
  g.Press(Choice(g, "white"));
  const ImageId white = g.shell->gamePage->tileSpriteStore.whiteTileSprite;
  for (const Tile* t : g.gc().GetAllEnabledTiles()) EXPECT_EQ(t->mat.sprite, white);
  for (const Tile* t : g.gc().allselectedTiles) EXPECT_EQ(t->mat.sprite, white);
  CloseAndContinue(g);
  g.gc().RestartGameAction();
  g.WaitForLevel();
  for (const Tile* t : g.gc().GetAllEnabledTiles()) EXPECT_EQ(t->mat.sprite, white) << "the next deal too";
}

TEST(SettingsInPlay, ClosingGivesBackOnlyTheSettingsHoldOnTheTimer) {
  FlowGame g;
  g.PlayLevel("Welcome", 1);
  PauseHolds& holds = g.gc().timerHolds;
  // Straight from the game page (no pause panel under it): the settings' own hold stops the clock.
  g.nav().EnableSettings();
  g.Seconds(1.2f);
  EXPECT_TRUE(holds.Holds(PauseHolds::kSettings));
  EXPECT_TRUE(g.hud().timer->isPause);
  g.Press(*Panel(g).closeButton);
  EXPECT_FALSE(g.hud().timer->isPause);

  // Another hold taken while they are open (a panel opened from the board) outlasts them.
  g.nav().EnableSettings();
  holds.Hold("Booster");
  g.Press(*Panel(g).closeButton);
  EXPECT_TRUE(g.hud().timer->isPause);
  const float time = g.hud().timer->time;
  g.Seconds(3);
  EXPECT_FLOAT_EQ(g.hud().timer->time, time);
  holds.Release("Booster");
  EXPECT_FALSE(g.hud().timer->isPause);
}

TEST(SettingsInPlay, ALevelLoadedUnderTheSettingsRunsItsTimerOnceTheyClose) {
  FlowGame g;
  g.dataController().SaveCategoryData("Welcome");
  g.dataController().SaveLevelData(1);
  std::string problem;
  ASSERT_TRUE(g.shell->PlayLevel("Welcome", 1, problem));
  g.Frames(3);
  ASSERT_TRUE(g.gc().IsLoading());
  g.nav().EnableSettings();
  g.WaitForLevel();
  EXPECT_TRUE(g.hud().timer->isPause);
  EXPECT_EQ(g.hud().timer->time, 0.0f);
  g.Press(*Panel(g).closeButton);
  g.Seconds(2);
  EXPECT_NEAR(g.hud().timer->time, 2, 0.1f);
}

TEST(SettingsInPlay, TheHowToPlayEntryLeavesTheSettingsWorkingForTheRestOfTheRun) {
  FlowGame g;
  g.Press(*g.shell->menu->settingsButton);
  g.Seconds(1.2f);
  g.Press(*Panel(g).howToPlayButton);
  g.Frames(2);
  EXPECT_EQ(g.Page(), "HowtoPlayPage");
  EXPECT_FALSE(Settings().isSettings);
  EXPECT_FALSE(Panel(g).IsShown());
  EXPECT_TRUE(Settings().ActiveInHierarchy()) << "the controller stays on";

  g.nav().GoToPageAction("MenuPage");
  g.Frames(2);
  g.Press(*g.shell->menu->settingsButton);
  g.Seconds(1.2f);
  ASSERT_TRUE(Panel(g).IsShown());
  EXPECT_TRUE(Settings().isSettings);
  g.Press(*Settings().musicToggle->button);
  EXPECT_EQ(g.prefs->GetInt("Music", -1), 0);
  EXPECT_FALSE(Settings().letMusic);
}

TEST(SettingsInPlay, EveryChoiceIsThereAgainAfterTheGameIsQuitAndStarted) {
  FlowGame g;
  g.Press(*g.shell->menu->settingsButton);
  g.Seconds(1.2f);
  for (SettingsToggle* s : {Settings().musicToggle, Settings().soundToggle, Settings().zoomInToggle, Settings().freeTiles})
    g.Press(*s->button);
  for (const char* choice : {"white", "Background_24", "christmas"}) g.Press(Choice(g, choice));
  g.Press(*Panel(g).closeButton);
  g.Frames(2);
  g.Sounds();

  g.Restart();
  SettingsController& s = Settings();
  EXPECT_FALSE(s.letMusic);
  EXPECT_FALSE(s.letSound);
  EXPECT_FALSE(s.letAutoZoom);
  EXPECT_FALSE(s.lethighLightFreeTiles);
  for (SettingsToggle* t : {s.musicToggle, s.soundToggle, s.zoomInToggle, s.freeTiles}) EXPECT_FALSE(t->button->IsOn());
  EXPECT_EQ(s.PulsingTileStyle(), 1);
  EXPECT_EQ(s.bgs[static_cast<size_t>(s.PulsingBackground())]->Name(), "Background_24");
  EXPECT_EQ(SettingsController::kSpriteSets[s.PulsingSprite()], std::string("christmas"));
  EXPECT_EQ(g.images.Name(s.gameBG->image), "Background_24");
  EXPECT_EQ(s.background->animationType, 1);
  // The music stays silent: the menu's music was asked for, and the switch let none of it through.
  int music = 0;
  for (const SoundRequest& r : g.audio.TakeRequests()) {
    if (!r.music || r.stop) continue;
    EXPECT_EQ(r.channel, -1) << r.name;
    ++music;
  }
  EXPECT_GT(music, 0);

  g.prefs->SetInt("OnStartPlay", 1);  // past the first game, which picks the default background
  g.PlayLevel("Welcome", 1);
  for (const std::string& f : Faces(g)) EXPECT_EQ(f.rfind("christmas_", 0), 0u) << f;
  EXPECT_EQ(g.gc().GetAllEnabledTiles().front()->mat.sprite, g.shell->gamePage->tileSpriteStore.whiteTileSprite);
  EXPECT_EQ(g.images.Name(s.gameBG->image), "Background_24");
}

TEST(SettingsInPlay, AnEditedBackgroundNameShowsTheDefaultAtTheLevelStart) {
  FlowGame g;
  g.prefs->SetInt("OnStartPlay", 1);
  for (const char* edited : {"Background_99", "../Tiles/white", ""}) {
    SCOPED_TRACE(edited);
    g.prefs->SetString("BG", edited);
    g.PlayLevel("Welcome", 1);
    EXPECT_EQ(g.images.Name(Settings().gameBG->image), "Background_20");
    EXPECT_EQ(g.prefs->GetString("BG"), "Background_20");
    EXPECT_EQ(Settings().background->animationType, 2);
    g.nav().GoToPageAction("MenuPage");
    g.Frames(2);
  }
}

}  // namespace
}  // namespace tw::test
