#pragma once

#include "ui/Menu.h"

namespace delvora {

struct Savegame;

// The idle-earnings menu: pays the mine for the time the player was away.
class MenuIdleMoney : public Menu {
public:
    // Records now as the time of leaving: in the shaft manager and, when the save has a record
    // of this mine, in that record. The game manager calls it whenever the game goes to the
    // background (except while this menu is open); the idle earnings count from here.
    static void SaveLastLogin(Savegame* savegame);
};

}  // namespace delvora
