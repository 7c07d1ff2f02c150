#pragma once
// How the window meets the system's libraries: keeps those that SDL loads from writing to the console on
// their own (SDL's error text, which our log lines carry, already names what failed), and picks or checks
// SDL's video driver.

namespace tw {

// Drops the sound library's (ALSA's) own error lines, which it prints on stderr while SDL probes for a
// device. Call before audio starts.
void QuietSoundLibrary();

// Picks the X11 video driver when there is an X display and no Wayland one, so SDL does not probe
// Wayland (whose client library complains on stderr when it finds no session). False when there is no
// display at all (neither DISPLAY nor WAYLAND_DISPLAY), where SDL would fall back to drawing nowhere. A
// driver the player set in SDL_VIDEODRIVER wins, and is always tried.
bool ChooseVideoDriver();

// False for SDL's drivers that draw nowhere a player can see ("offscreen", "dummy"), unless the player
// asked for that driver in SDL_VIDEODRIVER.
bool ShowsOnScreen(const char* videoDriver);

}  // namespace tw
