#pragma once
// The size a window really has on the screen, asked of the window system itself. SDL reports the size it
// asked for: without a window manager, X11 never makes a window fullscreen, yet SDL says it is.
struct SDL_Window;

namespace tw {

// The window's size in screen points as the X server has it; false where that cannot be asked (another
// video driver, no X library), and then SDL's own size is all there is.
bool WindowSystemSize(SDL_Window* window, int& width, int& height);

}  // namespace tw
