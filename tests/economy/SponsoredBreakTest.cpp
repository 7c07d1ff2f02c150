// The sponsored break, our own rewarded advertisement, through the ad manager as the panels use it: its
// countdown of game time, the three ways out (closed after the countdown, skipped, the back key), the
// settings that make it unavailable or fail to show, and the cards it takes turns with.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "frontend/FrontendFixture.h"
#include "platform/Clock.h"
#include "platform/Preferences.h"
#include "platform/ui/Button.h"
#include "look/PageTexts.h"
#include "services/AdMobManager.h"
#include "services/MorvAdsManager.h"
#include "services/SponsoredBreakCards.h"
#include "services/SponsoredBreakPanel.h"
#include "services/SponsoredBreakProvider.h"

namespace tw::test {
namespace {

struct Break {
  std::unique_ptr<Preferences> prefs = Preferences::InMemory();
  PageTexts texts;
  UiWorld ui;
  SponsoredBreakPanel* panel = &ui.canvas->AddChild<SponsoredBreakPanel>(nullptr);
  SponsoredBreakProvider* provider;
  AdMobManager* manager;
  int paid = 0;

  explicit Break(std::optional<AdAvailability> override = std::nullopt) {
    provider = &ui.world->Root().AddChild<SponsoredBreakProvider>(
        prefs.get(), panel, std::make_unique<SponsoredBreakCards>(texts, prefs.get(), nullptr, nullptr, nullptr, nullptr));
    provider->availabilityOverride = override;
    manager = &ui.world->Root().AddChild<AdMobManager>(*provider, "unit");
    MorvAdsManager::InitializeAds(true, nullptr);
  }
  void Seconds(float s) { ui.Steps(static_cast<int>(s * 60 + 0.5f)); }
  void Ask() { MorvAdsManager::ShewardedAd([this] { ++paid; }, nullptr); }
};

TEST(SponsoredBreak, ClosedAfterItsCountdownItPaysOnceAndTheNextBreakLoads) {
  Break b;
  EXPECT_EQ(b.manager->GetState(), AdMobManager::State::NotInitialised);
  b.Seconds(0.1f);
  EXPECT_EQ(b.manager->GetState(), AdMobManager::State::Loading) << "start-up completes in the next frame";
  b.Seconds(0.5f);
  ASSERT_EQ(b.manager->GetState(), AdMobManager::State::Ready);
  b.Ask();
  ASSERT_TRUE(b.panel->IsShown());
  EXPECT_EQ(b.ui.canvas->TopmostPanel(), b.panel);
  EXPECT_TRUE(b.panel->skipButton->ActiveSelf());
  EXPECT_FALSE(b.panel->closeButton->ActiveSelf()) << "no way to the reward before the countdown ends";
  b.Seconds(4.9f);
  EXPECT_FALSE(b.panel->CountdownOver());
  b.Seconds(0.2f);
  EXPECT_TRUE(b.panel->CountdownOver());
  EXPECT_TRUE(b.panel->closeButton->ActiveSelf());
  b.panel->closeButton->Click();
  EXPECT_FALSE(b.panel->IsShown());
  EXPECT_EQ(b.paid, 0);
  b.ui.Steps(2);
  EXPECT_EQ(b.paid, 1);
  EXPECT_EQ(b.manager->GetState(), AdMobManager::State::Loading);
  b.Seconds(0.6f);
  EXPECT_EQ(b.manager->GetState(), AdMobManager::State::Ready);
  b.ui.Steps(30);
  EXPECT_EQ(b.paid, 1);
}

TEST(SponsoredBreak, LeftBeforeItsCountdownEndsItPaysNothing) {
  for (const bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "back key" : "skip button");
    Break b;
    b.Seconds(0.7f);
    b.Ask();
    b.Seconds(2);
    if (byKey) b.ui.canvas->TopmostPanel()->Hide();  // what the back key does to the panel on top
    else b.panel->skipButton->Click();
    b.Seconds(6);
    EXPECT_EQ(b.paid, 0);
    EXPECT_FALSE(b.manager->RewardHandle);
    EXPECT_EQ(b.manager->GetState(), AdMobManager::State::Ready) << "a new break was loaded";
  }
}

TEST(SponsoredBreak, TheSettingsMakeItUnavailableOrFailToShow) {
  {
    Break b;
    b.prefs->SetString("AdAvailability", "none");
    b.Seconds(1.5f);  // the first load failed; the retry waits 2 s
    EXPECT_EQ(b.manager->GetState(), AdMobManager::State::Waiting);
    EXPECT_GE(b.manager->FailedLoadsInARow(), 1);
    b.Ask();
    EXPECT_FALSE(b.panel->IsShown());
    // The setting changes back: the next retry finds a break.
    b.prefs->SetString("AdAvailability", "available");
    b.Seconds(5);
    EXPECT_EQ(b.manager->GetState(), AdMobManager::State::Ready);
  }
  {
    Break b(AdAvailability::FailToShow);
    b.prefs->SetString("AdAvailability", "available");  // the command line wins over the preference
    b.Seconds(0.7f);
    b.Ask();
    EXPECT_FALSE(b.panel->IsShown());
    b.Seconds(1);
    EXPECT_EQ(b.paid, 0);
    EXPECT_FALSE(b.manager->RewardHandle);
  }
  {
    Break b;
    b.prefs->SetInt("AdBreakSeconds", 2);
    b.Seconds(0.7f);
    b.Ask();
    b.Seconds(2.1f);
    EXPECT_TRUE(b.panel->CountdownOver());
  }
}

TEST(SponsoredBreak, TheCardsTakeTurns) {
  PageTexts texts;
  auto prefs = Preferences::InMemory();
  VirtualClock clock({2024, 3, 7, 10, 0, 0});
  SponsoredBreakCards cards(texts, prefs.get(), nullptr, nullptr, &clock, nullptr);
  // Without a catalog there is no locked category to show: tip and challenge take turns.
  EXPECT_EQ(cards.Next().kind, "tip");
  BreakCard challenge = cards.Next();
  EXPECT_EQ(challenge.kind, "challenge");
  EXPECT_EQ(challenge.text, texts.breakAnyChallengeText);
  std::set<std::string> tips;
  prefs->SetString("SetGameDailyName :7/3/2024", "Magic");
  prefs->SetInt("SetGameDailyLevel :7/3/2024", 12);
  for (int i = 0; i < 8; ++i) {
    const BreakCard card = cards.Next();
    if (card.kind == "tip") tips.insert(card.text);
    if (card.kind == "challenge") {
      EXPECT_EQ(card.text, "Today's challenge is Magic, level\u00A012. Play it from the menu.");
    }
  }
  EXPECT_EQ(tips.size(), 4u) << "every tip comes round";
}

}  // namespace
}  // namespace tw::test
