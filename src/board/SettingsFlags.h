#pragma once
// The settings switches the board reads, with the defaults that hold while no settings panel exists.
namespace tw {

bool SettingsPanelOpen();      // the settings panel is open (taps on the board are ignored)
bool HighlightFreeTilesOn();   // blocked tiles stay grey after a refresh

}  // namespace tw
