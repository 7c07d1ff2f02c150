#pragma once
// The player's switches that play and sound read. The settings page owns and edits them; everything else
// receives them through Services (null there: every switch at its default).
namespace tw {

struct PlayerSettings {
  bool letMusic = true;
  bool letSound = true;
  bool letAutoZoom = true;
  bool lethighLightFreeTiles = true;
  // The two aids from the solver, off unless the player switches them on: the still-winnable mark beside the
  // clock (with the way back to a winnable board) and the hint that follows a clearing plan.
  bool letWinnableMark = false;
  bool letSmartHint = false;
  bool isSettings = false;  // the settings panel is open: no taps on the board
};

}  // namespace tw
