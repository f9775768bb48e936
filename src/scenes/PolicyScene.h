#pragma once

namespace engine {
class Scene;
}

namespace delvora::scenes {

// "Policy", the first scene: the age panel, the EU consent panel and the agreement for players
// outside the EU, over the mine backdrop. Also brings the text tables for the whole run.
void BuildPolicyScene(engine::Scene& scene);

}  // namespace delvora::scenes
