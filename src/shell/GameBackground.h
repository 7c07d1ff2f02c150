#pragma once
// The picture behind the board: the player's chosen background ("BG"), or the default one, filling the window.
#include <string>

namespace tw {

struct GameContext;
class Preferences;

// The background name to show: the stored "BG" when it names one of our backgrounds, else "Background_20".
std::string ChosenBackgroundName(const Preferences* prefs);

// Adds a canvas under the board (drawn first, never taking taps) with the chosen background.
void AddGameBackground(GameContext& context);

}  // namespace tw
