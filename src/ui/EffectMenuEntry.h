#pragma once

#include "engine/Component.h"
#include "game/IMoneyUpdate.h"

namespace engine::widgets {
class Button;
class Image;
class Slider;
class Text;
}  // namespace engine::widgets

namespace delvora {

class GameManager;
class Menu;
class Workplace;
class WorkplaceEffect;

// One row of the effect menu: description, price, duration and cooldown, the time left in the
// running phase with a bar (green while active, red while cooling down) and a buy button. While
// any effect of the workplace runs or cools down, no row of it can be bought.
class EffectMenuEntry : public engine::Component, public IMoneyUpdate {
public:
    // Set by the scene.
    engine::widgets::Text* txtDesc = nullptr;
    engine::widgets::Text* txtTime = nullptr;
    engine::widgets::Button* btnBuy = nullptr;
    engine::widgets::Text* txtCost = nullptr;
    engine::widgets::Text* txtDuration = nullptr;
    engine::widgets::Slider* sliderTime = nullptr;  // the share of the phase still to run
    engine::widgets::Image* imgIcon = nullptr;      // may be absent

    // Creation: its menu found, no time, no bar, nothing to buy yet.
    void Awake() override;
    // Money listener from its first frame until its menu replaces it.
    void Start() override;
    // Called by the menu before it destroys the row. Not left to the row's own destruction: when
    // the whole scene goes, the game manager may already be gone.
    void StopListening();
    // The running time and the bar, while the menu is open.
    void Update() override;

    void Init(Workplace* newW, WorkplaceEffect* newE);
    void Refresh();
    bool CanBuyThisEffect() const;
    void Buy();
    void OnMoneyUpdate(const LargeNumber& money) override;

    WorkplaceEffect* GetEffect() const { return e; }

private:
    Menu* menu = nullptr;
    GameManager* registeredWith = nullptr;
    Workplace* w = nullptr;
    WorkplaceEffect* e = nullptr;
};

}  // namespace delvora
