#pragma once

namespace engine {

class Application;

// A platform service that the Application pumps at fixed points of the frame. Owned by the
// Application; the hooks run in registration order.
class Subsystem {
public:
    virtual ~Subsystem() = default;

    // Step 1, after platform events were polled (input state is current).
    virtual void OnEventsPolled(Application&) {}
    // Step 3, before any component's Update (the widget event system dispatches clicks here).
    virtual void OnBeforeUpdate(Application&) {}
    // Step 4, before waiting tasks resume (HTTP answers and ad events arrive here).
    virtual void OnBeforeTasks(Application&) {}
    // Step 6.
    virtual void OnDraw(Application&) {}
    // Step 8, after deferred destroys and the scene switch.
    virtual void OnFrameEnd(Application&) {}
    // True while the subsystem holds the game's frames (a full-screen ad): game time stands
    // still and no component or task runs; only this frame's polling and drawing happen.
    virtual bool IsHoldingFrames() const { return false; }
};

}  // namespace engine
