/*
 * Reads the sponsored break's settings and always yields a usable value: an override wins, and a
 * null store or an unknown name falls back to a default.
 */
#include "services/AdSettings.h"

#include <algorithm>

#include "platform/Preferences.h"

namespace tw {

std::optional<AdAvailability> AdSettings::Parse(std::string_view name) {
  // The match is exact and case-sensitive, so "None" or an empty text gives nullopt, which
  // Availability turns into Available.
  if (name == "available") return AdAvailability::Available;
  if (name == "none") return AdAvailability::None;
  if (name == "fail-show") return AdAvailability::FailToShow;
  return std::nullopt;
}

const char* AdSettings::Name(AdAvailability availability) {
  switch (availability) {
    case AdAvailability::Available: return "available";
    case AdAvailability::None: return "none";
    case AdAvailability::FailToShow: return "fail-show";
  }
  return "available";
}

AdAvailability AdSettings::Availability(const Preferences* prefs, const std::optional<AdAvailability>& override) {
  if (override) return *override;
  if (!prefs) return AdAvailability::Available;
  return Parse(prefs->GetString(kAvailabilityKey, "available")).value_or(AdAvailability::Available);
}

int AdSettings::BreakSeconds(const Preferences* prefs) {
  const int seconds = prefs ? prefs->GetInt(kBreakSecondsKey, kDefaultBreakSeconds) : kDefaultBreakSeconds;
  // Out-of-range values are pulled to the nearest end: -5 becomes 0 and 90 becomes 60.
  return std::clamp(seconds, 0, kMaxBreakSeconds);
}

}  // namespace tw
