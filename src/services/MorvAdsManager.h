#pragma once
// The class-wide facade that panels call for rewarded advertisements; it forwards to the ad manager in use.
// Its diagnostic lines start with "Morv Plugin::".
#include <functional>

namespace tw {

class MorvAdsManager {
 public:
  // Starts the ads once at start-up; callBack (may be empty) runs when the service is ready.
  static void InitializeAds(bool consent, std::function<void()> callBack);
  // Shows a rewarded ad when one is ready: callback runs once the reward is earned. When none is ready,
  // noVideoAvailable runs (unless empty) and nothing else happens.
  static void ShewardedAd(std::function<void()> callback, std::function<void()> noVideoAvailable);

  static bool consent;  // as given at start-up
};

}  // namespace tw
