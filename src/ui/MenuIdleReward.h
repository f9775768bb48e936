#pragma once

#include "core/LargeNumber.h"
#include "ui/Menu.h"

namespace engine::widgets {
class Text;
}

namespace delvora {

// Shows and pays the idle earnings doubled by a watched ad.
class MenuIdleReward : public Menu {
public:
    // Set by the scene.
    engine::widgets::Text* txtMoney = nullptr;

    // Holds twice the amount, ready to be shown.
    void SetReward(const LargeNumber& lnRew);
    void Collect();
    // Escape must not throw a watched ad's reward away.
    void Back() override { Collect(); }

    const LargeNumber& GetReward() const { return lnReward; }

private:
    LargeNumber lnReward;
};

}  // namespace delvora
