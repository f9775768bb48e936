#pragma once

#include "ui/MenuWorkplaceUpdate.h"

namespace delvora {

// The upgrade menu of the elevator.
class MenuElevatorUpdate : public MenuWorkplaceUpdate {
public:
    // Set by the scene.
    engine::widgets::Text* txtUpgradeCost = nullptr;
    engine::widgets::Button* btnUpgrade = nullptr;

    // Creation: the four rows.
    void Awake() override;
    void UpdateMenuContent() override;

    // The rows, created with the menu.
    UpdateMenuStatEntry* statEntryCapacity = nullptr;
    UpdateMenuStatEntry* statEntryShafts = nullptr;
    UpdateMenuStatEntry* statEntrySpeed = nullptr;
    UpdateMenuStatEntry* statEntryExt = nullptr;
};

}  // namespace delvora
