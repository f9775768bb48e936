#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"

namespace delvora {

class GameManager;

// A background layer that follows the camera's height by a share of it: 1 stands still on
// screen, less lags behind and reads as farther away. Deep in the mine, where no layer is in
// sight, the layers stay where they were last put.
class Parallax : public engine::Component {
public:
    // Below this camera height the layers are no longer moved.
    static constexpr float kLowestFollowedCameraY = -15;

    // Set by the scene.
    float sensivity = 1;

    void Start() override;
    void OnDestroy() override;
    // The camera-moved handler; it reads the main camera's height itself.
    void OnCameraMove(engine::Vec3 position);

private:
    engine::Vec3 startPos{};
    GameManager* subscribedTo = nullptr;
    engine::Event<engine::Vec3>::Token cameraToken = 0;
};

}  // namespace delvora
