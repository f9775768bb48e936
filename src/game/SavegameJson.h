#pragma once

#include <string>
#include <string_view>

#include "game/Savegame.h"

namespace delvora {

// The save file's text: one compact JSON object whose records list their members in the order of
// the record types. The reader takes members in any order, ignores members it does not know and
// leaves missing ones at their construction values; both directions keep the member names and
// number forms, so a file written by another build of the game reads the same.
class SavegameJson {
public:
    // The warehouse's storedMoney is always written as "" and a barrier's state as 0: neither is
    // part of the game's state.
    static std::string Write(const Savegame& savegame);
    // Throws SavegameError for text that is not JSON or a member of the wrong kind (a text where a
    // number belongs, a fraction or an out-of-range number where a whole number belongs).
    static Savegame Read(std::string_view text);
};

}  // namespace delvora
