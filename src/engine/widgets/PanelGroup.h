#pragma once

#include "engine/Component.h"

namespace engine::widgets {

// Applies to every widget on its object and below it: alpha multiplies their alpha; a group that
// is not interactable makes every control under it ignore presses; a group that does not block
// touches lets them through to whatever lies below (widgets or the world).
class PanelGroup : public Component {
public:
    static constexpr OwnRole<PanelGroup> kRole{ComponentRole::PanelGroup};
    PanelGroup() { AddRole(kRole.role); }

    // Set by the scene.
    float alpha = 1;
    bool interactable = true;
    bool blocksTouches = true;
};

}  // namespace engine::widgets
