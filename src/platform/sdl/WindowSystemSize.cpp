/*
 * Asks the X server for the window's size through libX11 functions looked up at run time. Width
 * and height are written only on success, so the caller's values survive a false.
 */
#include "platform/sdl/WindowSystemSize.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace tw {

bool WindowSystemSize(SDL_Window* window, int& width, int& height) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  // SDL_GetWindowWMInfo reads this version first and fails if it is not filled in.
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  // Loaded as SDL loads it, so the game links no X library of its own.
  using GetAttributes = Status (*)(Display*, Window, XWindowAttributes*);
  using Sync = int (*)(Display*, Bool);
  static void* library = SDL_LoadObject("libX11.so.6");
  static const auto get = library ? reinterpret_cast<GetAttributes>(SDL_LoadFunction(library, "XGetWindowAttributes")) : nullptr;
  static const auto sync = library ? reinterpret_cast<Sync>(SDL_LoadFunction(library, "XSync")) : nullptr;
  if (!get || !sync) return false;
  // Waits until the server has handled the requests already queued, so a resize just sent counts
  // in the size read next.
  sync(info.info.x11.display, False);
  XWindowAttributes a{};
  if (!get(info.info.x11.display, info.info.x11.window, &a)) return false;
  width = a.width;
  height = a.height;
  return true;
#else
  (void)window;
  (void)width;
  (void)height;
  return false;
#endif
}

}  // namespace tw
