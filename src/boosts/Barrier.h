#pragma once

#include <cstdint>

#include "core/LargeNumber.h"
#include "engine/Component.h"

namespace delvora {

// A barrier under a shaft that locks the mine below it. Being active is being locked. This is
// the part the shaft manager lays out and its gate reads; buying, the timer and opening build
// on it.
class Barrier : public engine::Component {
public:
    Barrier();

    // Set by the scene (on the model; the shaft manager numbers its copies).
    int shaftNum = 0;  // the shaft the barrier sits under, counted from 0

    void Init(int sNum, std::int64_t bTimeSeconds);
    void SetLockTime(std::int64_t timeInSeconds);
    // Locked (true) shows the barrier; open (false) hides it with all its controls.
    void SetLockState(bool b);
    bool IsLocked() const;

    std::int64_t GetLockTime() const { return LockTime; }
    const LargeNumber& GetCost() const { return lnCost; }

protected:
    std::int64_t LockTime = 0;  // ticks; set from whole seconds
    LargeNumber lnCost{100, 0};
};

}  // namespace delvora
