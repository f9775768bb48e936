#pragma once

#include <string>

#include "engine/Component.h"

namespace delvora {

// Shows Arabic text written into the scene (not taken from the table) on a screen label.
class FixUIText : public engine::Component {
public:
    // Set by the scene.
    std::string text;
    bool tashkeel = true;
    bool hinduNumbers = true;

    void Start() override;
};

}  // namespace delvora
