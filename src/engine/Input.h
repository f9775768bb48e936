#pragma once

#include <array>
#include <cstdint>

#include "engine/Math.h"

namespace engine {

enum class Key {
    Escape,
    Home,
    End,
    PageUp,
    PageDown,
    Up,
    Down,
    Space,
    Return,
    M,
    S,
    N,
    F1,
    F3,
    Count
};

// Pointer and key state of one frame. The platform (or a test harness) feeds it between frames;
// edges ("down this frame") come from the previous and the current state.
class InputState {
public:
    // Called by the platform as events arrive.
    void SetPointerPosition(Vec2 screenPixels) { position_ = screenPixels; }
    void SetPointerHeld(bool held) {
        if (held && !held_) {
            pressedSinceFrame_ = true;
        }
        if (!held && held_) {
            releasedSinceFrame_ = true;
        }
        held_ = held;
    }
    void AddScroll(float steps) { scrollSinceFrame_ += steps; }
    void PressKey(Key key) { keysSinceFrame_[static_cast<std::size_t>(key)] = true; }

    // Called by the Application at the start of each frame, after polling.
    void BeginFrame() {
        down_ = pressedSinceFrame_;
        up_ = releasedSinceFrame_;
        scroll_ = scrollSinceFrame_;
        keysDown_ = keysSinceFrame_;
        pressedSinceFrame_ = false;
        releasedSinceFrame_ = false;
        scrollSinceFrame_ = 0;
        keysSinceFrame_ = {};
    }

    // Forgets this frame's press and release, so that a tap something else took (an overlay)
    // reaches nothing underneath.
    void ConsumeEdges() {
        down_ = false;
        up_ = false;
    }

    bool down() const { return down_; }
    bool up() const { return up_; }
    bool held() const { return held_; }
    Vec2 position() const { return position_; }
    float scroll() const { return scroll_; }
    bool keyDown(Key key) const { return keysDown_[static_cast<std::size_t>(key)]; }

private:
    Vec2 position_{};
    bool held_ = false;
    bool pressedSinceFrame_ = false;
    bool releasedSinceFrame_ = false;
    float scrollSinceFrame_ = 0;
    std::array<bool, static_cast<std::size_t>(Key::Count)> keysSinceFrame_{};
    bool down_ = false;
    bool up_ = false;
    float scroll_ = 0;
    std::array<bool, static_cast<std::size_t>(Key::Count)> keysDown_{};
};

// Queries of the running Application's input, in screen pixels with y down from the top edge.
// Mouse and touch both feed the primary pointer (button 0).
class Input {
public:
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool GetMouseButton(int button);
    static Vec3 mousePosition();
    // Wheel steps this frame, positive away from the player (scroll up).
    static float mouseScrollDelta();
    static bool GetKeyDown(Key key);
};

}  // namespace engine
