#pragma once

#include "ui/MenuWorkplaceUpdate.h"

namespace delvora {

// The upgrade menu of the warehouse.
class MenuWarehouseUpdate : public MenuWorkplaceUpdate {
public:
    // Set by the scene.
    engine::widgets::Text* txtUpgradeCost = nullptr;
    engine::widgets::Button* btnUpgrade = nullptr;

    // Creation: the four rows.
    void Awake() override;
    void UpdateMenuContent() override;

    // The rows, created with the menu.
    UpdateMenuStatEntry* statEntryCapacity = nullptr;
    UpdateMenuStatEntry* statEntryWorker = nullptr;
    UpdateMenuStatEntry* statEntrySpeed = nullptr;
    UpdateMenuStatEntry* statEntryExt = nullptr;
};

}  // namespace delvora
