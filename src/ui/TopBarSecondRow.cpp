#include "ui/TopBarSecondRow.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/PanelGroup.h"
#include "game/GameManager.h"
#include "ui/MenuBackdrop.h"

namespace delvora {

void TopBarSecondRow::LateUpdate() {
    const engine::Vec2 size = canvas != nullptr ? canvas->ReferenceSize() : engine::Vec2{};
    const bool ownRow = canvas != nullptr && size.x < compactBelowWidth;
    GameManager* game = GameManager::Instance();
    if (size.x != lastCanvasSize_.x || size.y != lastCanvasSize_.y) {
        lastCanvasSize_ = size;
        if (game != nullptr) {
            game->UpdateTopLimit();
        }
    }
    if (plate != nullptr && plate->enabled() != ownRow) {
        plate->SetEnabled(ownRow);
    }
    const bool covered = ownRow && game != nullptr && game->HasOpenMenus();
    // At the backdrop's pace, so the row goes as the menu comes.
    const float step = MenuBackdrop::kFadePerSecond * engine::Time::deltaTime();
    group->alpha =
        covered ? std::max(0.0f, group->alpha - step) : std::min(1.0f, group->alpha + step);
    group->interactable = !covered;
    group->blocksTouches = !covered;
}

}  // namespace delvora
