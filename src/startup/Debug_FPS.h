#pragma once

#include "engine/Component.h"

namespace engine::widgets {
class Text;
}

namespace delvora {

// The frame rate for players who want to see it: the mean of the per-frame rates over each
// interval, written as "30.00 FPS". F3 shows and hides the label; it keeps measuring while
// hidden, so that it shows a current figure at once.
class Debug_FPS : public engine::Component {
public:
    // Set by the scene.
    float updateInterval = 0.5f;
    engine::widgets::Text* txt = nullptr;  // on its own object, shown and hidden as a whole
    bool startShown = false;

    void Start() override;
    void Update() override;

private:
    float accum = 0;
    int frames = 0;
    float timeleft = 0;
};

}  // namespace delvora
