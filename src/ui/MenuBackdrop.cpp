/*
 * Fades the backdrop toward shownAlpha while the GameManager reports open menus and toward zero
 * otherwise, with min and max stopping each step at its end value.
 */
#include "ui/MenuBackdrop.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/widgets/PanelGroup.h"
#include "game/GameManager.h"

namespace delvora {

void MenuBackdrop::LateUpdate() {
    GameManager* game = GameManager::Instance();
    const bool anyOpen = game != nullptr && game->HasOpenMenus();
    const float step = kFadePerSecond * engine::Time::deltaTime();
    panel->alpha =
        anyOpen ? std::min(shownAlpha, panel->alpha + step) : std::max(0.0f, panel->alpha - step);
    // Follows the menus, not the alpha, so taps get through while the dimming still fades out.
    panel->blocksTouches = anyOpen;
}

}  // namespace delvora
