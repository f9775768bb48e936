#pragma once

#include <functional>

#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/widgets/Selectable.h"

namespace engine::widgets {

// A tappable control. It draws nothing of its own: the Image on its object (and the label below
// it) is its look, darkened and slightly shrunk while pressed, dimmed while not interactable.
// A press and a release on the button is one click: onClick runs its actions in order.
class Button : public Selectable {
public:
    static constexpr OwnRole<Button> kRole{ComponentRole::Button};
    Button() { AddRole(kRole.role); }

    // Set by the scene.
    Event<> onClick;
    Color pressedTint{0.82f, 0.82f, 0.82f, 1};
    float pressedScale = 0.96f;
    float disabledAlpha = 0.5f;

    void AddListener(std::function<void()> action) { onClick.Subscribe(std::move(action)); }

    void OnClick() override;
};

}  // namespace engine::widgets
