#pragma once

#include <SDL_rect.h>

struct SDL_Surface;

namespace engine {

// The largest rectangle of a 32-bit ARGB picture whose pixels are all fully opaque (alpha 255):
// whatever a 1:1 copy of the picture lands on is wholly replaced there. Empty (w = h = 0) when
// no pixel is opaque or the surface is not ARGB8888.
SDL_Rect LargestOpaqueRect(const SDL_Surface& surface);

}  // namespace engine
