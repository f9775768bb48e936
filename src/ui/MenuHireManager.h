#pragma once

#include "game/IMoneyUpdate.h"
#include "ui/Menu.h"

namespace engine::widgets {
class Button;
class Text;
}  // namespace engine::widgets

namespace delvora {

class MenuEffectManager;
class Workplace;

// Hires the manager of one workplace; a hire closes every menu and opens the effect menu for the
// same workplace. One menu serves every workplace in turn: InitMenu comes before Show.
class MenuHireManager : public Menu, public IMoneyUpdate {
public:
    // Set by the scene.
    MenuEffectManager* menuEffect = nullptr;
    engine::widgets::Text* txtHireCost = nullptr;
    engine::widgets::Button* btnHire = nullptr;

    void InitMenu(Workplace* newWorkplace) { workplace = newWorkplace; }
    // A money listener only while shown.
    void Show() override;
    void Close() override;
    // Price and button: hiring needs the money and a workplace below its top level.
    void UpdateMenuContent() override;
    void OnMoneyUpdate(const LargeNumber& money) override;
    void Hire();

    Workplace* GetWorkplace() const { return workplace; }

private:
    Workplace* workplace = nullptr;
};

}  // namespace delvora
