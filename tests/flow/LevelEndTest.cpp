// The end of a level as the player sees it: the celebration with its fireworks and title for 5 seconds, the
// reward panel with the time, the stars and the coins counting up, the records and the wallet, the
// advertisement that pays the same coins once more, and where the next and restart buttons lead; the daily
// challenge's and the rating prompt's hooks, called where their features will plug in.
#include <gtest/gtest.h>

#include "FlowWorld.h"
#include "board/BoardCursor.h"
#include "daily/DailyChallengesController.h"
#include "economy/EconomyFakes.h"
#include "look/TextForms.h"
#include "platform/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "progress/CoinLabel.h"
#include "shell/PauseController.h"
#include "shell/SettingsController.h"

namespace tw::test {
namespace {

// Welcome 1 played to its last pair.
struct Cleared : FlowGame {
  // The HUD's timer text and star count as they stood when the board was cleared. The tests
  // compare the reward panel and the stored records with these copies, not with the live timer.
  std::string clock;
  int stars = 0;
  // Plays the level and clears it, but lets no further time pass, so a test starts inside the
  // celebration and must advance the clock itself to reach the reward. The check is an EXPECT
  // because a fatal ASSERT returns from its function and cannot be used in a constructor.
  explicit Cleared(int level = 1) {
    PlayLevel("Welcome", level);
    EXPECT_TRUE(ClearBoard());
    clock = hud().timer->timerText->text;
    stars = hud().timer->timerStar;
  }
};

TEST(LevelEnd, TheCelebrationLastsFiveSecondsThenTheRewardShowsAndPays) {
  Cleared g;
  EXPECT_TRUE(g.Open(&g.celebration()));
  EXPECT_FALSE(g.Open(&g.reward()));
  const std::vector<std::string> cheer = g.Sounds();
  EXPECT_TRUE(FlowGame::Has(cheer, "stop:game_background"));
  EXPECT_TRUE(FlowGame::Has(cheer, "music:fireworks once"));
  const PageTexts texts;
  const std::string title = g.celebration().title->text;
  EXPECT_TRUE(title == texts.congratsText || title == texts.awesomeText || title == texts.welldoneText ||
              title == texts.greatJobText)
      << title;
  g.Seconds(4.0f);  // 4.8 s after the last pair: the match has landed since
  EXPECT_TRUE(g.Open(&g.celebration()));
  EXPECT_TRUE(g.hud().timer->isPause);

  // This moves from 4.8 s to 5.1 s after the last pair, so the checks before and after it pin the
  // change of panels to within 0.3 s of the five-second mark.
  g.Seconds(0.3f);
  EXPECT_FALSE(g.Open(&g.celebration()));
  ASSERT_TRUE(g.Open(&g.reward()));
  EXPECT_TRUE(FlowGame::Has(g.Sounds(), "level_complete"));
  EXPECT_TRUE(FlowGame::Has(g.events, "level_complete:Welcome=1"));
  EXPECT_TRUE(FlowGame::Has(g.events, "levels_1_completed"));
  EXPECT_EQ(g.prefs->GetInt("AnalyticsLevelsCompleted"), 1);
  EXPECT_EQ(g.reward().timerText->text, g.clock);
  // The star images are indexed by star count, so image 0 shows even with no star, while the
  // shines start at the first star. With 2 stars, images 0, 1 and 2 and shines 0 and 1 are active.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(g.reward().starImages[i]->ActiveSelf(), i <= g.stars) << i;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(g.reward().shines[i]->ActiveSelf(), i < g.stars) << i;

  // The coins are paid at once; the counter catches up a coin every 0.1 s.
  const int coins = 5 * g.stars;
  // Each star is worth 5 coins, so 3 stars pay 15. The wallet is checked before the counter has
  // had time to finish, which shows that the payment does not wait for the animation.
  EXPECT_EQ(g.prefs->GetInt("Coins"), coins);
  EXPECT_EQ(g.reward().numStars, coins);
  // For 15 coins this waits 1.65 s: fifteen steps of 0.1 s and a margin longer than one step.
  g.Seconds(0.1f * coins + 0.15f);
  EXPECT_EQ(g.reward().RewardText->text, "+" + std::to_string(coins));
  EXPECT_EQ(g.prefs->GetInt("Stars ofWelcome/1"), g.stars);
  EXPECT_EQ(g.prefs->GetString("BestTime ofWelcome/1"), g.clock);
  EXPECT_EQ(g.prefs->GetInt("LevelWelcome/1"), 1);
  // This is the one level finished in this game, so the total over all levels equals its own
  // stars.
  EXPECT_EQ(g.prefs->GetInt("TotalStars"), g.stars);
}

TEST(LevelEnd, EveryStarLeftPaysFiveCoinsAndIsRecorded) {
  for (int stars = 0; stars <= 3; ++stars) {
    FlowGame g;
    g.PlayLevel("Welcome", 1);
    // Ten seconds in, with the bars of the stars still to keep full and the others drained.
    g.hud().timer->SetTimer(576, 10, stars >= 1 ? 1.0f : 0.0f, stars >= 2 ? 1.0f : 0.0f, stars >= 3 ? 1.0f : 0.0f);
    // Any reading of the language file again would write the chosen language back.
    g.prefs->DeleteKey("Language");
    ASSERT_TRUE(g.ClearBoard());
    ASSERT_EQ(g.hud().timer->timerStar, stars);
    g.Seconds(5.5f);
    EXPECT_EQ(g.shell->coinLabel->storeButton->text, Counted(g.shell->texts, g.shell->texts.coinCountText, 5 * stars))
        << "the counter follows the wallet";
    EXPECT_FALSE(g.prefs->HasKey("Language")) << "without the texts read again";
    ASSERT_TRUE(g.reward().IsShown()) << stars;
    EXPECT_EQ(g.prefs->GetInt("Coins"), 5 * stars) << stars;
    EXPECT_EQ(g.reward().numStars, 5 * stars) << stars;
    EXPECT_EQ(g.prefs->GetInt("Stars ofWelcome/1"), stars) << stars;
    EXPECT_EQ(g.prefs->GetString("BestTime ofWelcome/1"), Timer::ClockText(g.hud().timer->time)) << stars;
  }
}

TEST(LevelEnd, TheBackKeySkipsTheCelebrationAndOnTheRewardGoesOnToTheNextLevel) {
  Cleared g;
  g.shell->Back();
  EXPECT_FALSE(g.Open(&g.celebration()));
  EXPECT_TRUE(g.Open(&g.reward())) << "skipped, not lost";
  g.shell->Back();
  // Two frames are enough for the reward to close and the next load to begin, yet too few for that
  // load to end, so IsLoading must still be true below.
  g.Frames(2);
  EXPECT_FALSE(g.Open(&g.reward()));
  EXPECT_TRUE(g.gc().IsLoading()) << "the player is never left on the empty board";
  EXPECT_EQ(g.dataController().selectedLevel, 2);
  // The first key press cuts the celebration short and shows the reward, the second leaves it. A
  // count of 2 would mean that the completion had been recorded again on the way out.
  EXPECT_EQ(g.prefs->GetInt("AnalyticsLevelsCompleted"), 1) << "the reward was shown once";
}

TEST(LevelEnd, NextStartsTheNextLevelAndAfterTheLastOneReturnsToTheCategories) {
  {
    // The inner block ends this game before the one for level 25 is built, so the two cases do not
    // live side by side.
    Cleared g(3);
    g.Seconds(5.5f);
    g.Press(*g.reward().nextButton);
    EXPECT_FALSE(g.Open(&g.reward()));
    EXPECT_EQ(g.prefs->GetInt("LevelIndex"), 4);
    // The rating counter moves with a Next that leads to another level. At the end of the category
    // it stays at 0, as the last check of this test shows.
    EXPECT_EQ(g.prefs->GetInt("ratingIndex"), 1);
    g.WaitForLevel();
    EXPECT_EQ(g.gc().levelIndex, 4);
    EXPECT_GT(g.gc().Occupancy().Count(), 0);
  }
  Cleared g(25);
  // With 25 stored before the press, the LevelIndex check at the end shows that Next did not move
  // the selection on to a level 26.
  g.dataController().SaveLevelData(25);
  g.Seconds(5.5f);
  g.Press(*g.reward().nextButton);
  EXPECT_EQ(g.Page(), "CategoriesPage");
  EXPECT_FALSE(g.gc().IsLoading());
  EXPECT_EQ(g.prefs->GetInt("LevelIndex"), 25);
  EXPECT_EQ(g.prefs->GetInt("ratingIndex"), 0);
}

// Keyboard only: Enter takes the reward's main way on without a Tab first, and the next board then has the
// arrows (the cursor on a tile), not a ring left on the pause button; a player who tabbed to Next is handed
// back to the board as well.
TEST(LevelEnd, OnTheRewardEnterGoesOnAndTheArrowsThenMoveOverTheNextBoard) {
  auto key = [](FlowGame& g, Key k) {
    InputEvent e{};
    e.type = InputEvent::Type::KeyDown;
    e.key = k;
    g.world->Step(FlowGame::kFrame, {e});
  };
  for (bool tabbed : {false, true}) {
    SCOPED_TRACE(tabbed ? "tabbed to Next" : "Enter alone");
    Cleared g;
    g.Seconds(5.5f);
    ASSERT_TRUE(g.Open(&g.reward()));
    for (int i = 0; tabbed && i < 8 && !(g.canvas->FocusRingShown() && g.canvas->KeyFocus() == g.reward().nextButton);
         ++i)
      key(g, Key::Tab);
    ASSERT_EQ(g.canvas->FocusRingShown(), tabbed);
    key(g, Key::Enter);
    g.Frames(2);
    EXPECT_FALSE(g.Open(&g.reward()));
    EXPECT_EQ(g.dataController().selectedLevel, 2);
    g.WaitForLevel();
    EXPECT_FALSE(g.canvas->FocusRingShown());
    key(g, Key::Right);
    EXPECT_TRUE(g.hud().boardCursor->Shown()) << "the first arrow shows the cursor on the board";
  }
}

TEST(LevelEnd, RestartPlaysTheLevelAgain) {
  Cleared g(2);
  g.Seconds(5.5f);
  g.Press(*g.reward().restartButton);
  EXPECT_TRUE(FlowGame::Has(g.events, "restart_level:Welcome=2"));
  g.WaitForLevel();
  EXPECT_EQ(g.gc().levelIndex, 2);
  EXPECT_GT(g.gc().Occupancy().Count(), 0);
  EXPECT_FALSE(g.Open(&g.reward()));
  // The celebration paused the timer, so a restart has to set it running again as well as deal the
  // board.
  EXPECT_FALSE(g.hud().timer->isPause);
}

TEST(LevelEnd, TheAdvertisementPaysTheCoinsOfItsPressOnceAndCountsOnlyWhileItsPanelShows) {
  Cleared g;
  test::FakeRewardedAds fake;
  const std::vector<std::function<void()>>& ads = fake.pending;
  g.reward().ads = &fake;
  g.Seconds(5.5f);
  const int paid = g.reward().numStars;
  ASSERT_GT(paid, 0);
  g.Press(*g.reward().adButton);
  g.Press(*g.reward().adButton);
  ASSERT_EQ(ads.size(), 1u) << "once per showing";
  EXPECT_EQ(fake.listening, std::vector<std::string>{"+OnRewarded"});
  EXPECT_TRUE(g.reward().isrewardClicked);

  g.reward().numStars = 0;  // whatever the panel holds by the time the advertisement reports back
  ads[0]();
  ads[0]();
  g.reward().OnRewarded();  // the same reward through the event bus
  EXPECT_EQ(g.prefs->GetInt("Coins"), 2 * paid);
  g.Seconds(0.1f * 2 * paid + 0.15f);
  EXPECT_EQ(g.reward().RewardText->text, "+" + std::to_string(2 * paid));

  // A reward that arrives after its panel closed is still paid, once, and animates nothing.
  g.Press(*g.reward().restartButton);
  g.WaitForLevel();
  ASSERT_TRUE(g.ClearBoard());
  g.Seconds(5.5f);
  const int before = g.prefs->GetInt("Coins");
  const int second = g.reward().numStars;
  g.Press(*g.reward().adButton);
  ASSERT_EQ(ads.size(), 2u);
  g.Press(*g.reward().nextButton);
  const std::string shown = g.reward().RewardText->text;
  ads[1]();
  ads[1]();
  EXPECT_EQ(g.prefs->GetInt("Coins"), before + second);
  EXPECT_EQ(g.reward().RewardText->text, shown);
}

TEST(LevelEnd, ADailyChallengeRecordsItsDayAndReturnsToTheMenu) {
  FlowGame g;
  DailyChallengesController& daily = *g.shell->gamePage->flow->daily;
  g.prefs->SetInt("Save days:3/2024", 2);

  ASSERT_TRUE(daily.Resume(2, "Welcome", "5/3/2024"));
  g.PlayLevel("Welcome", 3);  // the daily pick takes the place of the selection
  EXPECT_EQ(g.gc().levelIndex, 2);
  EXPECT_EQ(g.gc().categoryName, "Welcome");
  ASSERT_TRUE(g.ClearBoard());
  g.Seconds(5.5f);
  ASSERT_TRUE(g.reward().IsShown());
  const int stars = g.hud().timer->timerStar;
  EXPECT_EQ(g.prefs->GetInt("Coins"), 5 * stars) << "a daily challenge pays";
  EXPECT_FALSE(g.prefs->HasKey("Stars ofWelcome/2")) << "and records no progress";
  EXPECT_FALSE(g.prefs->HasKey("LevelWelcome/2"));

  g.Press(*g.reward().nextButton);
  EXPECT_FALSE(daily.isFromDailyChallenge) << "daily mode is left";
  EXPECT_EQ(g.prefs->GetInt("Save date:5/3/2024"), 1);
  EXPECT_EQ(g.prefs->GetInt("Save days:3/2024"), 3);
  EXPECT_EQ(g.Page(), "MenuPage");
  EXPECT_TRUE(g.nav().dailyChallengePanel->IsShown()) << "over the menu, the calendar again";
}

TEST(LevelEnd, LeavingADailyChallengeResetsTheCalendarAndSavesItAsADailyGame) {
  FlowGame g;
  DailyChallengesController& daily = *g.shell->gamePage->flow->daily;
  ASSERT_TRUE(daily.Resume(4, "Welcome", "29/2/2024"));
  g.PlayLevel("Welcome", 1);
  ASSERT_TRUE(g.ClearPairs(2));
  g.Press(*g.hud().pauseButton);
  g.Seconds(1.2f);
  g.Press(*g.hud().pauseController->dailyButton);
  EXPECT_FALSE(daily.isFromDailyChallenge);
  EXPECT_EQ(g.Page(), "MenuPage");
  EXPECT_TRUE(g.nav().dailyChallengePanel->IsShown());
  std::string problem;
  const std::optional<SavedData> saved = g.dataController().LoadSavedData(problem);
  ASSERT_TRUE(saved) << problem;
  EXPECT_EQ(saved->level, (SavedLevel{"Welcome", 4, true, "29/2/2024"}));
  EXPECT_EQ(saved->removedtilesData.size(), 4u);
}

TEST(LevelEnd, TheRatingPromptOpensOnceOnTheLevelStartAfterTheFourthNext) {
  FlowGame g;
  SettingsController& settings = *g.shell->gamePage->flow->settings;
  Panel& rating = *g.nav().rattingPanel;
  g.prefs->SetString("BG", "Background_24");
  g.PlayLevel("Welcome", 1);
  EXPECT_EQ(g.prefs->GetInt("OnStartPlay"), 1);
  EXPECT_EQ(g.prefs->GetString("BG"), "Background_20") << "the first play's";
  ASSERT_NE(settings.gameBG, nullptr);
  EXPECT_EQ(g.images.Name(settings.gameBG->image), "Background_20");
  g.prefs->SetString("BG", "Background_24");
  for (int next = 1; next <= 4; ++next) {
    g.gc().RewardNextButtonOnClickAction();
    g.WaitForLevel();
    EXPECT_EQ(rating.IsShown(), next == 4) << next;
  }
  EXPECT_EQ(g.images.Name(settings.gameBG->image), "Background_24") << "the chosen one at every start";
  EXPECT_EQ(g.prefs->GetInt("HadRate"), 1);
  rating.Hide();
  g.gc().RewardNextButtonOnClickAction();
  g.WaitForLevel();
  EXPECT_FALSE(rating.IsShown()) << "never again";
}

}  // namespace
}  // namespace tw::test
