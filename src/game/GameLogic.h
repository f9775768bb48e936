#pragma once

#include <vector>

#include "core/LargeNumber.h"
#include "engine/Component.h"
#include "game/IFrameUpdate.h"
#include "game/IMoneyUpdate.h"

namespace engine {
class GameObject;
namespace widgets {
class Text;
}
}  // namespace engine

namespace delvora {

class Workplace;

// The top bar: the purse, the idle income per second, the boost multiplier and the boost's
// remaining time. Also the one place that computes the idle income, which exists only for a
// fully automated mine (managers at the elevator, the warehouse and at least one shaft).
class GameLogic : public engine::Component, public IFrameUpdate, public IMoneyUpdate {
public:
    // Set by the scene.
    engine::widgets::Text* txtMoney = nullptr;
    engine::widgets::Text* txtIdleMoney = nullptr;  // "1.5 K/s"
    // Every place that shows the boost multiplier; each is shown only while a boost runs.
    std::vector<engine::widgets::Text*> txtBoostMultiplier;
    engine::widgets::Text* txtBoostTime = nullptr;   // the boost's time left, or "Boost"
    engine::GameObject* holderIdleIncome = nullptr;  // hidden while the idle income is zero

    // Scene start: workplace updates, then the money and frame listeners, then a first figure.
    // Stays registered for the life of the scene, like the manager it registers with.
    void Start() override;

    void OnMoneyUpdate(const LargeNumber& newMoney) override;
    // The boost labels.
    void OnFrameUpdate() override;
    // Any workplace's upgrade, hire or start; which one does not matter.
    void OnWorkplaceUpdate(Workplace* w);

    // Recomputed by the call; the number itself: callers copy it before changing it.
    const LargeNumber& GetIdleMoney();
    void CalcIdleMoney();

private:
    LargeNumber lnIdleMoney;  // per second, as last computed
};

}  // namespace delvora
