#pragma once

namespace delvora {

// Per-frame work driven by the GameManager's central pass instead of a component's own Update,
// so the order of all per-frame work is the registration order.
class IFrameUpdate {
public:
    virtual ~IFrameUpdate() = default;
    virtual void OnFrameUpdate() = 0;
};

}  // namespace delvora
