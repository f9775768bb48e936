#pragma once

#include "engine/Component.h"
#include "engine/Task.h"

namespace delvora {

// Makes the language table load before any label of a later scene needs it: asks for the
// localisation manager every frame until it is ready. It loads no scene.
class StartupManager : public engine::Component {
public:
    void Start() override;

    bool IsWaiting() const { return coWait.IsRunning(); }

private:
    engine::Task CoWaitForTable();

    engine::TaskHandle coWait;
};

}  // namespace delvora
