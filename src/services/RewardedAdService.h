#pragma once
// The rewarded advertisements as the panels of progress/ reach them (RewardedAds): requests go through the
// class-wide facade MorvAdsManager with no fallback, subscriptions to the class-wide event bus.
#include "platform/SceneObject.h"
#include "progress/RewardedAds.h"

namespace tw {

class RewardedAdService : public SceneObject, public RewardedAds {
 public:
  explicit RewardedAdService(std::string name = "RewardedAds") : SceneObject(std::move(name)) {}
  bool IsRewardedAdAvailable() const override;
  void ShowRewardedAd(std::function<void()> onEarned) override;
  void StartListening(const std::string& eventName, const EventListener& listener) override;
  void StopListening(const std::string& eventName, const EventListener& listener) override;
};

}  // namespace tw
