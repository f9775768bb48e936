#include <algorithm>
#include <exception>
#include <optional>
#include <string>

#include "boosts/Barrier.h"
#include "boosts/BoostManager.h"
#include "core/Util.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "game/GameLevel.h"
#include "game/GameManager.h"
#include "game/SavegameFile.h"
#include "game/SavegameJson.h"
#include "mine/Elevator.h"
#include "mine/ShaftManager.h"
#include "mine/Warehouse.h"
#include "ui/MenuIdleMoney.h"

namespace delvora {

namespace {

constexpr float kSaveIntervalSeconds = 60;

std::optional<SavegameFile> SaveFile() {
    engine::Application* app = engine::Application::Current();
    if (app == nullptr) {
        return std::nullopt;
    }
    return SavegameFile(app->dataFolder().Join(GameManager::SavegameName));
}

float SecondsSinceStart() {
    return static_cast<float>(engine::Time::realtimeSinceStartup());
}

}  // namespace

void GameManager::OnApplicationPause(bool paused) {
    HandlePauseAndFocus(!paused);
}

void GameManager::OnApplicationFocus(bool focused) {
    HandlePauseAndFocus(focused);
}

void GameManager::LoadSavegame() {
    // 1.
    engine::Log::Message("Loading savegame");
    // 2.-5. The twin, else the main file; a damaged file is kept aside and loads as no save.
    SavegameFile::LoadResult result;
    if (std::optional<SavegameFile> file = SaveFile()) {
        result = file->Load();
    }
    std::optional<SavegameFile::Loaded>& loaded = result.loaded;
    activeSaveGame = loaded ? std::make_unique<Savegame>(std::move(loaded->savegame)) : nullptr;
    savingBlocked = !result.unreadable.empty();
    if (savingBlocked) {
        engine::Log::Error(
            "Cannot read the savegame; not writing this run, so that nothing replaces it");
    }
    if (goSaveUnreadable != nullptr) {
        goSaveUnreadable->SetActive(savingBlocked);
    }
    // 6. Without a record for this mine nothing is restored: a new game in this mine.
    if (activeSaveGame != nullptr) {
        if (const SavegameMine* mine = activeSaveGame->GetActiveMine()) {
            RestoreMine(*mine);
        }
    }
    // 7.
    lastSaveTime = SecondsSinceStart();
}

void GameManager::RestoreMine(const SavegameMine& mine) {
    // 1. The loader has checked every amount, so nothing below throws.
    availableMoney = LargeNumber::Parse(mine.money);
    moneyChanged = true;
    // 2.
    if (shaftManager != nullptr) {
        shaftManager->SetSavegame(mine);
    }
    // 3.
    if (warehouse != nullptr) {
        warehouse->SetSavegame(mine.warehouse);
    }
    // 4.
    if (elevator != nullptr) {
        elevator->SetSavegame(mine.elevator);
    }
    // 5.
    boostManager->SetSavegame(mine.boosts);
    // 6. By position: records past the level's barriers are ignored, and barriers without a
    //    record keep their scene state.
    if (level != nullptr) {
        const std::size_t count = std::min(level->barriers.size(), mine.barriers.size());
        for (std::size_t i = 0; i < count; ++i) {
            level->barriers[i]->SetSavegame(mine.barriers[i]);
        }
    }
}

void GameManager::WriteSavegame(bool ignoreSaveTime) {
    // 1. A forced write skips only a second write within the same frame. The seconds since start
    //    cannot tell: they advance after the platform's events, so leaving in the frame right
    //    after a periodic write would look like the same frame and the time of leaving would
    //    never reach the disk.
    if (ignoreSaveTime) {
        if (lastSaveFrameSerial == engine::Time::frameSerial()) {
            return;
        }
    } else if (SecondsSinceStart() - lastSaveTime < kSaveIntervalSeconds) {
        return;
    }
    std::optional<SavegameFile> file = SaveFile();
    if (!file || savingBlocked) {
        return;
    }
    // 2.
    if (activeSaveGame == nullptr) {
        activeSaveGame = std::make_unique<Savegame>();
    }
    // 3.
    activeSaveGame->meta.version = 1;
    activeSaveGame->meta.timestamp = Util::GetTicksNow();
    // 4. and 5. Records of other mines stay as they were loaded.
    FillMine(ReplaceActiveMine());
    // 6.-9.
    try {
        file->Write(SavegameJson::Write(*activeSaveGame));
    } catch (const std::exception& e) {
        // The save time stays, so the next frame pass tries again.
        engine::Log::Error(std::string("Error saving") + e.what());
        return;
    }
    lastSaveTime = SecondsSinceStart();
    lastSaveFrameSerial = engine::Time::frameSerial();
}

SavegameMine& GameManager::ReplaceActiveMine() {
    SavegameMine fresh;
    if (shaftManager != nullptr) {
        fresh = shaftManager->GetSavegame();
    } else if (level != nullptr) {
        fresh.mineName = level->mineName;
    }
    if (SavegameMine* existing = activeSaveGame->FindMine(fresh.mineName)) {
        *existing = std::move(fresh);
        return *existing;
    }
    activeSaveGame->mines.push_back(std::move(fresh));
    engine::Log::Message("MINE COUNT: " + std::to_string(activeSaveGame->mines.size()));
    return activeSaveGame->mines.back();
}

void GameManager::FillMine(SavegameMine& mine) const {
    mine.money = availableMoney.GetAsExpStr();
    if (warehouse != nullptr) {
        mine.warehouse = warehouse->GetSavegame();
    }
    if (elevator != nullptr) {
        mine.elevator = elevator->GetSavegame();
    } else {
        // Written as empty amounts, they would make the file one the loader refuses.
        mine.elevator.storedMoneyBuilding = mine.elevator.storedMoneyElevator =
            LargeNumber().GetAsExpStr();
    }
    mine.boosts = boostManager->GetSavegame();
    mine.barriers.clear();
    if (level != nullptr) {
        for (const Barrier* barrier : level->barriers) {
            mine.barriers.push_back(barrier->GetSavegame());
        }
    }
}

void GameManager::WipeSavegame() {
    std::optional<SavegameFile> file = SaveFile();
    if (!file) {
        return;
    }
    try {
        file->Wipe();
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
    }
}

void GameManager::SaveLastLogin() {
    // 1. While idle earnings are on offer, the earlier time of leaving stays in force.
    if (menuIdleMoney != nullptr && menuIdleMoney->IsMenuOpen()) {
        return;
    }
    // 2.
    boostManager->RefreshBoosts();
    // 3.
    MenuIdleMoney::SaveLastLogin(activeSaveGame.get());
    // 4.
    WriteSavegame(true);
}

void GameManager::HandlePauseAndFocus(bool state) {
    // 1.
    if (!isShowIdleMenu) {
        return;
    }
    // 2.
    if (!state) {
        SaveLastLogin();
        return;
    }
    // 3.
    if (activeSaveGame == nullptr) {
        LoadSavegame();
        engine::Log::Message("no savegame");
        return;
    }
    if (menuIdleMoney != nullptr) {
        menuIdleMoney->Init(activeSaveGame.get());
    }
}

void GameManager::ShowIdleMenu() {
    isShowIdleMenu = true;
    HandlePauseAndFocus(true);
}

}  // namespace delvora
