#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/widgets/RectTransform.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace delvora {
class MenuPolicyWithdraw;
}

namespace delvora::scenes {

// The withdrawal of EU consent in the mine: the button (shown only to players who can
// withdraw) placed in buttonParent, and its confirmation dialog on a canvas of its own over
// everything. While the dialog is shown the button and the objects of hideWhileShown (the
// menu the button sits in) are hidden.
MenuPolicyWithdraw* MakePolicyWithdrawal(engine::Scene& scene, engine::GameObject* buttonParent,
                                         engine::widgets::Anchor anchor, engine::Vec2 offset,
                                         engine::Vec2 size,
                                         std::vector<engine::GameObject*> hideWhileShown = {});

}  // namespace delvora::scenes
