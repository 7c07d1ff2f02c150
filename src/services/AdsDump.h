#pragma once
// The automation's `ads` section: the ad manager's state, the pending request, the last request's "npa",
// the availability, and the sponsored break on screen with its countdown.
#include <nlohmann/json_fwd.hpp>

namespace tw {

class AdMobManager;
class SponsoredBreakPanel;
class SponsoredBreakProvider;

// Each pointer may be null (its part is left out or reads as absent).
nlohmann::json DumpAds(const AdMobManager* manager, const SponsoredBreakProvider* provider,
                       const SponsoredBreakPanel* panel);

}  // namespace tw
