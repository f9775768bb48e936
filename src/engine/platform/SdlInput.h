#pragma once

#include <SDL.h>

#include "engine/Input.h"

namespace engine {

// Turns SDL's pointer, finger, wheel and key events into the input state; the window and the
// browser platforms share it, so a key or a touch means the same on both.
class SdlInput {
public:
    // True when the event was input (and is now in `input`). Window coordinates become the
    // drawable's pixels, which differ from them on high-density screens.
    static bool Feed(const SDL_Event& event, SDL_Window* window, InputState& input);
    // The game's key for an SDL key; Key::Count for a key the game does not answer.
    static Key MapKey(SDL_Keycode code);
};

}  // namespace engine
