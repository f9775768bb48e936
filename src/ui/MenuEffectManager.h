#pragma once

#include <map>
#include <string>
#include <vector>

#include "ui/Menu.h"

namespace engine {
class GameObject;
}

namespace delvora {

class Workplace;
class WorkplaceEffect;

// Lists the three timed effects of one workplace with a buy button each. The rows are built
// anew from the template on every Show, so they always show the workplace asked for. One menu
// serves every workplace in turn: InitMenu comes before Show.
class MenuEffectManager : public Menu {
public:
    // Set by the scene.
    engine::GameObject* templateEntryEffect = nullptr;  // carries an EffectMenuEntry
    // The icon of each effect, by its description; an effect not named keeps the template's.
    std::map<std::string, std::string> iconByEffectDesc;

    // Creation: the template is hidden.
    void Awake() override;
    void InitMenu(Workplace* newWorkplace) { workplace = newWorkplace; }
    // Rebuilds the rows, also when the menu was open already.
    void Show() override;
    void Close() override;
    engine::GameObject* MakeNewEntry(WorkplaceEffect* e);

    Workplace* GetWorkplace() const { return workplace; }
    const std::vector<engine::GameObject*>& GetEntries() const { return addedEntries; }

private:
    void RemoveEntries();

    Workplace* workplace = nullptr;
    std::vector<engine::GameObject*> addedEntries;  // owned: destroyed by the next Show
};

}  // namespace delvora
