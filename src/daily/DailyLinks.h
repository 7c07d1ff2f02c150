#pragma once
// What the daily panels reach outside their folder: sounds, analytics, the page navigation, the coin counter
// after a change of the wallet, and the rewarded breaks. The shell implements it (shell/ShellLinks.h); every
// operation is pure, so a wiring that forgets one does not build.
#include <string>

#include "progress/RewardedAds.h"

namespace tw {

class DailyLinks {
 public:
  virtual void PlayEffect(const std::string& name) = 0;  // a one-shot at volume 1, pitch 1
  virtual void Report(const std::string& event) = 0;     // skipped while analytics is not ready
  virtual void GoToPage(const std::string& page) = 0;
  virtual void OpenRewardPanel() = 0;  // the navigation plays the click, shows the panel and refreshes it
  virtual void RefreshCoins() = 0;     // the coin counter shows the balance now
  // The rewarded breaks, or null when there are none; asked when needed, as the service may be built after
  // the panels.
  virtual RewardedAds* Ads() = 0;

 protected:
  ~DailyLinks() = default;
};

}  // namespace tw
