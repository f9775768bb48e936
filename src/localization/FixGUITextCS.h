#pragma once

#include <string>

#include "engine/Component.h"

namespace delvora {

// Shows scene-authored Arabic text on a screen overlay label. Our engine has one screen text
// widget, so this serves the same widget as FixUIText.
class FixGUITextCS : public engine::Component {
public:
    // Set by the scene.
    std::string text;
    bool tashkeel = true;
    bool hinduNumbers = true;

    void Start() override;
};

}  // namespace delvora
