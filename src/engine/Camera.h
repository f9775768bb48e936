#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// A ray from the camera into the scene. An orthographic camera looks straight ahead, so the 2D
// part of the direction is (0, 0): a 2D ray cast with it is a point query at the origin.
struct Ray {
    Vec3 origin;
    Vec3 direction{0, 0, 1};
};

// Orthographic view, y up. The object's world position is the centre of the view (a camera
// hangs under a rig object so that a shake can move the rig). The view height stays
// 2 x orthographicSize whatever the window's shape; a wider window shows more width.
// Screen points are pixels of the drawable area, y down from the top edge; their z is the
// distance in front of the camera (world z = camera z + screen z).
class Camera : public Component {
public:
    static constexpr OwnRole<Camera> kRole{ComponentRole::Camera};
    Camera() { AddRole(kRole.role); }

    // Set by the scene.
    float orthographicSize = 6.4f;  // half the view height in world units
    Color backgroundColor = Color::Hex(0x1b1410);

    // The first enabled camera on an active object (active scene first, then the persistent one).
    static Camera* main();

    Vec3 ScreenToWorldPoint(Vec3 screenPixels) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Ray ScreenPointToRay(Vec3 screenPixels) const;

    // The drawable area, in pixels (the window, or the offscreen picture).
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    // Screen pixels per world unit.
    float PixelsPerUnit() const;
    // Half the view width in world units for the current screen shape.
    float HalfViewWidth() const { return orthographicSize * aspect(); }
};

}  // namespace engine
