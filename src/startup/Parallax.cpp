#include "startup/Parallax.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "game/GameManager.h"

namespace delvora {

void Parallax::Start() {
    startPos = transform()->localPosition;
    subscribedTo = GameManager::Instance();
    if (subscribedTo != nullptr) {
        cameraToken =
            subscribedTo->OnCameraMove.Subscribe([this](engine::Vec3 p) { OnCameraMove(p); });
    }
    // The manager announced the camera's first place before this layer started.
    OnCameraMove({});
}

void Parallax::OnDestroy() {
    // At scene teardown the game manager may be gone before this layer.
    if (subscribedTo != nullptr && GameManager::Instance() == subscribedTo) {
        subscribedTo->OnCameraMove.Unsubscribe(cameraToken);
    }
    subscribedTo = nullptr;
}

void Parallax::OnCameraMove(engine::Vec3 position) {
    (void)position;
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        return;
    }
    const float y = camera->transform()->GetPosition().y;
    if (y < kLowestFollowedCameraY) {
        return;
    }
    transform()->localPosition = {startPos.x, startPos.y + y * sensivity, startPos.z};
}

}  // namespace delvora
