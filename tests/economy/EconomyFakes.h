#pragma once
// Stand-ins for the economy tests: an advertising service whose reports the test makes by hand (as a real
// SDK would make them, at any moment), and a rewarded-ad service for the panels that records the requests
// and pays when the test says so.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "progress/RewardedAds.h"
#include "services/AdProvider.h"

namespace tw::test {

class FakeSdk : public AdProvider {
 public:
  struct Ad : RewardedAd {
    FakeSdk* sdk;
    bool loaded = false;
    bool shown = false;
    bool throwOnShow = false;
    explicit Ad(FakeSdk* owner) : sdk(owner) {}
    ~Ad() override {
      if (sdk->current == this) sdk->current = nullptr;
    }
    void LoadAd(const AdRequest& request) override {
      sdk->requests.push_back(request);
      loaded = false;
    }
    bool IsLoaded() const override { return loaded && !shown; }
    void Show() override {
      if (throwOnShow) throw std::runtime_error("no window");
      shown = true;
      ++sdk->showings;
    }
  };

  std::function<void()> initComplete;
  std::vector<AdRequest> requests;
  Ad* current = nullptr;
  int showings = 0;
  bool throwOnShow = false;

  void SetRequestConfiguration(const std::vector<std::string>&) override {}
  void Initialize(std::function<void()> onComplete) override { initComplete = std::move(onComplete); }
  std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string&) override {
    auto ad = std::make_unique<Ad>(this);
    ad->throwOnShow = throwOnShow;
    current = ad.get();
    return ad;
  }

  // The service's reports on the ad it made last.
  void CompleteStart() {
    if (initComplete) initComplete();
  }
  void Loaded() {
    current->loaded = true;
    current->handlers.OnAdLoaded();
  }
  void FailToLoad() { current->handlers.OnAdFailedToLoad("no fill"); }
  void Earned() { current->handlers.OnUserEarnedReward(); }
  void Closed() { current->handlers.OnAdClosed(); }
  void FailToShow() { current->handlers.OnAdFailedToShow("gone"); }
};

// The panels' side: records requests and subscriptions; Pay() runs the handlers as a frame step would.
class FakeRewardedAds : public RewardedAds {
 public:
  bool available = true;
  std::vector<std::function<void()>> pending;
  std::vector<std::string> listening;  // "+method" / "-method" in call order

  bool IsRewardedAdAvailable() const override { return available; }
  void ShowRewardedAd(std::function<void()> onEarned) override {
    if (available) pending.push_back(std::move(onEarned));
  }
  void StartListening(const std::string& name, const EventListener& l) override {
    if (name == kRewardEvent) listening.push_back("+" + l.method);
  }
  void StopListening(const std::string& name, const EventListener& l) override {
    if (name == kRewardEvent && !l.Empty()) listening.push_back("-" + l.method);
  }
  void Pay() {
    auto handlers = std::move(pending);
    pending.clear();
    for (auto& h : handlers) h();
  }
};

}  // namespace tw::test
