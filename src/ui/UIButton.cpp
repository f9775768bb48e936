/*
 * Shows a world-space button's state through its transform and its sprite and label colours. Awake
 * must run before any hover call, since both hover handlers set the scale from the size it
 * records.
 */
#include "ui/UIButton.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

namespace delvora {

namespace {
constexpr float kHoverScale = 1.25f;
constexpr float kDisabledSpriteAlpha = 0.75f;
constexpr float kDisabledLabelAlpha = 0.5f;
}  // namespace

void UIButton::Awake() {
    sprRenderer = GetComponent<engine::SpriteRenderer>();
    startScale = transform()->localScale;
}

void UIButton::OnHoverBegin() {
    if (!isInteractable) {
        return;
    }
    transform()->localScale = startScale * kHoverScale;
}

void UIButton::OnHoverEnd() {
    // Not gated, so a button disabled while hovered still returns to its rest size.
    transform()->localScale = startScale;
}

void UIButton::OnClick() {
    onClick.Raise();
}

void UIButton::ToggleInteractableState(bool b) {
    isInteractable = b;
    if (sprRenderer != nullptr) {
        sprRenderer->color = sprRenderer->color.WithAlpha(b ? 1.0f : kDisabledSpriteAlpha);
    }
    if (txtLabel != nullptr) {
        txtLabel->color = txtLabel->color.WithAlpha(b ? 1.0f : kDisabledLabelAlpha);
    }
}

}  // namespace delvora
