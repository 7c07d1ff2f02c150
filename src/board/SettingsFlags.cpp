/*
 * Reads the flags at each call; without a settings controller, the panel counts as closed and
 * highlighting as on.
 */
#include "board/SettingsFlags.h"

#include "shell/SettingsController.h"

namespace tw {

bool SettingsPanelOpen() {
  const SettingsController* s = SettingsController::Instance();
  return s && s->isSettings;
}

bool HighlightFreeTilesOn() {
  const SettingsController* s = SettingsController::Instance();
  return !s || s->lethighLightFreeTiles;
}

}  // namespace tw
