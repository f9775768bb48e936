#include "ui/TopBarSecondRow.h"

#include <algorithm>

#include "engine/Application.h"
#include "engine/Time.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/PanelGroup.h"
#include "game/GameManager.h"
#include "ui/MenuBackdrop.h"

namespace delvora {

void TopBarSecondRow::LateUpdate() {
    // The canvas's shape is looked at again only when the screen or the interface size changed.
    engine::Application* app = engine::Application::Current();
    const int width = app != nullptr ? app->platform().width() : 0;
    const int height = app != nullptr ? app->platform().height() : 0;
    const float scale = canvas != nullptr ? canvas->interfaceScale : 0;
    if (width != lastWidth_ || height != lastHeight_ || scale != lastScale_) {
        lastWidth_ = width;
        lastHeight_ = height;
        lastScale_ = scale;
        ownRow_ = canvas != nullptr && canvas->ReferenceSize().x < compactBelowWidth;
        if (plate != nullptr && plate->enabled() != ownRow_) {
            plate->SetEnabled(ownRow_);
        }
        if (GameManager* game = GameManager::Instance()) {
            game->UpdateTopLimit();
        }
    }
    if (!ownRow_ && group->alpha >= 1) {
        return;  // one row: nothing covers it
    }
    GameManager* game = GameManager::Instance();
    const bool covered = ownRow_ && game != nullptr && game->HasOpenMenus();
    // At the backdrop's pace, so the row goes as the menu comes.
    const float step = MenuBackdrop::kFadePerSecond * engine::Time::deltaTime();
    group->alpha =
        covered ? std::max(0.0f, group->alpha - step) : std::min(1.0f, group->alpha + step);
    group->interactable = !covered;
    group->blocksTouches = !covered;
}

}  // namespace delvora
