#pragma once
// The player's switches that play and sound read. The settings page owns and edits them; everything else
// receives them through Services (null there: every switch at its default).
namespace tw {

struct PlayerSettings {
  bool letMusic = true;
  bool letSound = true;
  bool letAutoZoom = true;
  bool lethighLightFreeTiles = true;
  bool isSettings = false;  // the settings panel is open: no taps on the board
};

}  // namespace tw
