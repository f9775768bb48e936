/*
 * Turns the frame's pointer state into presses, drags, clicks and drop-down choices.
 * OnBeforeUpdate lays out the widgets and calls Dispatch when there is something to handle;
 * otherwise it just notes the pointer, and IsPointerOverBlockingWidget does the hit test on demand
 * and keeps the answer until the next frame. Dispatch remembers the pressed control between frames
 * by address, so it looks that control up in the new layout before using it. OnFrameEnd forgets
 * where the press began once the pointer is no longer held.
 */
#include "engine/widgets/EventSystem.h"

#include "engine/Application.h"
#include "engine/widgets/Dropdown.h"
#include "engine/widgets/Selectable.h"
#include "engine/widgets/UiLayout.h"
#include "engine/widgets/Widget.h"

namespace engine::widgets {

namespace {

struct Hit {
    int node = -1;  // the topmost node catching the touch
    Selectable* control = nullptr;
    int controlNode = -1;
};

// One enabled raycast target is enough to catch the touch, but a group that does not block
// overrides them all.
bool CatchesTouches(const UiNode& node) {
    if (!node.blocksTouches) {
        return false;
    }
    for (const auto& component : node.object->components()) {
        auto* widget = ComponentCast<Widget>(component.get());
        if (widget != nullptr && widget->enabled() && widget->raycastTarget) {
            return true;
        }
    }
    return false;
}

// Interactable is not looked at: a dimmed control still owns its touches, so they do not pass to a
// control on a parent node. CanPress refuses them later.
Selectable* ControlOn(const UiNode& node) {
    for (const auto& component : node.object->components()) {
        auto* control = ComponentCast<Selectable>(component.get());
        if (control != nullptr && control->enabled()) {
            return control;
        }
    }
    return nullptr;
}

Hit HitTest(const std::vector<UiNode>& nodes, Vec2 point) {
    Hit hit;
    // Walks from the back because later nodes lie on top. The first catching node ends the search
    // even with no control on or above it, which is how a plain panel shields what it covers.
    for (int i = static_cast<int>(nodes.size()) - 1; i >= 0; --i) {
        const UiNode& node = nodes[static_cast<std::size_t>(i)];
        if (!CatchesTouches(node) || !node.Contains(point)) {
            continue;
        }
        hit.node = i;
        // The nearest control on the node or above it owns the touch.
        for (int n = i; n >= 0; n = nodes[static_cast<std::size_t>(n)].parent) {
            if (Selectable* control = ControlOn(nodes[static_cast<std::size_t>(n)])) {
                hit.control = control;
                hit.controlNode = n;
                break;
            }
        }
        return hit;
    }
    return hit;
}

// Compares addresses without reading through the pointer, so it may be asked about a component
// that has already been destroyed.
int NodeOf(const std::vector<UiNode>& nodes, const Component* component) {
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        for (const auto& c : nodes[i].object->components()) {
            if (c.get() == component) {
                return static_cast<int>(i);
            }
        }
    }
    return -1;
}

// Whether the component still lives in a loaded scene; compared by address only.
bool IsAlive(Application& app, const Component* component) {
    bool alive = false;
    app.scenes().ForEachScene([&](Scene& scene) {
        for (const auto& object : scene.objects()) {
            if (alive || object->IsDestroyed()) {
                continue;
            }
            for (const auto& c : object->components()) {
                alive = alive || c.get() == component;
            }
        }
    });
    return alive;
}

// An open drop-down list takes the next press wherever it lands.
struct Expanded {
    Dropdown* dropdown = nullptr;
    int node = -1;
};

Expanded FindExpandedDropdown(const std::vector<UiNode>& nodes) {
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        for (const auto& component : nodes[i].object->components()) {
            auto* dropdown = ComponentCast<Dropdown>(component.get());
            if (dropdown != nullptr && dropdown->enabled() && dropdown->IsExpanded()) {
                return {dropdown, static_cast<int>(i)};
            }
        }
    }
    return {};
}

// The control's own flag and its node's flag must both allow the press. The null test comes first
// because controlNode is -1 without a control.
bool CanPress(const std::vector<UiNode>& nodes, const Hit& hit) {
    return hit.control != nullptr && hit.control->interactable &&
           nodes[static_cast<std::size_t>(hit.controlNode)].interactable;
}

}  // namespace

EventSystem* EventSystem::Current() {
    Application* app = Application::Current();
    return app != nullptr ? app->GetSubsystem<EventSystem>() : nullptr;
}

bool IsPointerOverBlockingWidget() {
    EventSystem* events = EventSystem::Current();
    return events != nullptr && events->IsPointerOverBlockingWidget();
}

bool EventSystem::IsPointerOverBlockingWidget() {
    Application* app = Application::Current();
    if (!hoverKnown_ && app != nullptr) {
        const std::vector<UiNode> nodes = BuildUiLayout(*app);
        pointerOverBlocking_ = FindExpandedDropdown(nodes).dropdown != nullptr ||
                               HitTest(nodes, hoverPointer_).node >= 0;
    }
    hoverKnown_ = true;
    return pointerOverBlocking_;
}

void EventSystem::OnBeforeUpdate(Application& app) {
    const InputState& input = app.input();
    // Nothing to dispatch without a press, a release, a held pointer or a pressed control: the
    // layout, the bulk of a headless frame, waits until somebody asks about the pointer.
    if (pressed_ == nullptr && !input.down() && !input.up() && !input.held()) {
        hoverKnown_ = false;
        hoverPointer_ = input.position();
        return;
    }
    Dispatch(app, BuildUiLayout(app));
    hoverKnown_ = true;
}

void EventSystem::Dispatch(Application& app, const std::vector<UiNode>& nodes) {
    const InputState& input = app.input();
    const Vec2 pointer = input.position();

    // A control that was hidden or destroyed since the last frame lets go of the press.
    int pressedNode = pressed_ != nullptr ? NodeOf(nodes, pressed_) : -1;
    if (pressed_ != nullptr && pressedNode < 0) {
        // Missing from the layout can mean hidden or destroyed. A hidden control still has to drop
        // its pressed look, but a destroyed one must not be touched.
        if (IsAlive(app, pressed_)) {
            pressed_->SetPressed(false);
        }
        pressed_ = nullptr;
    }

    const Expanded open = FindExpandedDropdown(nodes);
    Dropdown* expanded = open.dropdown;
    const int expandedNode = open.node;

    const Hit hit = HitTest(nodes, pointer);
    // Settled before the press is handled, so a press that closes an open list still counts as
    // blocked for this frame, even beside the list.
    pointerOverBlocking_ = expanded != nullptr || hit.node >= 0;

    if (input.down()) {
        pressOnWidget_ = pointerOverBlocking_;
        if (expanded != nullptr) {
            int option = expanded->OptionAt(nodes[static_cast<std::size_t>(expandedNode)], pointer);
            // The list closes before SetValue runs the listeners, so they find it closed. As
            // pressed_ stays null, releasing over the box gives no click that would open it again.
            expanded->Hide();
            if (option >= 0) {
                expanded->SetValue(option);
            }
        } else if (CanPress(nodes, hit)) {
            pressed_ = hit.control;
            pressedNode = hit.controlNode;
            pressed_->SetPressed(true);
            pressed_->OnPointerDown(nodes[static_cast<std::size_t>(pressedNode)], pointer);
        }
    } else if (input.held() && pressed_ != nullptr) {
        pressed_->OnPointerDrag(nodes[static_cast<std::size_t>(pressedNode)], pointer);
    }

    // Not an else branch of the press above: a press and release arriving in the same frame still
    // make a click.
    if (input.up() && pressed_ != nullptr) {
        Selectable* released = pressed_;
        // The press is fully let go before OnClick, whose actions may remove the control or ask
        // for pressed(). Nothing here touches the control afterwards.
        pressed_ = nullptr;
        released->SetPressed(false);
        // A click needs the release over the control the press began on, still interactable.
        if (hit.control == released && CanPress(nodes, hit)) {
            released->OnClick();
        }
    }
}

// Waiting until the end of the frame lets updates in the release frame still learn that the press
// began on a widget.
void EventSystem::OnFrameEnd(Application& app) {
    if (!app.input().held()) {
        pressOnWidget_ = false;
    }
}

}  // namespace engine::widgets
