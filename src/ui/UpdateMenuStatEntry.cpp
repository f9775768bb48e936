/*
 * Fills the texts of one statistic row; Init stores the unit that UpdateValues appends, so it has
 * to come first.
 */
#include "ui/UpdateMenuStatEntry.h"

#include "engine/widgets/Text.h"

namespace delvora {

void UpdateMenuStatEntry::Init(const std::string& statName, const std::string& newStatPrefix) {
    txtStatName->SetText(statName);
    statPrefix = newStatPrefix;
    // Drops earlier numbers; the value column then shows the unit alone.
    UpdateValues("", "");
}

void UpdateMenuStatEntry::UpdateValues(const std::string& statValue,
                                       const std::string& statChange) {
    txtStatValue->SetText(statValue + statPrefix);
    if (!statChange.empty()) {
        txtStatChange->SetText("+ " + statChange + statPrefix);
    } else {
        txtStatChange->SetText("");
    }
}

}  // namespace delvora
