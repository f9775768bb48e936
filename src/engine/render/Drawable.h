#pragma once

#include "engine/Component.h"

namespace engine {

class WorldPainter;

// A component drawn in world space by the Renderer, when enabled and on an active object.
// Drawing order: sortingOrder ascending; equal orders draw in object creation order (the
// persistent scene's objects first), so the object created later is on top.
class Drawable : public Component {
public:
    static constexpr OwnRole<Drawable> kRole{ComponentRole::Drawable};
    Drawable() { AddRole(kRole.role); }

    // Set by the scene.
    int sortingOrder = 0;

    // Reads the component's state and draws it; never changes what the game sees.
    virtual void Draw(WorldPainter& painter) = 0;
};

}  // namespace engine
