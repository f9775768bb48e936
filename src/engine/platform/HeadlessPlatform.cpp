/*
 * Supplies no input of its own; polling just passes on a pending quit signal.
 */
#include "engine/platform/HeadlessPlatform.h"

#include "engine/platform/QuitSignals.h"

namespace engine {

void HeadlessPlatform::PollEvents(PlatformEvents& events, InputState&) {
    if (QuitSignals::TakeQuitRequest()) {
        events.quitRequested = true;
    }
}

}  // namespace engine
