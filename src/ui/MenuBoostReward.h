#pragma once

#include "ui/Menu.h"

namespace engine::widgets {
class Text;
}

namespace delvora {

// Grants the boost an ad paid for. The only place the boost is granted: a reward menu never
// collected grants nothing.
class MenuBoostReward : public Menu {
public:
    // Set by the scene.
    engine::widgets::Text* txtHours = nullptr;  // optional: the hours one ad adds

    // The boost menu stays open underneath; its controls are switched off meanwhile, so a tap
    // on its close button cannot close this menu with the reward uncollected.
    void Show() override;
    void Collect();
    // Escape must not throw a watched ad's reward away.
    void Back() override { Collect(); }
};

}  // namespace delvora
