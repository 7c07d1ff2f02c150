#pragma once
// Two images of one size merged into one: `over` drawn over `under` with straight (not premultiplied) alpha,
// both tinted, so that one untinted blended copy of the result shows what copying `under` and then `over`
// to the same place in that tint shows.
#include <SDL.h>

namespace tw {

// Both are 32-bit surfaces of the same size (formats as the renderer's images have them); tint's alpha is
// ignored (the merge holds in full alpha only). The result is a new surface (nullptr when they do
// not fit or memory runs out) in the format of `under`; the caller frees it.
SDL_Surface* CompositeOver(SDL_Surface* under, SDL_Surface* over, SDL_Color tint);

}  // namespace tw
