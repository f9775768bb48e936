#pragma once

#include <array>
#include <string>

#include "core/LargeNumber.h"
#include "engine/Math.h"
#include "game/IMoneyUpdate.h"
#include "mine/UpgradeStep.h"
#include "ui/Menu.h"

namespace engine::widgets {
class Button;
class Image;
class Slider;
class Text;
}  // namespace engine::widgets

namespace delvora {

class UpdateMenuStatEntry;
class Workplace;

// The upgrade menu of one kind of workplace: level, four statistic rows with what the selected
// step would add, the price, the bar towards the next level milestone and the x1/x10/x50/Max
// steps. Opened from a workplace's level sign; while open, every purse change refreshes it.
// The kinds add their rows and their price (MenuShaftUpdate, MenuElevatorUpdate,
// MenuWarehouseUpdate).
class MenuWorkplaceUpdate : public Menu, public IMoneyUpdate {
public:
    // Localisation keys of the row names.
    static constexpr const char* StatCapacity = "Capacity";
    static constexpr const char* StatExt = "Extraction";
    static constexpr const char* StatShafts = "Shafts";
    static constexpr const char* StatWorker = "Worker";
    static constexpr const char* StatSpeed = "Speed";

    // One of the four step buttons as the menu shows the selected one.
    struct StepButton {
        engine::widgets::Image* plate = nullptr;
        engine::widgets::Text* label = nullptr;
    };

    // Set by the scene.
    UpdateMenuStatEntry* entryTemplate = nullptr;  // inactive; cloned once per row
    engine::widgets::Text* txtLevel = nullptr;
    // From the last milestone to the next: now, and behind it, after the selected upgrade.
    engine::widgets::Slider* sliderBoost = nullptr;
    engine::widgets::Slider* sliderBoostUpdated = nullptr;
    engine::widgets::Text* txtNextBoostLevel = nullptr;
    // The x1, x10, x50 and Max buttons, in that order; the selected one is drawn highlighted.
    std::array<StepButton, 4> stepButtons{};
    std::string sprStep;
    std::string sprStepSelected;
    engine::Color colorStepLabel = engine::Color::Black();
    engine::Color colorStepLabelSelected = engine::Color::White();
    // Icon of each row, in row order; empty names leave a row's icon as it is.
    std::array<std::string, 4> statIcons{};

    void Show() override;
    void Close() override;
    // The level label and the highlighted step; the kinds refresh their rows and price first.
    void UpdateMenuContent() override;

    void OnMoneyUpdate(const LargeNumber& money) override;
    virtual void Upgrade();
    virtual void InitMenu(Workplace* newWorkplace);

    void SetUpgradeStep_x1() { SetUpgradeStep(UpgradeStep::x1); }
    void SetUpgradeStep_x10() { SetUpgradeStep(UpgradeStep::x10); }
    void SetUpgradeStep_x50() { SetUpgradeStep(UpgradeStep::x50); }
    void SetUpgradeStep_Max() { SetUpgradeStep(UpgradeStep::Max); }

    // The milestone bar; upgradeCount is the number of levels the selected upgrade adds.
    void UpdateBoost(int upgradeCount);
    // Clones the row template under its parent, as its last child.
    UpdateMenuStatEntry* InitEntryStat(const std::string& statName, const std::string& statPrefix);

    Workplace* GetWorkplace() const { return workplace; }
    UpgradeStep GetUpgradeStep() const { return activeUpgradeStep; }

protected:
    // What a kind's refresh fills: its price label, upgrade button and rows in screen order.
    struct UpgradeWidgets {
        engine::widgets::Text* txtUpgradeCost = nullptr;
        engine::widgets::Button* btnUpgrade = nullptr;
        std::array<UpdateMenuStatEntry*, 4> rows{};
        // The elevator's row 2 counts the shafts it serves, with no change column.
        bool secondRowCountsShafts = false;
    };

    // Creates the four rows in screen order (capacity, row 2, speed, extraction) and hides the
    // template.
    std::array<UpdateMenuStatEntry*, 4> CreateRows(const char* secondRowStat);
    // Price, button and rows from the workplace's figures; Stats is the kind's record.
    template <typename Stats>
    void RefreshUpgradeContent(const UpgradeWidgets& widgets);
    // a - b, in a.
    static LargeNumber& GetDiff(LargeNumber& a, const LargeNumber& b);

    Workplace* workplace = nullptr;
    UpgradeStep activeUpgradeStep = UpgradeStep::x1;

private:
    void SetUpgradeStep(UpgradeStep step);
    void RefreshStepButtons();
};

}  // namespace delvora
