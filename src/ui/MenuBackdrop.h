#pragma once

#include "engine/Component.h"

namespace engine::widgets {
class PanelGroup;
}

namespace delvora {

// Dims the mine behind the menus while any menu is open, fading with the menus' own pace, and
// keeps taps off the screen controls below it meanwhile.
class MenuBackdrop : public engine::Component {
public:
    static constexpr float kFadePerSecond = 5;

    // Set by the scene.
    engine::widgets::PanelGroup* panel = nullptr;  // its alpha is the dimming
    float shownAlpha = 1;

    void LateUpdate() override;
};

}  // namespace delvora
