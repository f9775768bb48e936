#include "mine/Manager.h"

#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/GameManager.h"
#include "mine/Shaft.h"
#include "mine/Workplace.h"

namespace delvora {

void Manager::Awake() {
    colorAssigned = sprAssignedManager->color;
    Unassign();
}

void Manager::Start() {
    workplace = FindWorkplace();
    // A shaft's manager costs ten times the one above; the elevator's and the warehouse's 50.
    auto* shaft = dynamic_cast<Shaft*>(workplace);
    lnHireCost.Set(50, shaft != nullptr ? shaft->GetShaftNum() : 0);
}

void Manager::Assign() {
    sprAssignedManager->SetEnabled(true);
    sprUnassignedManager->SetEnabled(false);
    sprCooldownManager->SetEnabled(false);
    btnHire->SetActive(false);
    btnEffect->SetActive(true);
    // A save restore hires before this manager's scene start has looked for its workplace.
    if (workplace == nullptr) {
        workplace = FindWorkplace();
    }
    GameManager::Instance()->OnWorkplaceUpdate.Raise(workplace);
}

void Manager::Unassign() {
    sprAssignedManager->SetEnabled(false);
    sprUnassignedManager->SetEnabled(true);
    sprCooldownManager->SetEnabled(false);
    btnHire->SetActive(true);
    btnEffect->SetActive(false);
}

void Manager::SetCooldown(bool b) {
    sprAssignedManager->color = b ? colorCooldown : colorAssigned;
}

Workplace* Manager::FindWorkplace() const {
    for (engine::GameObject* o = gameObject(); o != nullptr; o = o->parent()) {
        if (auto* found = o->GetComponent<Workplace>()) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace delvora
