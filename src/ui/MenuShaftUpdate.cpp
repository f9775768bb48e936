/*
 * Binds the shared upgrade menu to shafts: Awake creates the rows, InitMenu picks the shaft and
 * writes the title, and UpdateMenuContent hands the widgets to the base class's refresh, which
 * reads the shaft's figures.
 */
#include "ui/MenuShaftUpdate.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/widgets/Text.h"
#include "localization/LocalizationManager.h"
#include "mine/Shaft.h"
#include "mine/WorkplaceUpgradeStats.h"

namespace delvora {

void MenuShaftUpdate::Awake() {
    // The array comes in screen order, and UpdateMenuContent has to hand the rows back in that
    // same order.
    const auto rows = CreateRows(StatWorker);
    statEntryCapacity = rows[0];
    statEntryWorker = rows[1];
    statEntrySpeed = rows[2];
    statEntryExt = rows[3];
}

void MenuShaftUpdate::InitMenu(Workplace* newWorkplace) {
    // On a refusal the menu keeps its previous shaft and title.
    auto* shaft = dynamic_cast<Shaft*>(newWorkplace);
    if (shaft == nullptr) {
        engine::Log::Error("The shaft upgrade menu was asked to show another workplace");
        return;
    }
    workplace = shaft;
    LocalizationManager* localization = LocalizationManager::instance();
    const std::string title =
        localization != nullptr ? localization->GetLocalizedValue("Shaft") : std::string("Shaft");
    // Shaft numbers count from 0 inside the game, so shaft 0 is titled "Shaft 1".
    txtShaftNum->SetText(title + " " + std::to_string(shaft->GetShaftNum() + 1));
}

void MenuShaftUpdate::UpdateMenuContent() {
    UpgradeWidgets widgets;
    widgets.txtUpgradeCost = txtUpgradeCost;
    widgets.btnUpgrade = btnUpgrade;
    widgets.rows = {statEntryCapacity, statEntryWorker, statEntrySpeed, statEntryExt};
    widgets.secondRowCountsShafts = false;
    RefreshUpgradeContent<ShaftUpgradeStats>(widgets);
}

}  // namespace delvora
