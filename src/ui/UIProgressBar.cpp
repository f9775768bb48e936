#include "ui/UIProgressBar.h"

#include "engine/render/SpriteRenderer.h"

namespace delvora {

void UIProgressBar::Awake() {
    if (sprProgressFull != nullptr) {
        startupPosOffset = sprProgressFull->transform()->localPosition;
    }
}

void UIProgressBar::Start() {
    SetProgress(0);
}

void UIProgressBar::SetProgress(float f) {
    if (sprProgressFull == nullptr) {
        return;
    }
    engine::GameObject* fill = sprProgressFull->transform();
    fill->localScale = {f, 1, 1};
    fill->localPosition = startupPosOffset * f;
}

void UIProgressBar::ToggleProgress(bool b) {
    if (sprProgressEmpty != nullptr) {
        sprProgressEmpty->SetEnabled(b);
    }
    if (sprProgressFull != nullptr) {
        sprProgressFull->SetEnabled(b);
    }
}

}  // namespace delvora
