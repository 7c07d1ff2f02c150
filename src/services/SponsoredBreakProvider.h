#pragma once
// The advertising service of this build: a sponsored break of our own instead of a network's video. It
// reports exactly as an SDK would (start-up complete; loaded or failed to load; opening or failed to show;
// earned; closed), each in its own time: start-up on the next frame, a load after half a second of game
// time. Whether breaks can be had and how long the countdown runs are settings (AdSettings), read at every
// load and showing, so a test can make them unavailable or fail to show, or dismiss one.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/SceneObject.h"
#include "services/AdProvider.h"
#include "services/AdSettings.h"

namespace tw {

class Preferences;
class SponsoredBreakCards;
class SponsoredBreakPanel;

class SponsoredBreakProvider : public SceneObject, public AdProvider {
 public:
  // The panel may go before the provider; without it (or without cards) every showing fails.
  SponsoredBreakProvider(Preferences* prefs, SponsoredBreakPanel* panel, std::unique_ptr<SponsoredBreakCards> cards,
                         std::string name = "SponsoredBreakProvider");
  ~SponsoredBreakProvider() override;

  // Set by the command line: wins over the preference for this run.
  std::optional<AdAvailability> availabilityOverride;
  AdAvailability Availability() const;

  void SetRequestConfiguration(const std::vector<std::string>& testDeviceIds) override;
  void Initialize(std::function<void()> onComplete) override;
  std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) override;

  // The extras of the last ad request ("npa"), for the dump and tests.
  const AdRequest& LastRequest() const;

  void Update(float dt) override;

  struct State;

 private:
  std::unique_ptr<SponsoredBreakCards> cards_;
  std::shared_ptr<State> state_;
};

}  // namespace tw
