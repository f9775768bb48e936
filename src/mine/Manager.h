#pragma once

#include "core/LargeNumber.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace delvora {

class Workplace;

// The figure beside a workplace: for hire until hired, then working (greyed while the
// workplace's effect recharges). Whether the hired figure is drawn is the hired state itself.
// A hire is permanent.
class Manager : public engine::Component {
public:
    // Set by the scene.
    engine::SpriteRenderer* sprAssignedManager = nullptr;
    engine::SpriteRenderer* sprUnassignedManager = nullptr;
    engine::SpriteRenderer* sprCooldownManager = nullptr;  // kept hidden by every state change
    engine::GameObject* btnHire = nullptr;                 // opens the hire menu
    engine::GameObject* btnEffect = nullptr;               // opens the effect menu

    // Creation: the for-hire look; the hired figure's authored colour is kept for SetCooldown.
    void Awake() override;
    // Scene start: the workplace found and the hire price set.
    void Start() override;

    void Assign();
    void Unassign();
    // Inline: every workplace asks it every frame.
    bool IsAssigned() const { return sprAssignedManager->enabled(); }
    void SetCooldown(bool b);
    const LargeNumber& GetHireCost() const { return lnHireCost; }
    Workplace* GetWorkplace() const { return workplace; }

private:
    // The nearest workplace on this object or above it.
    Workplace* FindWorkplace() const;

    LargeNumber lnHireCost;
    Workplace* workplace = nullptr;
    engine::Color colorAssigned{};
    engine::Color colorCooldown{0.5f, 0.5f, 0.5f, 1};
};

}  // namespace delvora
