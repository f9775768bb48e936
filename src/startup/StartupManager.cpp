#include "startup/StartupManager.h"

#include "localization/LocalizationManager.h"

namespace delvora {

void StartupManager::Start() {
    coWait = StartTask(CoWaitForTable());
}

engine::Task StartupManager::CoWaitForTable() {
    // Without a table this waits for ever; nothing waits on it, so the game goes on.
    while (true) {
        LocalizationManager* manager = LocalizationManager::instance();
        if (manager != nullptr && manager->GetIsReady()) {
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

}  // namespace delvora
