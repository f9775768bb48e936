#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace delvora {
class Debug_FPS;
}

namespace delvora::scenes {

// The frame-rate label at the screen's bottom left, clear of the navigation buttons; shown from
// the start when the settings ask for it, and toggled with F3.
Debug_FPS* MakeFrameRateLabel(engine::Scene& scene, engine::GameObject* canvas, bool shown);

}  // namespace delvora::scenes
