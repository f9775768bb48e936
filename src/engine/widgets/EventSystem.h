#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/Subsystem.h"

namespace engine::widgets {

class Selectable;
class Dropdown;
struct UiNode;

// Dispatches the primary pointer to widgets at the start of frame step 3, before any Update:
// a press goes to the topmost interactable control under the pointer, a release over the same
// control is its click, a held press drags it (sliders). Touches that land on a blocking widget
// (any raycast target under groups that block) never reach controls below it.
class EventSystem : public Subsystem {
public:
    static EventSystem* Current();

    // Whether the pointer is over a widget that blocks touches this frame: the game's world
    // input leaves such touches alone. In a frame without pointer activity the widgets are laid
    // out only when this is asked, as they stand then.
    bool IsPointerOverBlockingWidget();
    // Whether the press that is still held began on a blocking widget.
    bool IsPressOnWidget() const { return pressOnWidget_; }
    Selectable* pressed() const { return pressed_; }

    void OnBeforeUpdate(Application& app) override;
    void OnFrameEnd(Application& app) override;

private:
    void Dispatch(Application& app, const std::vector<UiNode>& nodes);

    Selectable* pressed_ = nullptr;
    bool pointerOverBlocking_ = false;
    // False while pointerOverBlocking_ waits to be worked out for the pointer at hoverPointer_.
    bool hoverKnown_ = true;
    Vec2 hoverPointer_;
    bool pressOnWidget_ = false;
};

// The running application's event system answer; false when there is none.
bool IsPointerOverBlockingWidget();

}  // namespace engine::widgets
