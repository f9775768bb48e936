#pragma once

#include "engine/Component.h"

namespace engine::widgets {
class Canvas;
class Image;
class PanelGroup;
}  // namespace engine::widgets

namespace delvora {

// The top bar's second row on a narrow canvas: its plate shows only there, and while a menu is
// open the row fades out, since the menus take the room below the purse. A canvas that changes
// shape (a window resized) has the camera's top limit follow the bar's new height.
class TopBarSecondRow : public engine::Component {
public:
    // Set by the scene.
    const engine::widgets::Canvas* canvas = nullptr;
    engine::widgets::PanelGroup* group = nullptr;
    engine::widgets::Image* plate = nullptr;
    float compactBelowWidth = 0;  // the canvas width, reference pixels, below which it is a row

    void LateUpdate() override;

private:
    int lastWidth_ = -1;
    int lastHeight_ = -1;
    float lastScale_ = -1;
    bool ownRow_ = false;
};

}  // namespace delvora
