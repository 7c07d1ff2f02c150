// The rewarded-ad manager behind the facade, driven through a service whose reports the test makes: the
// states, every outcome of a request, the reload after each kind of ending, and the faults it must not have
// (a reward paid twice, an ad offer that dies for the run, a second request taking over the first's reward).
#include <gtest/gtest.h>

#include "EconomyFakes.h"
#include "platform/World.h"
#include "services/AdMobManager.h"
#include "services/EventManager.h"
#include "services/MorvAdsManager.h"
#include "support/LogCapture.h"

namespace tw::test {
namespace {

using State = AdMobManager::State;

struct Ads {
  FakeSdk sdk;
  World world{Services{}};
  AdMobManager* manager = &world.Root().AddChild<AdMobManager>(sdk, "unit");
  int paid = 0, noVideo = 0;

  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) world.Step(1.0f / 60);
  }
  void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
  // Started and the first ad loaded: ready.
  void Ready(bool consent = true) {
    MorvAdsManager::InitializeAds(consent, nullptr);
    sdk.CompleteStart();
    Frames();
    sdk.Loaded();
    Frames();
    ASSERT_EQ(manager->GetState(), State::Ready);
  }
  void Ask() {
    MorvAdsManager::ShewardedAd([this] { ++paid; }, [this] { ++noVideo; });
  }
};

TEST(AdMobManager, BeforeStartUpARequestIsRefusedWithALogLine) {
  LogCapture log;
  Ads a;
  EXPECT_EQ(a.manager->GetState(), State::NotInitialised);
  a.Ask();
  a.Frames(3);
  EXPECT_EQ(a.paid, 0);
  EXPECT_EQ(a.noVideo, 1);
  EXPECT_EQ(a.sdk.showings, 0);
  EXPECT_GE(log.Count("Morv Plugin:: AdMobManager:: the ads are not initialised yet"), 1);
  EXPECT_EQ(log.Count("Morv Plugin::RewardedAd Called"), 1);
  // Start-up completes in a frame: the first ad starts loading then.
  MorvAdsManager::InitializeAds(true, nullptr);
  a.sdk.CompleteStart();
  EXPECT_FALSE(a.manager->isInitialized) << "the report only sets a flag";
  a.Frames();
  EXPECT_EQ(a.manager->GetState(), State::Loading);
  EXPECT_EQ(a.manager->LoadsStarted(), 1);
}

TEST(AdMobManager, ARewardIsPaidOnceInALaterFrameAndTheNextAdLoadsRightAfter) {
  Ads a;
  a.Ready();
  a.Ask();
  EXPECT_EQ(a.manager->GetState(), State::Showing);
  EXPECT_TRUE(a.manager->RewardHandle);
  a.sdk.Earned();
  a.sdk.Earned();  // a repeated report
  a.sdk.Closed();
  EXPECT_EQ(a.paid, 0) << "never inside the report";
  a.Frames();
  EXPECT_EQ(a.paid, 0) << "the frame that saw the report only notes it";
  EXPECT_EQ(a.manager->GetState(), State::Rewarded);
  a.Frames();
  EXPECT_EQ(a.paid, 1);
  EXPECT_FALSE(a.manager->RewardHandle) << "the handle is cleared once it ran";
  EXPECT_EQ(a.manager->GetState(), State::Loading);
  EXPECT_EQ(a.manager->LoadsStarted(), 2);
  // A late report about the ad that is gone pays nothing.
  a.manager->HandleUserEarnedReward();
  a.Frames(3);
  EXPECT_EQ(a.paid, 1);
}

TEST(AdMobManager, NoBusEventIsEverRaisedForAReward) {
  EventManager bus;
  int viaBus = 0;
  EventManager::StartListening("RewardedFromVideoAd", {&viaBus, "OnRewarded", [&viaBus] { ++viaBus; }});
  Ads a;
  a.Ready();
  a.Ask();
  a.sdk.Earned();
  a.sdk.Closed();
  a.Frames(3);
  EXPECT_EQ(a.paid, 1);
  EXPECT_EQ(viaBus, 0);
}

// Every way a showing ends without the reward: nothing is paid, and a new ad loads so that the offer lives on.
TEST(AdMobManager, EndingsWithoutARewardPayNothingAndLoadTheNextAd) {
  struct Case {
    const char* name;
    bool throws;
    void (*end)(FakeSdk&);
  };
  const Case cases[] = {
      {"dismissed", false, [](FakeSdk& s) { s.Closed(); }},
      {"failed to show", false, [](FakeSdk& s) { s.FailToShow(); }},
      {"show threw", true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ads a;
    a.Ready();
    a.sdk.current->throwOnShow = c.throws;
    a.Ask();
    if (c.end) c.end(a.sdk);
    a.Frames(3);
    EXPECT_EQ(a.paid, 0);
    EXPECT_FALSE(a.manager->RewardHandle);
    EXPECT_EQ(a.manager->GetState(), State::Loading);
    EXPECT_EQ(a.manager->LoadsStarted(), 2);
    a.sdk.Loaded();
    a.Frames();
    a.Ask();
    a.sdk.Earned();
    a.sdk.Closed();
    a.Frames(2);
    EXPECT_EQ(a.paid, 1) << "the next ad pays";
  }
}

TEST(AdMobManager, ASecondRequestWhileOneShowsIsRefusedAndTheFirstKeepsItsReward) {
  Ads a;
  a.Ready();
  a.Ask();
  int second = 0;
  MorvAdsManager::ShewardedAd([&second] { ++second; }, nullptr);
  EXPECT_FALSE(a.manager->isRewardedAdAvailable());
  a.sdk.Earned();
  a.Frames();
  // Between the report and the payment the ad is still not to be had.
  MorvAdsManager::ShewardedAd([&second] { ++second; }, nullptr);
  a.sdk.Closed();
  a.Frames(2);
  EXPECT_EQ(a.paid, 1);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(a.sdk.showings, 1);
}

TEST(AdMobManager, FailedLoadsRetryWithAGrowingBackOff) {
  Ads a;
  MorvAdsManager::InitializeAds(true, nullptr);
  a.sdk.CompleteStart();
  a.Frames();
  EXPECT_EQ(AdMobManager::RetrySeconds(1), 2);
  EXPECT_EQ(AdMobManager::RetrySeconds(3), 8);
  EXPECT_EQ(AdMobManager::RetrySeconds(20), 60);
  for (int failure = 1; failure <= 3; ++failure) {
    const int loads = a.manager->LoadsStarted();
    a.sdk.FailToLoad();
    a.Frames();
    EXPECT_EQ(a.manager->GetState(), State::Waiting);
    a.Ask();
    EXPECT_EQ(a.noVideo, failure) << "nothing is ready: the caller's fallback runs";
    a.Seconds(AdMobManager::RetrySeconds(failure) - 0.2f);
    EXPECT_EQ(a.manager->LoadsStarted(), loads);
    a.Seconds(0.3f);
    EXPECT_EQ(a.manager->LoadsStarted(), loads + 1) << "failure " << failure;
  }
  a.sdk.Loaded();
  a.Frames();
  EXPECT_EQ(a.manager->FailedLoadsInARow(), 0);
  EXPECT_EQ(a.manager->GetState(), State::Ready);
}

TEST(AdMobManager, EveryRequestCarriesTheConsentAsNpa) {
  for (bool consent : {true, false}) {
    Ads a;
    a.Ready(consent);
    a.Ask();
    a.sdk.Earned();
    a.sdk.Closed();
    a.Frames(3);
    ASSERT_EQ(a.sdk.requests.size(), 2u);
    for (const AdRequest& r : a.sdk.requests) EXPECT_EQ(r.extras.at("npa"), consent ? "0" : "1");
  }
}

}  // namespace
}  // namespace tw::test
