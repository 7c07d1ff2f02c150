#pragma once
// What the rewarded-ad manager needs of an advertising service, shaped like a mobile advertising SDK so
// that a real one can stand behind it later: start-up with a completion report, a request configuration,
// and rewarded-ad objects that load with a request, tell whether they are loaded, show, and report loaded /
// failed to load / opening / failed to show / user earned reward / closed through six handlers.
// Reports may come on any thread and inside any call: the manager's handlers only log and set flags.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tw {

struct AdRequest {
  std::map<std::string, std::string> extras;  // "npa": "1" asks for ads that are not personalised
};

class RewardedAd {
 public:
  struct Handlers {
    std::function<void()> OnAdLoaded;
    std::function<void(const std::string& message)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;
    std::function<void(const std::string& message)> OnAdFailedToShow;
    std::function<void()> OnUserEarnedReward;
    std::function<void()> OnAdClosed;
  };

  virtual ~RewardedAd() = default;
  // Subscribed by the manager; cleared (all six) to unsubscribe before the object is dropped.
  Handlers handlers;

  virtual void LoadAd(const AdRequest& request) = 0;
  // Loaded and not shown yet: an ad is used up once it has been shown.
  virtual bool IsLoaded() const = 0;
  // May throw when the ad cannot be put on screen at all.
  virtual void Show() = 0;
};

class AdProvider {
 public:
  virtual ~AdProvider() = default;
  virtual void SetRequestConfiguration(const std::vector<std::string>& testDeviceIds) = 0;
  // Starts the service; onComplete runs once it is ready.
  virtual void Initialize(std::function<void()> onComplete) = 0;
  virtual std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) = 0;
};

}  // namespace tw
