/*
 * Finds a mine's record by a linear search on its name, which the current level supplies for the
 * active mine.
 */
#include "game/Savegame.h"

#include "game/GameLevel.h"
#include "game/GameManager.h"

namespace delvora {

SavegameMine* Savegame::GetActiveMine() {
    GameManager* game = GameManager::Instance();
    if (game == nullptr || game->GetLevel() == nullptr) {
        return nullptr;
    }
    return FindMine(game->GetLevel()->mineName);
}

SavegameMine* Savegame::FindMine(std::string_view mineName) {
    for (SavegameMine& mine : mines) {
        if (mine.mineName == mineName) {
            // Points into the vector, so adding a mine can invalidate it.
            return &mine;
        }
    }
    return nullptr;
}

const SavegameMine* Savegame::FindMine(std::string_view mineName) const {
    // The search itself modifies nothing, so casting const away changes no record.
    return const_cast<Savegame*>(this)->FindMine(mineName);
}

}  // namespace delvora
