#include "ads/AdManager.h"
#include "game/GameManager.h"

namespace delvora {

// A frame after the mine starts, so that listeners registered in their own start calls hear
// whether an ad loaded while the scene was loading.
engine::Task GameManager::DelayedAdCheck() {
    co_await engine::NextFrame{};
    OnVideoAdStateChange.Raise(AdManager::IsVideoAdReady());
}

}  // namespace delvora
