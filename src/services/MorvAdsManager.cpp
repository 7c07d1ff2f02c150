/*
 * Hands class-wide ad calls to the shared AdMobManager, looked up afresh on each call. Without
 * one, start-up only logs a warning and a showing goes to the caller's fallback.
 */
#include "services/MorvAdsManager.h"

#include <string>

#include "platform/Log.h"
#include "services/AdMobManager.h"

namespace tw {
namespace {

void Log(const std::string& message, LogLevel level = LogLevel::Info) {
  LogAt(level, "ads", "Morv Plugin::" + message);
}

}  // namespace

bool MorvAdsManager::consent = true;

void MorvAdsManager::InitializeAds(bool consentIn, std::function<void()> callBack) {
  Log("Initialize Calling");
  consent = consentIn;
  if (AdMobManager* manager = AdMobManager::sharedManager()) manager->initializeAds(consentIn, std::move(callBack));
  else Log("no ad manager in the game", LogLevel::Warning);
  Log("Initialize Called");
}

void MorvAdsManager::ShewardedAd(std::function<void()> callback, std::function<void()> noVideoAvailable) {
  Log("RewardedAd Called");
  AdMobManager* manager = AdMobManager::sharedManager();
  // The two callbacks exclude each other: once the manager has taken the request, noVideoAvailable
  // is out of play.
  if (manager && manager->isRewardedAdAvailable()) {
    manager->ShowRewardedAd(std::move(callback));
    return;
  }
  if (noVideoAvailable) noVideoAvailable();
}

}  // namespace tw
