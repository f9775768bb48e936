#pragma once

#include <string>

#include "engine/Component.h"

namespace delvora {

// Shows scene-authored Arabic text on a world-space text label.
class Fix3dTextCS : public engine::Component {
public:
    // Set by the scene.
    std::string text;
    bool tashkeel = true;
    bool hinduNumbers = true;

    void Start() override;
};

}  // namespace delvora
