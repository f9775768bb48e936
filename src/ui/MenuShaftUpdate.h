#pragma once

#include "ui/MenuWorkplaceUpdate.h"

namespace delvora {

// The upgrade menu of the shafts, one for every shaft in turn.
class MenuShaftUpdate : public MenuWorkplaceUpdate {
public:
    // Set by the scene.
    engine::widgets::Text* txtShaftNum = nullptr;  // the title: "Shaft" and the number from 1
    engine::widgets::Text* txtUpgradeCost = nullptr;
    engine::widgets::Button* btnUpgrade = nullptr;

    // Creation: the four rows.
    void Awake() override;
    // Also titles the menu with the shaft's number. Anything but a shaft is refused.
    void InitMenu(Workplace* newWorkplace) override;
    void UpdateMenuContent() override;

    // The rows, created with the menu.
    UpdateMenuStatEntry* statEntryCapacity = nullptr;
    UpdateMenuStatEntry* statEntryWorker = nullptr;
    UpdateMenuStatEntry* statEntrySpeed = nullptr;
    UpdateMenuStatEntry* statEntryExt = nullptr;
};

}  // namespace delvora
