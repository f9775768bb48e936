#include "mine/Collector.h"

#include <algorithm>
#include <string>

#include "boosts/BoostManager.h"
#include "core/FloatText.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/Animator.h"
#include "engine/render/TextRenderer.h"
#include "game/GameManager.h"
#include "mine/Elevator.h"
#include "mine/Warehouse.h"
#include "ui/UIProgressBar.h"

namespace delvora {

namespace {
// What a walk sets stateTime to once the collector stands at its target: above any timed
// state, so the arrival is taken on that update.
constexpr float kArrivedStateTime = 100;

Elevator* TheElevator() {
    GameManager* game = GameManager::Instance();
    return game != nullptr ? game->GetElevator() : nullptr;
}
}  // namespace

void Collector::Awake() {
    SetUpWorker();
    for (engine::GameObject* o = transform()->parent(); o != nullptr && owner == nullptr;
         o = o->parent()) {
        owner = o->GetComponent<Warehouse>();
    }
    HideBar();
    if (moneyPivot != nullptr) {
        moneyPivot->SetActive(false);
    }
}

bool Collector::EnterState(AnimState state) {
    if (prevState == state) {
        return false;
    }
    prevState = state;
    return true;
}

void Collector::Play(const char* animationName) {
    if (animator != nullptr) {
        animator->Play(animationName);
    }
}

void Collector::UpdateWorker(int id) {
    // 1.
    if (!gameObject()->activeInHierarchy()) {
        return;
    }
    // 2.
    stateTime += engine::Time::deltaTime();
    // 3.-7. Exactly one state per update.
    switch (animState) {
        case AnimState::Idle:
            HandleIdle();
            break;
        case AnimState::Walk_Empty:
            HandleWalkEmpty(id);
            break;
        case AnimState::Fill:
            HandleFill();
            break;
        case AnimState::Walk_Filled:
            HandleWalkFilled();
            break;
        case AnimState::Filled_Idle:
            HandleFilledIdle();
            break;
        case AnimState::None:
            break;
    }
    // 8. The multipliers hold for one update: an effect sets them again before the next.
    SetStateTransitionSpeedMultiplier(1);
    SetMoveSpeedMultiplier(1);
}

void Collector::HandleIdle() {
    if (EnterState(AnimState::Idle)) {
        Play("Kangaroo_Idle");
    }
    if (continueAnimating) {
        stateTime = 0;
        animState = AnimState::Walk_Empty;
    }
}

void Collector::HandleWalkEmpty(int id) {
    if (EnterState(AnimState::Walk_Empty)) {
        Play("Kangaroo_Walk_Empty");
    }
    const float targetX = kBuildingX - kBuildingStepX * static_cast<float>(id);
    if (transform()->localPosition.x > targetX) {
        WalkTowards(targetX);
        stateTime = 0;
    } else {
        stateTime = kArrivedStateTime;
    }
    if (stateTime > StateSeconds()) {
        stateTime = 0;
        animState = AnimState::Fill;
    }
}

void Collector::HandleFill() {
    Elevator* elevator = TheElevator();
    const bool entering = EnterState(AnimState::Fill);
    if (entering) {
        Play("Kangaroo_Fill");
        ShowBar(0);
        buildingWasEmpty = elevator == nullptr || !elevator->BeginCollect();
    }
    ShowBar(stateTime / StateSeconds());
    // An empty building ends the fill on its first update.
    const bool done = (entering && buildingWasEmpty) || stateTime > StateSeconds();
    if (!done) {
        return;
    }
    HideBar();
    if (elevator != nullptr) {
        elevator->EndCollect();
    }
    // The load is whatever the building holds now, up to the capacity.
    owner->StoreMoney(storedCurrency);
    stateTime = 0;
    animState = AnimState::Walk_Filled;
}

void Collector::HandleWalkFilled() {
    if (EnterState(AnimState::Walk_Filled)) {
        Play(storedCurrency.IsZero() ? "Kangaroo_Walk_Empty_Back" : "Kangaroo_Walk_Filled");
    }
    if (transform()->localPosition.x < startPos.x) {
        WalkTowards(startPos.x);
        stateTime = 0;
    } else {
        stateTime = kArrivedStateTime;
    }
    if (stateTime > StateSeconds()) {
        stateTime = 0;
        animState = AnimState::Filled_Idle;
    }
}

void Collector::HandleFilledIdle() {
    if (EnterState(AnimState::Filled_Idle)) {
        Play("Kangaroo_Filled_Idle");
        ShowBar(0);
    }
    ShowBar(stateTime / StateSeconds());
    // An empty cart has nothing to hand in and does not wait.
    if (stateTime <= StateSeconds() && !storedCurrency.IsZero()) {
        return;
    }
    // 7.1
    HideBar();
    stateTime = 0;
    animState = AnimState::Idle;
    continueAnimating = false;
    // 7.2
    if (!storedCurrency.IsZero()) {
        ShowDelivery();
    }
    // 7.3 The label shows the amount before the boost; the purse gets it after.
    owner->ReceivedMoney(storedCurrency);
}

void Collector::ShowDelivery() {
    if (txtMoney != nullptr) {
        const float factor = GameManager::Instance()->GetBoostManager().GetBoostMultiplier();
        std::string text;
        if (factor > 1) {
            // Built by appending: g++ 12 warns falsely on "x" + std::string.
            text.append("x").append(FloatToText(factor)).append(" ");
        }
        text.append(storedCurrency.GetAsString().view());
        txtMoney->SetText(std::move(text));
    }
    // Shown anew, so that the label's pop starts over.
    if (moneyPivot != nullptr) {
        moneyPivot->SetActive(false);
        moneyPivot->SetActive(true);
    }
}

void Collector::ShowBar(float progress) {
    if (progressBar != nullptr) {
        progressBar->ToggleProgress(true);
        progressBar->SetProgress(progress);
    }
}

void Collector::HideBar() {
    if (progressBar != nullptr) {
        progressBar->ToggleProgress(false);
    }
}

void Collector::WalkTowards(float targetX) {
    engine::Vec3& position = transform()->localPosition;
    const float step = kWalkUnitsPerSecond * moveSpeed * engine::Time::deltaTime();
    position.x = position.x < targetX ? std::min(position.x + step, targetX)
                                      : std::max(position.x - step, targetX);
}

}  // namespace delvora
