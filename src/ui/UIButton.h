#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"

namespace engine {
class SpriteRenderer;
class TextRenderer;
}  // namespace engine

namespace delvora {

// A tappable sprite in the mine itself (level signs, the new-shaft button, barrier buttons).
// The touch handling finds it by a ray cast on the "Touchable" layer, so its object (or a child)
// needs an engine::BoxCollider2D on that layer.
class UIButton : public engine::Component {
public:
    // Set by the scene.
    engine::TextRenderer* txtLabel = nullptr;
    // Invoked in order on a tap. Not gated by IsInteractable(): an action that must not run on
    // a disabled button tests it itself.
    engine::Event<> onClick;

    void AddListener(std::function<void()> action) { onClick.Subscribe(std::move(action)); }

    // Takes the sprite from the object and records the rest size.
    void Awake() override;

    // Pressed look while a finger rests on the button.
    void OnHoverBegin();
    void OnHoverEnd();
    void OnClick();
    // A disabled button shows its sprite at alpha 0.75 and its label at 0.5, colours kept.
    void ToggleInteractableState(bool b);
    bool IsInteractable() const { return isInteractable; }

    engine::SpriteRenderer* GetSprite() const { return sprRenderer; }
    engine::Vec3 GetStartScale() const { return startScale; }

private:
    engine::SpriteRenderer* sprRenderer = nullptr;
    engine::Vec3 startScale{1, 1, 1};
    bool isInteractable = true;
};

}  // namespace delvora
