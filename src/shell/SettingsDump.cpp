/*
 * Turns the settings' state into JSON without changing it. Switch flags and pulses come from the
 * live controller, while the tile, background and face set come from the preferences, so the two
 * sides can be compared.
 */
#include "shell/SettingsDump.h"

#include "platform/Preferences.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "shell/Background.h"
#include "shell/SettingsController.h"

namespace tw {

nlohmann::json DumpSettings(const SettingsController& s, const Preferences* prefs) {
  auto stored = [prefs](const char* key) { return prefs ? prefs->GetString(key) : std::string(); };
  // Turns a pulse index into its name; -1, meaning none is playing, gives an empty string, as does
  // an index past the list.
  auto pulse = [](int index, auto names) { return index >= 0 && index < static_cast<int>(names.size()) ? names[index] : ""; };
  std::vector<std::string> bgNames, spriteNames;
  // A null button still adds an empty name, which keeps the list in step with the index from
  // PulsingBackground.
  for (const Image* b : s.bgs) bgNames.push_back(b ? b->Name() : "");
  for (const char* n : SettingsController::kSpriteSets) spriteNames.push_back(n);
  nlohmann::json out{{"open", s.isSettings},
                     {"panelShown", s.panel && s.panel->IsShown()},
                     {"music", s.letMusic},
                     {"sound", s.letSound},
                     {"autoZoom", s.letAutoZoom},
                     {"highlight", s.lethighLightFreeTiles},
                     {"winnableMark", s.letWinnableMark},
                     {"smartHint", s.letSmartHint},
                     {"tile", stored("tile")},
                     {"BG", stored("BG")},
                     {"Sprite", stored("Sprite")},
                     {"tilePulse", s.PulsingTileStyle() == 0 ? "yellow" : s.PulsingTileStyle() == 1 ? "white" : ""},
                     {"bgPulse", pulse(s.PulsingBackground(), bgNames)},
                     {"spritePulse", pulse(s.PulsingSprite(), spriteNames)}};
  // Without a background the key is left out altogether.
  if (const Background* b = s.background)
    out["background"] = {{"animation", b->animationType}, {"scale", b->PictureScale()}, {"offset", b->PictureOffset()}};
  return out;
}

}  // namespace tw
