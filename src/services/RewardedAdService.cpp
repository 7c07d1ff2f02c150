/*
 * Adapts the RewardedAds interface to class-wide services: availability comes straight from the
 * shared ad manager, showing goes through MorvAdsManager, and subscriptions go to EventManager. It
 * keeps no state of its own.
 */
#include "services/RewardedAdService.h"

#include "services/AdMobManager.h"
#include "services/EventManager.h"
#include "services/MorvAdsManager.h"

namespace tw {

bool RewardedAdService::IsRewardedAdAvailable() const {
  const AdMobManager* manager = AdMobManager::sharedManager();
  return manager && manager->isRewardedAdAvailable();
}

void RewardedAdService::ShowRewardedAd(std::function<void()> onEarned) {
  // With a null fallback, a request made while no ad is ready ends without calling anything.
  MorvAdsManager::ShewardedAd(std::move(onEarned), nullptr);
}

void RewardedAdService::StartListening(const std::string& eventName, const EventListener& listener) {
  EventManager::StartListening(eventName, listener);
}

void RewardedAdService::StopListening(const std::string& eventName, const EventListener& listener) {
  EventManager::StopListening(eventName, listener);
}

}  // namespace tw
