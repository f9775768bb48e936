/*
 * Translates SDL events into pointer, scroll and key changes on the InputState. Feed picks the
 * case by event type, converts mouse positions through ToPixels and finger positions through
 * DrawablePixels, and looks keys up with MapKey. No state is kept between calls.
 */
#include "engine/platform/SdlInput.h"

#include <algorithm>

namespace engine {

namespace {

Vec2 DrawablePixels(SDL_Window* window) {
    int w = 0;
    int h = 0;
    SDL_GetWindowSizeInPixels(window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// Scales by the ratio of drawable to window size: with a 540-wide window on a 1080-pixel drawable,
// x 100 becomes 200. The lower bound of 1 avoids dividing by zero.
Vec2 ToPixels(SDL_Window* window, int windowX, int windowY) {
    int windowW = 1;
    int windowH = 1;
    SDL_GetWindowSize(window, &windowW, &windowH);
    const Vec2 pixels = DrawablePixels(window);
    return {static_cast<float>(windowX) * pixels.x / static_cast<float>(std::max(1, windowW)),
            static_cast<float>(windowY) * pixels.y / static_cast<float>(std::max(1, windowH))};
}

}  // namespace

Key SdlInput::MapKey(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE:
        // Android's back button arrives as this key and acts like Escape.
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_HOME:
            return Key::Home;
        case SDLK_END:
            return Key::End;
        case SDLK_PAGEUP:
            return Key::PageUp;
        case SDLK_PAGEDOWN:
            return Key::PageDown;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
            return Key::Return;
        case SDLK_m:
            return Key::M;
        case SDLK_s:
            return Key::S;
        case SDLK_n:
            return Key::N;
        case SDLK_F1:
            return Key::F1;
        case SDLK_F3:
            return Key::F3;
        default:
            return Key::Count;
    }
}

bool SdlInput::Feed(const SDL_Event& event, SDL_Window* window, InputState& input) {
    switch (event.type) {
        // SDL also makes mouse events of touches (`which` is SDL_TOUCH_MOUSEID); the finger
        // events already drive the pointer, so those copies are left out.
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                input.SetPointerPosition(ToPixels(window, event.motion.x, event.motion.y));
            }
            // Skipped copies still count as input, so the caller does not look at them further.
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
                // The position goes first so that the press or release is recorded where it
                // happened.
                input.SetPointerPosition(ToPixels(window, event.button.x, event.button.y));
                input.SetPointerHeld(event.type == SDL_MOUSEBUTTONDOWN);
            }
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // One finger drives the primary pointer.
            const Vec2 pixels = DrawablePixels(window);
            // Finger coordinates are fractions of the window, so 0.5 on a 1080-pixel width lands
            // at 540.
            input.SetPointerPosition({event.tfinger.x * pixels.x, event.tfinger.y * pixels.y});
            if (event.type != SDL_FINGERMOTION) {
                input.SetPointerHeld(event.type == SDL_FINGERDOWN);
            }
            return true;
        }
        case SDL_MOUSEWHEEL:
            // The precise value keeps the fractional steps of smooth-scrolling devices.
            input.AddScroll(event.wheel.preciseY);
            return true;
        case SDL_KEYDOWN:
            // Holding a key down makes SDL repeat the event; only the first one counts as a press.
            if (event.key.repeat == 0) {
                if (const Key key = MapKey(event.key.keysym.sym); key != Key::Count) {
                    input.PressKey(key);
                }
            }
            return true;
        default:
            return false;
    }
}

}  // namespace engine
