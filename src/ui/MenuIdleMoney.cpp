#include "ui/MenuIdleMoney.h"

#include <cstdint>

#include "core/Util.h"
#include "game/GameManager.h"
#include "game/Savegame.h"
#include "mine/ShaftManager.h"

namespace delvora {

void MenuIdleMoney::SaveLastLogin(Savegame* savegame) {
    // 1.
    const std::int64_t now = Util::GetTicksNow();
    // 2.
    GameManager* game = GameManager::Instance();
    if (game != nullptr && game->GetShaftManager() != nullptr) {
        game->GetShaftManager()->SetLastCollectTimestamp(now);
    }
    // 3.
    if (savegame != nullptr) {
        if (SavegameMine* mine = savegame->GetActiveMine()) {
            mine->lastCollectTimestamp = now;
        }
    }
}

}  // namespace delvora
