#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"

namespace delvora {

class Barrier;

// Which mine the scene holds and which barriers stand in it. The save file finds this mine's
// record by mineName and keeps the barriers by their position in the list.
class GameLevel : public engine::Component {
public:
    // Set by the scene.
    std::string mineName;

    // Every barrier active once the shaft manager has laid them out, in scene order; opened
    // barriers stay in the list.
    std::vector<Barrier*> barriers;

    // Gathers the barriers. The save file restores them by position when the scene starts, so
    // the list is filled before any start call: this component sits after the shaft manager on
    // its object and wakes up right after it.
    void Awake() override;
};

}  // namespace delvora
