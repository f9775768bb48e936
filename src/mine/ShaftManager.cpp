#include "mine/ShaftManager.h"

#include <algorithm>
#include <cmath>

#include "boosts/Barrier.h"
#include "core/Util.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/render/TextRenderer.h"
#include "game/GameLevel.h"
#include "game/GameManager.h"
#include "mine/Manager.h"
#include "mine/Shaft.h"
#include "ui/UIButton.h"

namespace delvora {

namespace {
constexpr int kShaftsPerBarrier = 5;
// The shaft price: 84 x n x 10^n for the n-th shaft bought.
constexpr double kShaftCostBase = 84;
constexpr double kNewShaftWaitSeconds = 0.4;  // from the explosion to the shaft showing
const engine::Color kUnaffordableRed = engine::Color::Hex(0xe04040);

// Lock time of barrier copy k in whole seconds: (1.2 (k + 1))^1.65 hours, in single precision
// and truncated, as the timers were tuned.
std::int64_t BarrierLockSeconds(int k) {
    const float base = 1.2f * static_cast<float>(k + 1);
    const float hours =
        static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(1.65f)));
    return static_cast<std::int64_t>(hours * 3600.0f);
}

void MoveDown(engine::GameObject& object, float units) {
    object.SetPosition(object.GetPosition() - engine::Vec3{0, units, 0});
}
}  // namespace

void ShaftManager::Awake() {
    {
        // Every copy is in place before anything of them (or the level's gathering of the
        // barriers) wakes up.
        engine::Scene::ConstructionScope scope(*gameObject()->scene());
        LayOutBarriers();
        BuildShafts();
    }
    allShafts[0]->gameObject()->SetActive(true);
    RefreshNewShaftButton();
    CheckBarriers();
}

void ShaftManager::LayOutBarriers() {
    Barrier* model = engine::FindObjectOfType<Barrier>();
    if (model == nullptr) {
        return;  // a mine without barriers: the gate always passes
    }
    engine::GameObject& modelObject = *model->gameObject();
    for (int k = 0; k < kBarrierCopies; ++k) {
        engine::GameObject* copy = engine::Instantiate(modelObject, modelObject.parent());
        copy->localPosition = modelObject.localPosition -
                              engine::Vec3{0, kBarrierSpacingUnits * static_cast<float>(k), 0};
        auto* barrier = copy->GetComponent<Barrier>();
        if (barrier == nullptr) {
            // Copies are rebuilt by the model's prefab; a model built without one copies empty.
            engine::Log::Error("The barrier model \"" + modelObject.name() +
                               "\" has no prefab to copy");
            engine::Destroy(copy);
            break;
        }
        barrier->Init(model->shaftNum + kShaftsPerBarrier * k, BarrierLockSeconds(k));
    }
    // Copy 0 stands in the model's place.
    modelObject.SetActive(false);
}

void ShaftManager::BuildShafts() {
    shaftTemplate->SetActive(false);
    for (int k = 0; k < MaxShafts; ++k) {
        // Copies of the hidden template stay hidden until bought.
        engine::GameObject* copy = engine::Instantiate(*shaftTemplate, shaftTemplate->parent());
        copy->localPosition = shaftTemplate->localPosition -
                              engine::Vec3{0, kShaftSpacingUnits * static_cast<float>(k), 0};
        Shaft* shaft = copy->GetComponent<Shaft>();
        shaft->Init(k);
        allShafts[static_cast<std::size_t>(k)] = shaft;
    }
}

void ShaftManager::Start() {
    GameManager::Instance()->AddUpdateMoney(this);
}

void ShaftManager::NewShaft() {
    if (activeShafts < MaxShafts - 1 &&
        GameManager::Instance()->TrySpend(lnShaftCost, true, false)) {
        StartTask(CoNewShaft(false));
    }
}

engine::Task ShaftManager::CoNewShaft(bool isInit) {
    activeShafts += 1;
    Shaft* shaft = allShafts[static_cast<std::size_t>(activeShafts)];
    MoveDown(*newShaftButton, kShaftSpacingUnits);
    newShaftButton->SetActive(false);
    if (!isInit) {
        GameManager::Instance()->ShakeCamera();
        shaft->Explode();
        co_await engine::WaitSeconds{kNewShaftWaitSeconds};
    }
    // Shown for the first time: the shaft's creation step runs now.
    shaft->gameObject()->SetActive(true);
    if (elevatorBottom != nullptr) {
        MoveDown(*elevatorBottom, kShaftSpacingUnits);
    }
    RefreshNewShaftButton();
}

bool ShaftManager::CheckBarriers() {
    GameLevel* level = engine::FindObjectOfType<GameLevel>();
    if (level == nullptr) {
        return true;
    }
    for (Barrier* barrier : level->barriers) {
        if (!barrier->IsLocked()) {
            continue;
        }
        if (barrier->shaftNum < activeShafts) {
            // The player already owns shafts beyond it.
            barrier->SetLockState(false);
        } else if (barrier->shaftNum == activeShafts) {
            return false;
        }
    }
    return true;
}

void ShaftManager::RefreshNewShaftButton() {
    if (worldmapSign != nullptr) {
        const bool last = activeShafts >= MaxShafts - 1;
        if (last) {
            worldmapSign->localPosition = newShaftButton->localPosition;
        }
        worldmapSign->SetActive(last);
    }
    if (activeShafts >= MaxShafts - 1 || !CheckBarriers()) {
        newShaftButton->SetActive(false);
        return;
    }
    newShaftButton->SetActive(true);
    UpdateShaftText();
    const bool affordable = GameManager::Instance()->HasMoney(lnShaftCost);
    auto* button = newShaftButton->GetComponent<UIButton>();
    button->ToggleInteractableState(affordable);
    // Never colour alone: the dimmed button says it too.
    const float labelAlpha = button->txtLabel != nullptr ? button->txtLabel->color.a : 1.0f;
    txtShaftNewCost->color =
        affordable ? engine::Color::White() : kUnaffordableRed.WithAlpha(labelAlpha);
    // Weight as well: red and white alone are not enough for every eye.
    txtShaftNewCost->bold = affordable;
}

void ShaftManager::UpdateShaftCost() {
    const int n = activeShafts + 1;
    lnShaftCost.Set(kShaftCostBase * n, n);
}

void ShaftManager::UpdateShaftText() {
    UpdateShaftCost();
    txtShaftNewCost->SetText(lnShaftCost.GetAsString());
}

void ShaftManager::OnMoneyUpdate(const LargeNumber& money) {
    (void)money;
    RefreshNewShaftButton();
}

LargeNumber ShaftManager::GetTotalProduction() const {
    LargeNumber total;
    for (int i = 0; i <= activeShafts; ++i) {
        Shaft* shaft = allShafts[static_cast<std::size_t>(i)];
        if (!shaft->manager->IsAssigned()) {
            continue;
        }
        if (const LargeNumber* production = shaft->GetTotalProduction()) {
            total.Add(*production);
        }
    }
    return total;
}

bool ShaftManager::HasAnyManager() const {
    return std::any_of(allShafts.begin(), allShafts.begin() + activeShafts + 1,
                       [](const Shaft* shaft) { return shaft->manager->IsAssigned(); });
}

SavegameMine ShaftManager::GetSavegame() {
    SavegameMine mine;
    GameLevel* level = engine::FindObjectOfType<GameLevel>();
    mine.mineName = level != nullptr ? level->mineName : std::string();
    for (int i = 0; i <= activeShafts; ++i) {
        mine.shafts.push_back(allShafts[static_cast<std::size_t>(i)]->GetSavegame());
    }
    if (lastCollectTimestamp == 0) {
        lastCollectTimestamp = Util::GetTicksNow();
    }
    mine.lastCollectTimestamp = lastCollectTimestamp;
    return mine;
}

void ShaftManager::SetSavegame(const SavegameMine& mine) {
    lastCollectTimestamp = mine.lastCollectTimestamp;
    const int records = std::min<int>(static_cast<int>(mine.shafts.size()), MaxShafts);
    for (int i = 0; i < records; ++i) {
        // Shows shaft i at once; a shaft already shown is not shown again.
        while (activeShafts < i) {
            StartTask(CoNewShaft(true));
        }
        allShafts[static_cast<std::size_t>(i)]->SetSavegame(
            mine.shafts[static_cast<std::size_t>(i)]);
    }
    CheckBarriers();
}

}  // namespace delvora
