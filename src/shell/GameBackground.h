#pragma once
// The picture behind the board: the player's chosen background ("BG"), or the default one, filling the window,
// with its animation and particle effects.
#include <string>

namespace tw {

class Background;
struct GameContext;
class Preferences;

// The background name to show: the stored "BG" when it names one of our backgrounds, else "Background_20".
std::string ChosenBackgroundName(const Preferences* prefs);
// Whether a name is one of our eleven backgrounds.
bool IsKnownBackground(const std::string& name);

// Adds a canvas under the board (drawn first, never taking taps) with the chosen background and its animator
// (started), and returns the animator.
Background& AddGameBackground(GameContext& context);

}  // namespace tw
