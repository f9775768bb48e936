#pragma once

namespace engine {
class Scene;
}

namespace delvora::scenes {

// Every drawing kind and widget of the engine on one screen: the look check of the drawing layer
// and the fixture of its screenshot test ("engine-demo").
void BuildEngineDemoScene(engine::Scene& scene);

}  // namespace delvora::scenes
