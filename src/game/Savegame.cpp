#include "game/Savegame.h"

namespace delvora {

SavegameMine* Savegame::FindMine(std::string_view mineName) {
    for (SavegameMine& mine : mines) {
        if (mine.mineName == mineName) {
            return &mine;
        }
    }
    return nullptr;
}

const SavegameMine* Savegame::FindMine(std::string_view mineName) const {
    return const_cast<Savegame*>(this)->FindMine(mineName);
}

}  // namespace delvora
