#pragma once

#include <cstdint>

namespace engine {

// Engine kinds of component that the engine looks for every frame (drawing, widget layout and
// hit tests). A class of such a kind tags every instance in its constructor, so that finding it is
// a bit test instead of a dynamic_cast, whose type-name comparisons used to dominate headless
// frames. A class derived from a tagged one carries the tags of its bases.
enum class ComponentRole : std::uint32_t {
    None = 0,
    Drawable = 1u << 0,
    SpriteRenderer = 1u << 1,
    Camera = 1u << 2,
    BoxCollider2D = 1u << 3,
    Widget = 1u << 4,
    Selectable = 1u << 5,
    Button = 1u << 6,
    Dropdown = 1u << 7,
    Canvas = 1u << 8,
    PanelGroup = 1u << 9,
    RectTransform = 1u << 10,
    VerticalLayout = 1u << 11,
    HorizontalLayout = 1u << 12,
};

// The role of the class T itself. Declared as `static constexpr OwnRole<T> kRole{...}` in T, so
// that a class derived from T without a role of its own is not mistaken for T.
template <typename T>
struct OwnRole {
    ComponentRole role;
};

}  // namespace engine
