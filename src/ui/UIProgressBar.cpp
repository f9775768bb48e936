/*
 * Keeps the fill sprite's full-bar offset and its object at hand for the inline SetProgress.
 */
#include "ui/UIProgressBar.h"

#include "engine/render/SpriteRenderer.h"

namespace delvora {

void UIProgressBar::Awake() {
    if (sprProgressFull != nullptr) {
        startupPosOffset = sprProgressFull->transform()->localPosition;
    }
}

void UIProgressBar::Start() {
    // Must follow Awake: progress 0 moves the fill to offset zero, which Awake would then record
    // as the full-bar position.
    SetProgress(0);
}

engine::GameObject* UIProgressBar::RememberFill() {
    fillRenderer_ = sprProgressFull;
    fill_ = sprProgressFull->transform();
    return fill_;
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
