#pragma once

#include <string>

#include "engine/Component.h"

namespace delvora {

// A label whose text comes from the language table. It fills itself once, when its scene starts,
// so it keeps the language that was loaded then.
class LocalizedText : public engine::Component {
public:
    // Set by the scene.
    std::string key;

    void Start() override;
    // Writes the key's text into every text widget on this object (screen and world).
    void UpdateLocalization();
};

}  // namespace delvora
