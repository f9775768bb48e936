#pragma once

#include "boosts/GameProgression.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "game/GameManager.h"
#include "mine/Warehouse.h"

// For tests of the mine's mechanics in a new game: the first-minute guide ends as if the player
// had finished it (everything shown, the guide switched off), so that a test's taps reach the
// managers, the cabin and the collectors.
inline void SkipTutorial() {
    auto* progression = engine::FindObjectOfType<delvora::GameProgression>();
    if (progression == nullptr) {
        return;
    }
    progression->ToggleAllManagers(true);
    progression->ToggleElevator(true);
    progression->DisableAllHighlights();
    delvora::GameManager::Instance()->GetWarehouse()->ShowWorkers();
    progression->gameObject()->SetActive(false);
}
