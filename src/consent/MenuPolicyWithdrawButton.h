#pragma once

#include "engine/Component.h"

namespace delvora {

// Shows the withdrawal button only to players who can withdraw: EU consent given at an age
// above 15.
class MenuPolicyWithdrawButton : public engine::Component {
public:
    void Awake() override;

    static bool IsOffered();
};

}  // namespace delvora
