#pragma once

#include "ui/Menu.h"

namespace delvora {

// Grants the boost an ad paid for. The only place the boost is granted: a reward menu never
// collected grants nothing.
class MenuBoostReward : public Menu {
public:
    void Collect();
    // Escape must not throw a watched ad's reward away.
    void Back() override { Collect(); }
};

}  // namespace delvora
