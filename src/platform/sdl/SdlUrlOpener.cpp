/*
 * Hands an address to SDL only after IsWebAddress accepts it; a refusal or an SDL failure is
 * logged and returned as false.
 */
#include "platform/sdl/SdlUrlOpener.h"

#include <SDL.h>

#include "platform/Log.h"

namespace tw {

bool SdlUrlOpener::Open(const std::string& url) {
  if (!IsWebAddress(url)) {
    LogWarning("Url", "refused to open an address that is not a plain web address");
    return false;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    LogError("Url", std::string("could not open the address: ") + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace tw
