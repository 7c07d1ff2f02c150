#pragma once
// The one component that talks to the advertising service (an AdProvider): it starts the service, keeps one
// rewarded ad loaded, shows it, and turns the service's reports into the caller's reward handler, run on the
// main thread in a frame after the reward was reported, at most once per request. A new ad is loaded after
// a reward, after a dismissal and after a failure to show, and again after a failed load, with a back-off
// that grows with each failure in a row. A request while an ad is showing (or its reward is still to be
// paid) is refused as "not available", so no panel's reward goes to another.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "services/AdProvider.h"

namespace tw {

class AdMobManager : public SceneObject {
  // What the reports leave for the frame step (shared, so a late report never writes into a gone manager).
  struct Reports {
    std::atomic<bool> initialised{false};
    std::atomic<bool> rewarded{false};
    std::atomic<bool> loaded{false};
    std::atomic<bool> failedToLoad{false};
    std::atomic<bool> failedToShow{false};
    std::atomic<bool> closed{false};
  };
  std::shared_ptr<Reports> reports_ = std::make_shared<Reports>();

 public:
  // The provider must outlive the manager. The first manager created is the one in use.
  AdMobManager(AdProvider& provider, std::string rewardedID, std::string name = "AdMobManager");
  ~AdMobManager() override;

  static AdMobManager* adManager;
  // The manager in use (null when there is none).
  static AdMobManager* sharedManager() { return adManager; }

  static constexpr const char* kLogPrefix = "Morv Plugin:: AdMobManager:: ";
  // Seconds before the next load after n failed loads in a row: 2, 4, 8... up to a minute.
  static float RetrySeconds(int failures);

  std::string rewardedID;                 // the rewarded ad unit
  std::vector<std::string> testDeviceIds;  // devices that are sent test ads
  std::unique_ptr<RewardedAd> rewardedAd;  // the ad loaded or loading; empty until the first load
  std::function<void()> RewardHandle;      // the handler of the request on screen; empty when none is pending
  bool consent = false;                    // personalised ads allowed
  bool isInitialized = false;              // the service reported its start-up complete
  // Set by the reward report, read and cleared by the frame step.
  std::atomic<bool>& isRewarded;

  void initializeAds(bool consentIn, std::function<void()> callBack);
  void LoadRewardedAd();
  bool isRewardedAdAvailable() const;
  void ShowRewardedAd(std::function<void()> callBack);

  // The service's reports on the current ad: they log and set flags, nothing more.
  void HandleRewardedAdLoaded();
  void HandleRewardedAdFailedToLoad(const std::string& message);
  void HandleRewardedAdOpening();
  void HandleRewardedAdFailedToShow(const std::string& message);
  void HandleRewardedAdClosed();
  void HandleUserEarnedReward();

  // The frame step: start-up completion, the reward, the end of a showing, load retries.
  void Update(float dt) override;

  // For the automation dump and tests.
  enum class State { NotInitialised, Loading, Waiting, Ready, Showing, Rewarded };
  State GetState() const;
  static const char* StateName(State state);
  bool Showing() const { return showing_; }
  int LoadsStarted() const { return loads_; }
  int FailedLoadsInARow() const { return failures_; }
  float RetryIn() const { return retryAt_ > 0 ? static_cast<float>(retryAt_ - time_) : 0; }

 private:
  static void Log(const std::string& message, LogLevel level = LogLevel::Info);
  void Subscribe(RewardedAd& ad);
  // The ad on screen is done with (closed or failed to show): an unpaid request is dropped, the next ad loads.
  void EndShowing(const char* why);

  AdProvider& provider_;
  std::function<void()> initCallBack_;
  bool showing_ = false;
  bool rewardDue_ = false;  // a reward reported in an earlier frame, paid in this one
  int loads_ = 0;
  int failures_ = 0;
  double time_ = 0;
  double retryAt_ = 0;  // 0: no retry waiting
};

}  // namespace tw
