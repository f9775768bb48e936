/*
 * Fills the effect menu with one row per possible effect of the current workplace. Show discards
 * the rows of the previous showing, then clones the hidden template for each effect, and
 * addedEntries remembers the clones so that the next Show can remove them. The workplace must be
 * set through InitMenu first.
 */
#include "ui/MenuEffectManager.h"

#include <memory>

#include "boosts/WorkplaceEffect.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/widgets/Image.h"
#include "mine/Workplace.h"
#include "ui/EffectMenuEntry.h"

namespace delvora {

void MenuEffectManager::Awake() {
    templateEntryEffect->SetActive(false);
}

void MenuEffectManager::Show() {
    Menu::Show();
    // 1. The old rows leave the layout at once; their objects go at the end of the frame.
    RemoveEntries();
    // Checked after the removal, so a failed Show leaves an empty list rather than another
    // workplace's rows.
    if (workplace == nullptr) {
        engine::Log::Error("The effect menu was shown without a workplace");
        return;
    }
    // 2.
    for (const std::unique_ptr<WorkplaceEffect>& effect : workplace->GetAllPossibleEffects()) {
        // The row gets a plain pointer; the workplace keeps ownership of the effect.
        addedEntries.push_back(MakeNewEntry(effect.get()));
    }
}

void MenuEffectManager::Close() {
    Menu::Close();
}

void MenuEffectManager::RemoveEntries() {
    engine::Scene& scene = *gameObject()->scene();
    for (engine::GameObject* entry : addedEntries) {
        if (auto* row = entry->GetComponent<EffectMenuEntry>()) {
            row->StopListening();
        }
        entry->SetActive(false);
        scene.Destroy(entry);
    }
    addedEntries.clear();
}

engine::GameObject* MenuEffectManager::MakeNewEntry(WorkplaceEffect* e) {
    // 1.
    engine::GameObject* copy =
        gameObject()->scene()->Instantiate(*templateEntryEffect, templateEntryEffect->parent());
    copy->localScale = templateEntryEffect->localScale;
    // 2. Its creation step runs now; the template stays hidden.
    copy->SetActive(true);
    // 3.
    auto* entry = copy->GetComponent<EffectMenuEntry>();
    // Must follow the activation: the row's Awake puts it in its empty state, which would undo
    // what Init shows.
    entry->Init(workplace, e);
    if (entry->imgIcon != nullptr) {
        // Looked up with find, since operator[] would add an empty entry for an unlisted effect.
        const auto icon = iconByEffectDesc.find(e->GetDesc());
        if (icon != iconByEffectDesc.end()) {
            entry->imgIcon->sprite = icon->second;
        }
    }
    // 4.
    return copy;
}

}  // namespace delvora
