#pragma once
// What the daily panels reach outside their folder, filled where the game is assembled: sounds, analytics,
// the page navigation and the texts after a change of the wallet. Each does nothing while empty.
#include <functional>
#include <string>

#include "progress/RewardedAds.h"

namespace tw {

struct DailyLinks {
  std::function<void(const std::string& name)> playEffect;      // a one-shot at volume 1, pitch 1
  std::function<void(const std::string& event)> analytics;      // skipped while analytics is not ready
  std::function<void(const std::string& page)> goToPage;
  std::function<void()> openRewardPanel;                        // the navigation's EnableReward
  std::function<void()> refreshCoins;                           // the coin counter shows the balance now
  // The rewarded breaks; asked when needed, as the service may be built after the panels.
  std::function<RewardedAds*()> rewardedAds;

  RewardedAds* Ads() const { return rewardedAds ? rewardedAds() : nullptr; }
  void Effect(const std::string& name) const {
    if (playEffect) playEffect(name);
  }
  void Report(const std::string& event) const {
    if (analytics) analytics(event);
  }
};

}  // namespace tw
