#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Task.h"

namespace engine {
class GameObject;
}

namespace delvora {

// The dialog that confirms a withdrawal of EU consent. Confirming records it, reports it and
// takes the player back to the consent scene.
class MenuPolicyWithdraw : public engine::Component {
public:
    static constexpr const char* PolicyScene = "Policy";

    // Set by the scene.
    engine::GameObject* canvas = nullptr;  // the dialog's root
    std::vector<engine::GameObject*> toggleObjectsOnShow;

    void Awake() override;

    void Show();
    void Yes();
    void No();

    bool IsWithdrawing() const { return coWithdraw.IsRunning(); }

private:
    engine::Task CoWithdraw();

    engine::TaskHandle coWithdraw;
};

}  // namespace delvora
