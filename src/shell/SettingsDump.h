#pragma once
// The automation's "settings" section: the switches, the choices, which pulses play, the background's
// animation and whether the panel is open.
#include <nlohmann/json.hpp>

namespace tw {

class Preferences;
class SettingsController;

nlohmann::json DumpSettings(const SettingsController& settings, const Preferences* prefs);

}  // namespace tw
