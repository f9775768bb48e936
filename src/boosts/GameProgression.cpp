#include "boosts/GameProgression.h"

#include "engine/GameObject.h"
#include "game/GameManager.h"
#include "mine/Elevator.h"
#include "mine/Manager.h"
#include "mine/Shaft.h"
#include "mine/ShaftManager.h"
#include "mine/Warehouse.h"

namespace delvora {

namespace {
// The first shaft's level from which the player has clearly understood the loop.
constexpr int kLastTutorialLevel = 4;
}  // namespace

void GameProgression::Start() {
    // 1.
    subscribedTo = GameManager::Instance();
    workplaceToken =
        subscribedTo->OnWorkplaceUpdate.Subscribe([this](Workplace* w) { OnWorkplaceUpdate(w); });
    // 2.
    DisableAllHighlights();
    // 3.
    if (CheckIfTutorialIsDone()) {
        StartTask(CoTutorial());
    }
}

void GameProgression::OnDisable() {
    // At scene teardown the game manager may be gone before this object.
    if (subscribedTo != nullptr && GameManager::Instance() == subscribedTo) {
        subscribedTo->OnWorkplaceUpdate.Unsubscribe(workplaceToken);
    }
    subscribedTo = nullptr;
}

bool GameProgression::CheckIfTutorialIsDone() {
    GameManager* game = GameManager::Instance();
    ShaftManager* shafts = game->GetShaftManager();
    if (shafts->GetShaftAt(0)->GetUpgradeLevel() > kLastTutorialLevel ||
        shafts->GetShaftCount() > 0) {
        ToggleAllManagers(true);
        ToggleElevator(true);
        // The tutorial may end while it keeps the collectors hidden; they must not stay so.
        game->GetWarehouse()->ShowWorkers();
        DisableAllHighlights();
        gameObject()->SetActive(false);
        return false;
    }
    ToggleAllManagers(false);
    return true;
}

void GameProgression::ToggleAllManagers(bool b) {
    GameManager* game = GameManager::Instance();
    game->GetWarehouse()->manager->gameObject()->SetActive(b);
    game->GetElevator()->manager->gameObject()->SetActive(b);
    game->GetShaftManager()->GetShaftAt(0)->manager->gameObject()->SetActive(b);
}

void GameProgression::ToggleElevator(bool b) {
    GameManager::Instance()->GetElevator()->elevator->SetActive(b);
}

void GameProgression::DisableAllHighlights() {
    for (engine::GameObject* highlight : progressionHighlights) {
        highlight->SetActive(false);
    }
}

void GameProgression::EnableHighlight(int idx) {
    DisableAllHighlights();
    progressionHighlights.at(static_cast<std::size_t>(idx))->SetActive(true);
}

void GameProgression::OnWorkplaceUpdate(Workplace* w) {
    (void)w;
    CheckIfTutorialIsDone();
}

engine::Task GameProgression::CoTutorial() {
    GameManager* game = GameManager::Instance();
    Shaft* shaft = game->GetShaftManager()->GetShaftAt(0);
    Elevator* elevator = game->GetElevator();
    Warehouse* warehouse = game->GetWarehouse();

    // 1. Tap the shaft.
    ToggleElevator(false);
    EnableHighlight(0);
    // 2. The collectors stay away until there is something for them to fetch.
    while (!shaft->IsWorkerContinueAnimating()) {
        warehouse->HideWorkers();
        co_await engine::NextFrame{};
    }
    // 3. and 4. Wait for ore.
    DisableAllHighlights();
    co_await engine::WaitUntil{[shaft, elevator] {
        return !shaft->GetStoredCurrency().IsZero() ||
               !elevator->GetStoredBuildingCurrency().IsZero();
    }};
    // 5. and 6. Tap the elevator.
    ToggleElevator(true);
    EnableHighlight(1);
    co_await engine::WaitUntil{[elevator] { return elevator->IsWorkerContinueAnimating(); }};
    // 7. and 8. Wait for the elevator.
    DisableAllHighlights();
    co_await engine::WaitUntil{
        [elevator] { return !elevator->GetStoredBuildingCurrency().IsZero(); }};
    // 9. and 10. Tap the warehouse.
    EnableHighlight(2);
    warehouse->ShowWorkers();
    co_await engine::WaitUntil{[warehouse] { return warehouse->IsWorkerContinueAnimating(); }};
    // 11. and 12. Wait for the collection.
    DisableAllHighlights();
    co_await engine::WaitUntil{
        [elevator] { return elevator->GetStoredBuildingCurrency().IsZero(); }};
}

}  // namespace delvora
