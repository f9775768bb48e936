/*
 * Runs the parts common to the upgrade menus: creating rows, choosing a step, previewing its
 * result and buying it. InitMenu sets the workplace, and Show registers for purse changes until
 * Close. A purse change while open, a new step or a purchase leads to the virtual
 * UpdateMenuContent; the kinds' versions call RefreshUpgradeContent, which compares current and
 * reached figures and ends with the base version and the milestone bar. The rows have to exist
 * before the first such refresh.
 */
#include "ui/MenuWorkplaceUpdate.h"

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "game/GameManager.h"
#include "localization/FixedTexts.h"
#include "localization/LocalizationManager.h"
#include "mine/ShaftManager.h"
#include "mine/Workplace.h"
#include "mine/WorkplaceUpgradeStats.h"
#include "ui/UpdateMenuStatEntry.h"

namespace delvora {

namespace {

const engine::Color kAffordableColor = engine::Color::Black();
const engine::Color kUnaffordableColor = engine::Color::Hex(0xe04040);

// Without a text table the key itself is shown, so a label is never left blank for that reason.
std::string Localized(const std::string& key) {
    LocalizationManager* localization = LocalizationManager::instance();
    return localization != nullptr ? localization->GetLocalizedValue(key) : key;
}

}  // namespace

void MenuWorkplaceUpdate::Show() {
    Menu::Show();
    // Also when the menu was open already: Close removes one registration per call.
    if (GameManager* game = GameManager::Instance()) {
        game->AddUpdateMoney(this);
    }
}

// Takes back the registration made by Show, so each Show needs its own Close.
void MenuWorkplaceUpdate::Close() {
    Menu::Close();
    if (GameManager* game = GameManager::Instance()) {
        game->RemoveUpdateMoney(this);
    }
}

void MenuWorkplaceUpdate::UpdateMenuContent() {
    if (workplace != nullptr) {
        txtLevel->SetText(
            FixedTexts::ForLabel("LEVEL " + std::to_string(workplace->GetUpgradeLevel())));
    }
    RefreshStepButtons();
}

// The amount is not used: the refresh asks the GameManager what can be paid.
void MenuWorkplaceUpdate::OnMoneyUpdate(const LargeNumber& money) {
    (void)money;
    if (IsMenuOpen()) {
        UpdateMenuContent();
    }
}

void MenuWorkplaceUpdate::Upgrade() {
    if (workplace == nullptr) {
        return;
    }
    // Buying comes before the refresh, so level, price and changes are worked out from the level
    // just reached. The call below is virtual and runs the kind's own version.
    workplace->UpgradeLevel(activeUpgradeStep);
    UpdateMenuContent();
}

void MenuWorkplaceUpdate::InitMenu(Workplace* newWorkplace) {
    workplace = newWorkplace;
}

void MenuWorkplaceUpdate::SetUpgradeStep(UpgradeStep step) {
    // Stored first, because the refresh reads it for both the preview and the highlighted button.
    activeUpgradeStep = step;
    UpdateMenuContent();
}

void MenuWorkplaceUpdate::RefreshStepButtons() {
    // The step's numeric value is its place in stepButtons, so the enum and the scene's button
    // order have to agree.
    const auto selected = static_cast<std::size_t>(activeUpgradeStep);
    for (std::size_t i = 0; i < stepButtons.size(); ++i) {
        const bool isSelected = i == selected;
        // With no sprite named for the selected state, the plates keep their image and only the
        // label colours show the choice.
        if (stepButtons[i].plate != nullptr && !sprStepSelected.empty()) {
            stepButtons[i].plate->sprite = isSelected ? sprStepSelected : sprStep;
        }
        if (stepButtons[i].label != nullptr) {
            stepButtons[i].label->color = isSelected ? colorStepLabelSelected : colorStepLabel;
        }
    }
    // "Max +12": how many levels the purse buys now, so the button says what a press does.
    StepButton& max = stepButtons[static_cast<std::size_t>(UpgradeStep::Max)];
    if (max.label != nullptr && workplace != nullptr) {
        const int level = workplace->GetUpgradeLevel();
        // The argument -1 asks for as many levels as the purse allows. At level 5 with 17 reached,
        // the difference is 12. At the maximum level the count is 0 without asking, and the button
        // shows the word alone.
        const int levels = level < workplace->GetMaxUpgradeLevel()
                               ? workplace->GetAccumulatedUpgradeStats(-1)->upgradeLevel - level
                               : 0;
        const std::string word = Localized("Max");
        max.label->SetText(levels > 0 ? word + " +" + std::to_string(levels) : word);
    }
}

void MenuWorkplaceUpdate::UpdateBoost(int upgradeCount) {
    // 1. The first milestone above the current level.
    const int level = workplace->GetUpgradeLevel();
    // Needs a workplace: unlike RefreshStepButtons, this method reads it without a check, and
    // RefreshUpgradeContent has made that check before calling.
    const WorkplaceBoost* next = Workplace::GetNextBoost(workplace->moneyBoost, level);
    // 2. None left: the bar and its caption go.
    const bool hasNext = next != nullptr;
    // Set on every refresh, so widgets hidden for one workplace come back for the next that still
    // has a milestone.
    sliderBoost->gameObject()->SetActive(hasNext);
    sliderBoostUpdated->gameObject()->SetActive(hasNext);
    txtNextBoostLevel->gameObject()->SetActive(hasNext);
    if (!hasNext) {
        return;
    }
    // 3. From the milestone before it, or from level 0 before the first.
    const int previous = next->previousBoost != nullptr ? next->previousBoost->requiredLevel : 0;
    // Both bars measure progress within this stretch. With milestones at 10 and 25, level 16 gives
    // 6 / 15 = 0.4; ten more levels give 16 / 15, above 1, so the second bar is full.
    const auto span = static_cast<float>(next->requiredLevel - previous);
    // 4. and 5. The slider shows values above 1 as full.
    sliderBoost->SetValueWithoutNotify(static_cast<float>(level - previous) / span);
    sliderBoostUpdated->SetValueWithoutNotify(static_cast<float>(level + upgradeCount - previous) /
                                              span);
    // 6.
    txtNextBoostLevel->SetText(Localized("Next_Boost_At") + " " +
                               std::to_string(next->requiredLevel));
}

UpdateMenuStatEntry* MenuWorkplaceUpdate::InitEntryStat(const std::string& statName,
                                                        const std::string& statPrefix) {
    // 1. Fixed in the language of this moment.
    const std::string localizedName = Localized(statName);
    // 2. and 3. The parent's layout places the row.
    engine::GameObject* templateObject = entryTemplate->gameObject();
    // The template is switched off before cloning, so the copy can be switched on separately while
    // the template stays hidden.
    templateObject->SetActive(false);
    engine::GameObject* row =
        gameObject()->scene()->Instantiate(*templateObject, templateObject->parent());
    // 4.
    row->SetActive(true);
    auto* entry = row->GetComponent<UpdateMenuStatEntry>();
    entry->Init(localizedName, statPrefix);
    return entry;
}

std::array<UpdateMenuStatEntry*, 4> MenuWorkplaceUpdate::CreateRows(const char* secondRowStat) {
    // Elements of a braced list are evaluated left to right, so the rows are created, and placed
    // under the parent, in screen order.
    const std::array<UpdateMenuStatEntry*, 4> rows = {
        InitEntryStat(StatCapacity, ""),
        InitEntryStat(secondRowStat, ""),
        InitEntryStat(StatSpeed, "/s"),
        InitEntryStat(StatExt, "/s"),
    };
    entryTemplate->gameObject()->SetActive(false);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i]->imgIcon != nullptr && !statIcons[i].empty()) {
            rows[i]->imgIcon->sprite = statIcons[i];
        }
    }
    return rows;
}

// Overwrites its first argument, so pass only a record that is not needed afterwards.
LargeNumber& MenuWorkplaceUpdate::GetDiff(LargeNumber& a, const LargeNumber& b) {
    a.Take(b);
    return a;
}

// Fills a kind's widgets from two records, the active one and a preview of the selected step. The
// base UpdateMenuContent is called by its qualified name near the end: a virtual call would enter
// the kind's version, which calls this method again, without end.
template <typename Stats>
void MenuWorkplaceUpdate::RefreshUpgradeContent(const UpgradeWidgets& widgets) {
    if (workplace == nullptr) {
        engine::Log::Error("Upgrade menu " + gameObject()->name() + " shown without a workplace");
        return;
    }
    GameManager* game = GameManager::Instance();
    // 1. The figures of the level the selected step reaches, with its total price.
    const std::unique_ptr<WorkplaceUpgradeStats> reached =
        workplace->GetAccumulatedUpgradeStats(LevelCountOf(activeUpgradeStep));
    // 2.
    workplace->UpdateActiveStats();
    // Read after UpdateActiveStats, so the record matches the current level. The casts also catch
    // a workplace of another kind, whose record lacks the figures of Stats.
    const auto* cur = dynamic_cast<const Stats*>(workplace->GetActiveStatsRecord());
    auto* next = dynamic_cast<Stats*>(reached.get());
    if (cur == nullptr || next == nullptr) {
        engine::Log::Error("Upgrade menu " + gameObject()->name() +
                           " shown for another kind of workplace");
        return;
    }
    const int level = workplace->GetUpgradeLevel();
    const int maxLevel = workplace->GetMaxUpgradeLevel();
    // 3.
    const bool canUpgrade = level < maxLevel && game->HasMoney(next->upgradeCost);
    // The price checked is that of the whole step, so a purse that covers only some of ten levels
    // leaves the button off.
    widgets.btnUpgrade->interactable = canUpgrade;
    widgets.txtUpgradeCost->color = canUpgrade ? kAffordableColor : kUnaffordableColor;
    // Weight as well as colour, for players who cannot tell red from black.
    widgets.txtUpgradeCost->bold = canUpgrade;
    // 4.
    const int added = next->upgradeLevel - level;
    // 5.
    widgets.txtUpgradeCost->SetText(
        cur->upgradeLevel < maxLevel ? next->upgradeCost.GetAsString().str() : std::string("-/-"));
    // 6. to 9. The preview record is this refresh's own, so its figures become the changes.
    widgets.rows[0]->UpdateValues(cur->workerCapacity.GetAsString(),
                                  GetDiff(next->workerCapacity, cur->workerCapacity).GetAsString());
    // The elevator's second row shows one more than GetShaftCount, or 1 without a shaft manager;
    // its change column stays empty.
    if (widgets.secondRowCountsShafts) {
        const ShaftManager* shafts = game->GetShaftManager();
        const int served = shafts != nullptr ? shafts->GetShaftCount() + 1 : 1;
        widgets.rows[1]->UpdateValues(std::to_string(served), "");
    } else {
        // Worker counts are plain integers, so the change is subtracted directly: 2 now and 5
        // reached shows 3.
        widgets.rows[1]->UpdateValues(std::to_string(cur->workerCount),
                                      std::to_string(next->workerCount - cur->workerCount));
    }
    widgets.rows[2]->UpdateValues(cur->workerSpeed.GetAsString(),
                                  GetDiff(next->workerSpeed, cur->workerSpeed).GetAsString());
    widgets.rows[3]->UpdateValues(cur->idleCapacity.GetAsString(),
                                  GetDiff(next->idleCapacity, cur->idleCapacity).GetAsString());
    // 10.
    MenuWorkplaceUpdate::UpdateMenuContent();
    // 11.
    UpdateBoost(added);
}

// The template's body is in this source file, so each record type used by a menu elsewhere has to
// be instantiated here, or linking fails.
template void MenuWorkplaceUpdate::RefreshUpgradeContent<ShaftUpgradeStats>(
    const UpgradeWidgets& widgets);
template void MenuWorkplaceUpdate::RefreshUpgradeContent<ElevatorUpgradeStats>(
    const UpgradeWidgets& widgets);
template void MenuWorkplaceUpdate::RefreshUpgradeContent<WarehouseUpgradeStats>(
    const UpgradeWidgets& widgets);

}  // namespace delvora
