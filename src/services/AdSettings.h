#pragma once
// The settings of the sponsored break, the game's own rewarded advertisement: whether one can be had (a
// preference, which the command line's --ads overrides for a run) and how long its countdown lasts.
#include <optional>
#include <string>
#include <string_view>

namespace tw {

class Preferences;

enum class AdAvailability {
  Available,   // breaks load and show
  None,        // every load fails: no break is ever ready
  FailToShow,  // breaks load, and every showing fails
};

struct AdSettings {
  static constexpr const char* kAvailabilityKey = "AdAvailability";  // string: one of the names below
  static constexpr const char* kBreakSecondsKey = "AdBreakSeconds";  // int: the countdown, 0 to 60
  static constexpr int kDefaultBreakSeconds = 5;
  static constexpr int kMaxBreakSeconds = 60;
  static constexpr float kLoadSeconds = 0.5f;  // a break takes this long to be ready

  // "available", "none", "fail-show"; nothing for any other text.
  static std::optional<AdAvailability> Parse(std::string_view name);
  static const char* Name(AdAvailability availability);

  // The override when there is one, else the preference; anything unknown counts as available.
  static AdAvailability Availability(const Preferences* prefs, const std::optional<AdAvailability>& override);
  // The preference, kept within 0 to 60 seconds.
  static int BreakSeconds(const Preferences* prefs);
};

}  // namespace tw
