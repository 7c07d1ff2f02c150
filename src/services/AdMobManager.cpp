/*
 * Takes one rewarded advertisement at a time from loading through showing to the reward. The
 * provider's callbacks only log and raise flags in the shared reports; Update collects the flags
 * on the game's frames and acts on them. After initializeAds, Update loads the first ad,
 * ShowRewardedAd stores the handler that pays, Update runs it once the reward was reported, and
 * the close loads the next ad. Failed loads are tried again after growing waits.
 */
#include "services/AdMobManager.h"

#include <algorithm>
#include <exception>

#include "platform/Log.h"

namespace tw {

AdMobManager* AdMobManager::adManager = nullptr;

// isRewarded is initialised from reports_, so reports_ has to be declared ahead of it in the
// class.
AdMobManager::AdMobManager(AdProvider& provider, std::string rewardedIDIn, std::string name)
    : SceneObject(std::move(name)),
      rewardedID(std::move(rewardedIDIn)),
      isRewarded(reports_->rewarded),
      provider_(provider) {
  WantUpdates();
  // The first manager keeps the pointer, and a second one leaves the provider's configuration
  // alone.
  if (adManager) {
    Log("a second manager does nothing", LogLevel::Warning);
    return;
  }
  adManager = this;
  provider_.SetRequestConfiguration(testDeviceIds);
}

AdMobManager::~AdMobManager() {
  // Emptied first, so that the ad reports nothing while it is torn down.
  if (rewardedAd) rewardedAd->handlers = {};
  if (adManager == this) adManager = nullptr;
}

void AdMobManager::Log(const std::string& message, LogLevel level) { LogAt(level, "ads", kLogPrefix + message); }

// Doubles from 2 s up to a ceiling of 60: failures 1 to 5 give 2, 4, 8, 16 and 32, and the sixth
// reaches 64, cut to 60. The loop stops there, so a long run of failures cannot overflow.
float AdMobManager::RetrySeconds(int failures) {
  float seconds = 2;
  for (int i = 1; i < failures && seconds < 60; ++i) seconds *= 2;
  return std::min(seconds, 60.0f);
}

void AdMobManager::initializeAds(bool consentIn, std::function<void()> callBack) {
  // Stored before the provider starts, since the first load reads it.
  consent = consentIn;
  initCallBack_ = std::move(callBack);
  std::weak_ptr<Reports> reports = reports_;
  provider_.Initialize([reports] {
    // Only a flag: Update does the work. A report that comes after the manager is gone finds the
    // weak reference empty and is dropped.
    if (auto r = reports.lock()) r->initialised = true;
  });
}

// No handler changes the manager's state directly, so a report may come from another thread or
// from inside a call to the ad.
void AdMobManager::Subscribe(RewardedAd& ad) {
  std::weak_ptr<Reports> weak = reports_;
  ad.handlers.OnAdLoaded = [weak] {
    Log("rewarded ad loaded: the offline sponsored break, played on this device with no network");
    if (auto r = weak.lock()) r->loaded = true;
  };
  ad.handlers.OnAdFailedToLoad = [weak](const std::string& message) {
    Log("rewarded ad failed to load: " + message, LogLevel::Warning);
    if (auto r = weak.lock()) r->failedToLoad = true;
  };
  ad.handlers.OnAdOpening = [] { Log("rewarded ad opening"); };
  ad.handlers.OnAdFailedToShow = [weak](const std::string& message) {
    Log("rewarded ad failed to show: " + message, LogLevel::Warning);
    if (auto r = weak.lock()) r->failedToShow = true;
  };
  ad.handlers.OnUserEarnedReward = [weak] {
    Log("user earned the reward");
    if (auto r = weak.lock()) r->rewarded = true;
  };
  ad.handlers.OnAdClosed = [weak] {
    Log("rewarded ad closed");
    if (auto r = weak.lock()) r->closed = true;
  };
}

void AdMobManager::LoadRewardedAd() {
  if (!isInitialized) {
    Log("the ads are not initialised yet");
    return;
  }
  // The old ad is silenced before the flags are cleared; the other way round it could still raise
  // one that the new ad would be blamed for.
  if (rewardedAd) {
    rewardedAd->handlers = {};
    rewardedAd.reset();
  }
  // Reports of the ad just dropped mean nothing for the new one.
  for (std::atomic<bool>* flag : {&reports_->loaded, &reports_->failedToLoad, &reports_->failedToShow,
                                  &reports_->closed, &reports_->rewarded})
    *flag = false;
  // Zero means that no retry is due, so one failure leads to one retry.
  retryAt_ = 0;
  rewardedAd = provider_.CreateRewardedAd(rewardedID);
  if (!rewardedAd) {
    Log("the service made no rewarded ad", LogLevel::Warning);
    return;
  }
  // Handlers are in place before LoadAd, so a report made during that call is kept.
  Subscribe(*rewardedAd);
  AdRequest request;
  // Assigned from a std::string, not a choice of two literals, which GCC 12 misreads as an overlapping copy.
  const std::string npa(consent ? "0" : "1");
  // "1" asks for non-personalised advertising, the choice without consent.
  request.extras["npa"] = npa;
  ++loads_;
  rewardedAd->LoadAd(request);
}

bool AdMobManager::isRewardedAdAvailable() const {
  if (!isInitialized) {
    Log("the ads are not initialised yet");
    return false;
  }
  if (showing_ || rewardDue_) return false;  // one at a time: the one on screen keeps its request
  return rewardedAd && rewardedAd->IsLoaded();
}

void AdMobManager::ShowRewardedAd(std::function<void()> callBack) {
  // Refused before RewardHandle is touched, so the request on screen keeps its handler.
  if (showing_ || rewardDue_) {
    Log("an ad is on screen already; the request is refused");
    return;
  }
  isRewarded = false;
  if (!isInitialized) {
    Log("the ads are not initialised yet");
    return;
  }
  if (!rewardedAd || !rewardedAd->IsLoaded()) {
    Log("no rewarded ad is ready");
    // A load under way goes on; otherwise (none yet, or waiting out a failure) one starts now.
    if (!rewardedAd || retryAt_ > 0) LoadRewardedAd();
    return;
  }
  // Stored only once an ad is ready: a request that finds none is dropped, not kept for the load
  // it may start.
  RewardHandle = std::move(callBack);
  // Set ahead of Show; if that throws, EndShowing takes it back, drops the handler and loads
  // another ad.
  showing_ = true;
  try {
    rewardedAd->Show();
  } catch (const std::exception& e) {
    Log(std::string("showing the rewarded ad failed: ") + e.what(), LogLevel::Error);
    EndShowing("it could not be shown");
  }
}

// This and the five below pass through the ad's own handlers, so they raise the same flags as the
// provider's reports and do nothing without an ad.
void AdMobManager::HandleRewardedAdLoaded() {
  if (rewardedAd && rewardedAd->handlers.OnAdLoaded) rewardedAd->handlers.OnAdLoaded();
}
void AdMobManager::HandleRewardedAdFailedToLoad(const std::string& message) {
  if (rewardedAd && rewardedAd->handlers.OnAdFailedToLoad) rewardedAd->handlers.OnAdFailedToLoad(message);
}
void AdMobManager::HandleRewardedAdOpening() {
  if (rewardedAd && rewardedAd->handlers.OnAdOpening) rewardedAd->handlers.OnAdOpening();
}
void AdMobManager::HandleRewardedAdFailedToShow(const std::string& message) {
  if (rewardedAd && rewardedAd->handlers.OnAdFailedToShow) rewardedAd->handlers.OnAdFailedToShow(message);
}
void AdMobManager::HandleRewardedAdClosed() {
  if (rewardedAd && rewardedAd->handlers.OnAdClosed) rewardedAd->handlers.OnAdClosed();
}
void AdMobManager::HandleUserEarnedReward() {
  if (rewardedAd && rewardedAd->handlers.OnUserEarnedReward) rewardedAd->handlers.OnUserEarnedReward();
}

void AdMobManager::EndShowing(const char* why) {
  // After a paid reward the handler is already empty, so nothing is logged as lost and only the
  // next load follows.
  if (RewardHandle) {
    Log(std::string("no reward: ") + why);
    RewardHandle = nullptr;
  }
  showing_ = false;
  LoadRewardedAd();
}

void AdMobManager::Update(float dt) {
  time_ += std::max(0.0f, dt);
  Reports& r = *reports_;
  // exchange reads and clears in one step, so a report is handled once and one raised meanwhile
  // waits for the next frame.
  if (r.initialised.exchange(false) && !isInitialized) {
    isInitialized = true;
    LoadRewardedAd();
    if (auto cb = std::move(initCallBack_)) cb();
  }
  // A reward reported before this frame: paid once, and the request is done with.
  if (rewardDue_) {
    rewardDue_ = false;
    Log("Giving Reward");
    // Moved out and emptied before the call, so the handler finds no pending request if it comes
    // back to the manager.
    if (auto handle = std::move(RewardHandle)) {
      RewardHandle = nullptr;
      handle();
    } else {
      Log("no request is pending; the reward is ignored", LogLevel::Warning);
    }
    // While the ad is still on screen, the next one loads when it closes.
    if (!showing_) LoadRewardedAd();
  }
  // Placed after the payment, which therefore comes one update later. With reward and close
  // reported together, this frame marks the reward and leaves the close flag standing; the next
  // one pays, then takes the close and loads a new ad.
  if (r.rewarded.exchange(false)) rewardDue_ = true;
  // The close waits for a reward reported with it, so the reward is paid first.
  if (!rewardDue_ && showing_ && r.closed.exchange(false)) EndShowing("the ad was closed before the reward");
  if (showing_ && r.failedToShow.exchange(false)) EndShowing("the ad failed to show");
  if (r.loaded.exchange(false)) failures_ = 0;
  if (r.failedToLoad.exchange(false)) {
    ++failures_;
    // A second failure at 10 s on this clock sets the retry for 14 s.
    retryAt_ = time_ + RetrySeconds(failures_);
  }
  if (retryAt_ > 0 && time_ >= retryAt_) LoadRewardedAd();
}

AdMobManager::State AdMobManager::GetState() const {
  if (!isInitialized) return State::NotInitialised;
  // Tested before Showing, as a reward can be due while the ad is still on screen.
  if (rewardDue_) return State::Rewarded;
  if (showing_) return State::Showing;
  if (rewardedAd && rewardedAd->IsLoaded()) return State::Ready;
  if (retryAt_ > 0) return State::Waiting;
  return State::Loading;
}

const char* AdMobManager::StateName(State state) {
  switch (state) {
    case State::NotInitialised: return "not initialised";
    case State::Loading: return "loading";
    case State::Waiting: return "waiting";
    case State::Ready: return "ready";
    case State::Showing: return "showing";
    case State::Rewarded: return "rewarded";
  }
  // Reached only by a value outside the cases above.
  return "";
}

}  // namespace tw
