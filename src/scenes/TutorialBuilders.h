#pragma once

namespace engine {
class Scene;
}

namespace delvora {
class GameProgression;
}

namespace delvora::scenes {

// The first-minute guide: a bouncing hand with a soft glow and a one-line hint at the first
// shaft, at the elevator and at the warehouse, shown one at a time by the tutorial. Built after
// the whole mine, so that it starts once the save file has been read. Nothing of it takes taps.
GameProgression* MakeTutorial(engine::Scene& scene);

}  // namespace delvora::scenes
