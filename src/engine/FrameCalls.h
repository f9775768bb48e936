#pragma once

#include <type_traits>

namespace engine {

class Component;

// Which of the per-frame calls (Start, Update, LateUpdate) a component type overrides. Found at
// compile time in AddComponent, so that the frame passes visit only the components that do
// something in them. An override out of reach here (private, overloaded) counts as one.
struct FrameCalls {
    bool start = true;
    bool update = true;
    bool lateUpdate = true;

    bool any() const { return start || update || lateUpdate; }

    template <typename T>
    static constexpr FrameCalls Of() {
        using Base = void (Component::*)();
        FrameCalls calls;
        if constexpr (requires { &T::Start; }) {
            calls.start = !std::is_same_v<decltype(&T::Start), Base>;
        }
        if constexpr (requires { &T::Update; }) {
            calls.update = !std::is_same_v<decltype(&T::Update), Base>;
        }
        if constexpr (requires { &T::LateUpdate; }) {
            calls.lateUpdate = !std::is_same_v<decltype(&T::LateUpdate), Base>;
        }
        return calls;
    }
};

}  // namespace engine
