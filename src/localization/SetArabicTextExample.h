#pragma once

#include <string>

#include "engine/Component.h"

namespace delvora {

// Demonstrates shaping on a screen label: the text as stored, then its display form.
class SetArabicTextExample : public engine::Component {
public:
    // Set by the scene.
    std::string text;

    void Start() override;
};

}  // namespace delvora
