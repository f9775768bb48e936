#pragma once

#include "engine/Component.h"

namespace engine::widgets {

// Stacks the active children of its object from the top, in child order (rows cloned at run time
// are placed by this too). Each child keeps its own height (RectTransform::sizeDelta.y) and, with
// controlChildWidth, spans the width less the padding; otherwise its horizontal anchors apply.
class VerticalLayout : public Component {
public:
    static constexpr OwnRole<VerticalLayout> kRole{ComponentRole::VerticalLayout};
    VerticalLayout() { AddRole(kRole.role); }

    // Set by the scene.
    float spacing = 0;
    float paddingTop = 0;
    float paddingBottom = 0;
    float paddingLeft = 0;
    float paddingRight = 0;
    bool controlChildWidth = true;
};

// The same along x: children side by side from the left, each keeping its own width.
class HorizontalLayout : public Component {
public:
    static constexpr OwnRole<HorizontalLayout> kRole{ComponentRole::HorizontalLayout};
    HorizontalLayout() { AddRole(kRole.role); }

    // Set by the scene.
    float spacing = 0;
    float paddingTop = 0;
    float paddingBottom = 0;
    float paddingLeft = 0;
    float paddingRight = 0;
    bool controlChildHeight = true;
};

}  // namespace engine::widgets
