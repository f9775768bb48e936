#pragma once

#include "engine/Component.h"
#include "game/IMoneyUpdate.h"

namespace engine::widgets {
class Text;
}

namespace delvora {

// Shows the purse in the top bar. A stand-in until the income overview draws the top bar.
class MoneyLabel : public engine::Component, public IMoneyUpdate {
public:
    // Set by the scene.
    engine::widgets::Text* txtMoney = nullptr;

    void Start() override;
    void OnDestroy() override;
    void OnMoneyUpdate(const LargeNumber& lnNewMoney) override;
};

}  // namespace delvora
