/*
 * Creates the elevator's four stat rows once in Awake, then passes them with the price text and
 * button to the shared RefreshUpgradeContent, using ElevatorUpgradeStats, at every content update.
 */
#include "ui/MenuElevatorUpdate.h"

#include "mine/WorkplaceUpgradeStats.h"

namespace delvora {

void MenuElevatorUpdate::Awake() {
    const auto rows = CreateRows(StatShafts);
    statEntryCapacity = rows[0];
    statEntryShafts = rows[1];
    statEntrySpeed = rows[2];
    statEntryExt = rows[3];
}

void MenuElevatorUpdate::UpdateMenuContent() {
    UpgradeWidgets widgets;
    widgets.txtUpgradeCost = txtUpgradeCost;
    widgets.btnUpgrade = btnUpgrade;
    // The order counts: secondRowCountsShafts picks its row by position.
    widgets.rows = {statEntryCapacity, statEntryShafts, statEntrySpeed, statEntryExt};
    widgets.secondRowCountsShafts = true;
    RefreshUpgradeContent<ElevatorUpgradeStats>(widgets);
}

}  // namespace delvora
