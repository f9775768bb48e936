#pragma once

#include "engine/Component.h"

namespace delvora {

class Menu;
class MenuOptions;

// Keys of the desktop: M music, S sound, N notation, F1 the key list. They go through the
// options menu's widgets, so the menu shows what the key changed and the same operations run.
// Escape (close every menu) belongs to the GameManager's input.
class DesktopShortcuts : public engine::Component {
public:
    // Set by the scene.
    MenuOptions* menuOptions = nullptr;
    Menu* menuKeys = nullptr;

    void Update() override;
};

}  // namespace delvora
