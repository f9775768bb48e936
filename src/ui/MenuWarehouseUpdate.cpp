/*
 * Binds the shared upgrade menu to the warehouse: the rows made in Awake are passed, with price
 * and button, to the base class's refresh.
 */
#include "ui/MenuWarehouseUpdate.h"

#include "mine/WorkplaceUpgradeStats.h"

namespace delvora {

void MenuWarehouseUpdate::Awake() {
    const auto rows = CreateRows(StatWorker);
    statEntryCapacity = rows[0];
    statEntryWorker = rows[1];
    statEntrySpeed = rows[2];
    statEntryExt = rows[3];
}

void MenuWarehouseUpdate::UpdateMenuContent() {
    UpgradeWidgets widgets;
    widgets.txtUpgradeCost = txtUpgradeCost;
    widgets.btnUpgrade = btnUpgrade;
    // Same order as in Awake, since the refresh fills rows by position.
    widgets.rows = {statEntryCapacity, statEntryWorker, statEntrySpeed, statEntryExt};
    widgets.secondRowCountsShafts = false;
    RefreshUpgradeContent<WarehouseUpgradeStats>(widgets);
}

}  // namespace delvora
