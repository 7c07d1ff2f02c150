#include "board/SettingsFlags.h"

namespace tw {

bool SettingsPanelOpen() { return false; }
bool HighlightFreeTilesOn() { return true; }

}  // namespace tw
