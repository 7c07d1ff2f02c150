#include "platform/sdl/SystemLibraries.h"

#include <SDL.h>
#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include <cstdlib>
#include <string>

namespace tw {

#ifdef __EMSCRIPTEN__
// In the browser there is no system library to load (loading one aborts the page) and the window is the
// page's canvas.
void QuietSoundLibrary() {}
bool ChooseVideoDriver() { return true; }
#else
namespace {

// libasound's error handler: file, line, function, error number, then a printf format.
void DropSoundMessage(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void QuietSoundLibrary() {
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  // The same library SDL opens; where there is none, SDL cannot use ALSA either.
  void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!library) return;
  if (auto set = reinterpret_cast<SetHandler>(dlsym(library, "snd_lib_error_set_handler"))) set(&DropSoundMessage);
  // Left open on purpose: the handler must stay in place while SDL uses the library.
}

bool ChooseVideoDriver() {
  if (std::getenv("SDL_VIDEODRIVER")) return true;
  const auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
  };
  if (!set("WAYLAND_DISPLAY") && set("DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  return set("WAYLAND_DISPLAY") || set("DISPLAY");
}
#endif

bool ShowsOnScreen(const char* videoDriver) {
  if (std::getenv("SDL_VIDEODRIVER")) return true;
  const std::string driver = videoDriver ? videoDriver : "";
  return driver != "offscreen" && driver != "dummy";
}

}  // namespace tw
