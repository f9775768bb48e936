#pragma once

#include "engine/Component.h"
#include "game/IFrameUpdate.h"
#include "ui/MenuState.h"

namespace engine::widgets {
class PanelGroup;
}

namespace delvora {

// The base of every pop-up screen. A menu stays in the scene for good: it is shown and hidden by
// fading the panel group on its own object and scaling the object itself, and it is driven by
// the GameManager's frame pass. Closing any menu closes every open menu.
//
// Subclasses override the hooks; an override of Show or Close calls the base first.
class Menu : public engine::Component, public IFrameUpdate {
public:
    // Registers with the GameManager, then OnStart().
    void Start() final;
    void OnFrameUpdate() override;

    // Once, when the scene starts.
    virtual void OnStart() {}
    virtual void Show();
    virtual void Close();
    // The desktop's Escape (a phone's back gesture) on the topmost menu. Menus that hold money
    // or a reward the player has earned pay it out instead of throwing it away.
    virtual void Back() { Close(); }
    // Once per frame while open.
    virtual void OnUpdateFrame() {}
    // Refreshes every text and button from the game state; Show calls it before the first
    // visible frame.
    virtual void UpdateMenuContent() {}

    bool IsMenuOpen() const {
        return currentState == MenuState::Open || currentState == MenuState::Opening;
    }
    MenuState GetState() const { return currentState; }

protected:
    // The panel group on the menu's own object, looked up when first needed.
    engine::widgets::PanelGroup* GetPanelGroup();

private:
    void MenuTransition();

    engine::widgets::PanelGroup* panelGroup = nullptr;
    bool reportedMissingPanel = false;
    // Not Closed: the first frames fade a freshly built menu out and shrink it.
    MenuState currentState = MenuState::Closing;
};

}  // namespace delvora
