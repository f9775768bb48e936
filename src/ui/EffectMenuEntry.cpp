#include "ui/EffectMenuEntry.h"

#include <string>

#include "boosts/WorkplaceEffect.h"
#include "engine/GameObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "game/GameManager.h"
#include "localization/FixedTexts.h"
#include "localization/LocalizationManager.h"
#include "mine/Workplace.h"
#include "ui/Menu.h"

namespace delvora {

namespace {

const engine::Color kAffordableColor = engine::Color::Black();
const engine::Color kUnaffordableColor = engine::Color::Hex(0xe04040);
const engine::Color kUnavailableColor{0, 0, 0, 0.5f};
const engine::Color kActiveColor = engine::Color::Hex(0x41c86a);
const engine::Color kCooldownColor = engine::Color::Hex(0xe05050);

std::string Localized(const std::string& key) {
    LocalizationManager* localization = LocalizationManager::instance();
    return localization != nullptr ? localization->GetLocalizedValue(key) : key;
}

Menu* FindParentMenu(const engine::GameObject* object) {
    for (engine::GameObject* parent = object->parent(); parent != nullptr;
         parent = parent->parent()) {
        if (auto* found = parent->GetComponent<Menu>()) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

void EffectMenuEntry::Awake() {
    menu = FindParentMenu(gameObject());
    txtTime->SetText("");
    sliderTime->gameObject()->SetActive(false);
    Refresh();
}

void EffectMenuEntry::Start() {
    registeredWith = GameManager::Instance();
    if (registeredWith != nullptr) {
        registeredWith->AddUpdateMoney(this);
    }
}

void EffectMenuEntry::StopListening() {
    if (registeredWith != nullptr) {
        registeredWith->RemoveUpdateMoney(this);
        registeredWith = nullptr;
    }
}

void EffectMenuEntry::Init(Workplace* newW, WorkplaceEffect* newE) {
    // 1. to 3. The price is written only here: it stays the one of the moment the menu opened.
    w = newW;
    e = newE;
    txtDesc->SetText(FixedTexts::ForLabel(e->GetDesc()));
    txtCost->SetText(e->GetCost().GetAsString());
    // 4.
    txtDuration->SetText(
        FixedTexts::ForLabel(Localized("Duration") + ": " + e->GetEffectTimeAsString() + "\n" +
                             Localized("Cooldown") + ": " + e->GetEffectCooldownAsString()));
    // 5.
    Refresh();
}

bool EffectMenuEntry::CanBuyThisEffect() const {
    if (w == nullptr) {
        return false;
    }
    // Whichever of the workplace's effects is current blocks all three rows.
    WorkplaceEffect* current = w->GetEffect();
    return current == nullptr || current->GetState() == WorkplaceEffect::State::Ready;
}

void EffectMenuEntry::Refresh() {
    if (CanBuyThisEffect()) {
        const bool affordable = GameManager::Instance()->HasMoney(e->GetCost());
        btnBuy->interactable = affordable;
        txtCost->color = affordable ? kAffordableColor : kUnaffordableColor;
        // Weight as well as colour, for players who cannot tell red from black.
        txtCost->bold = affordable;
    } else {
        btnBuy->interactable = false;
        txtCost->color = kUnavailableColor;
        txtCost->bold = false;
    }
}

void EffectMenuEntry::Buy() {
    // 1.
    if (!CanBuyThisEffect()) {
        return;
    }
    // 2.
    GameManager* game = GameManager::Instance();
    if (!game->TrySpend(e->GetCost(), true, false)) {
        return;
    }
    // 3. The workplace's slot now holds only this effect.
    e->Activate();
    w->AddEffect(e);
    // 4. The other rows refresh on the next frame pass, which disables their buttons.
    Refresh();
    game->TriggerMoneyChange();
    game->PlaySound("Buy");
}

void EffectMenuEntry::OnMoneyUpdate(const LargeNumber& money) {
    (void)money;
    Refresh();
}

void EffectMenuEntry::Update() {
    // 1.
    if (menu == nullptr || !menu->IsMenuOpen() || e == nullptr) {
        return;
    }
    // 2. Reading the state moves it on with the clock.
    const WorkplaceEffect::State state = e->GetState();
    if (state == WorkplaceEffect::State::Ready) {
        txtTime->SetText("");
        sliderTime->gameObject()->SetActive(false);
        return;
    }
    // 3. The bar runs down over each phase.
    sliderTime->gameObject()->SetActive(true);
    sliderTime->fillColor =
        state == WorkplaceEffect::State::Cooldown ? kCooldownColor : kActiveColor;
    txtTime->SetText(FixedTexts::ForLabel(e->GetTimeAsString()));
    sliderTime->SetValueWithoutNotify(1 - e->GetProgress());
}

}  // namespace delvora
