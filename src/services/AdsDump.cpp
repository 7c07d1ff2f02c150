/*
 * Takes a JSON snapshot of the ad state through const pointers, so dumping changes nothing.
 * Manager, provider and panel are handled separately, and a null one does not stop the others from
 * being written.
 */
#include "services/AdsDump.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "services/AdMobManager.h"
#include "services/SponsoredBreakPanel.h"
#include "services/SponsoredBreakProvider.h"

namespace tw {
namespace {

// Widened to double before rounding, so 2.34f is written as 2.3 and not with the long tail of a
// float.
double Tenths(float v) { return std::round(static_cast<double>(v) * 10) / 10; }

}  // namespace

nlohmann::json DumpAds(const AdMobManager* manager, const SponsoredBreakProvider* provider,
                       const SponsoredBreakPanel* panel) {
  nlohmann::json out;
  if (manager) {
    out["state"] = AdMobManager::StateName(manager->GetState());
    out["initialized"] = manager->isInitialized;
    out["consent"] = manager->consent;
    out["pendingRequest"] = static_cast<bool>(manager->RewardHandle);
    out["loads"] = manager->LoadsStarted();
    out["failedLoads"] = manager->FailedLoadsInARow();
    out["retryIn"] = Tenths(manager->RetryIn());
  } else {
    out["state"] = "absent";
  }
  if (provider) {
    out["availability"] = AdSettings::Name(provider->Availability());
    const auto& extras = provider->LastRequest().extras;
    const auto npa = extras.find("npa");
    // JSON null stands for a last request that carried no "npa" entry, which keeps the key in the
    // output.
    out["npa"] = npa == extras.end() ? nlohmann::json() : nlohmann::json(npa->second);
  }
  // Starts as null so that "break" is written even when no panel is shown.
  nlohmann::json shown = nullptr;
  if (panel && panel->IsShown())
    shown = {{"card", panel->Card().kind},
             {"title", panel->Card().title},
             {"secondsLeft", Tenths(panel->SecondsLeft())},
             {"canClaim", panel->CountdownOver()}};
  out["break"] = shown;
  return out;
}

}  // namespace tw
