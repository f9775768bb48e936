/*
 * Switches sprites by comparing a fill fraction with each state's threshold, afresh at every
 * refresh, so a falling load hides them again.
 */
#include "mine/ElevatorFillStateRenderer.h"

#include "core/LargeNumber.h"
#include "engine/render/SpriteRenderer.h"

namespace delvora {

void ElevatorFillStateRenderer::Awake() {
    for (ElevatorFillState& state : fillStates) {
        for (engine::SpriteRenderer* sprite : state.sprites) {
            sprite->SetEnabled(false);
        }
    }
}

void ElevatorFillStateRenderer::Refresh(const LargeNumber& current, const LargeNumber& max) {
    const float f = LargeNumber::GetFloatDiff(current, max);
    for (std::size_t i = 0; i < fillStates.size(); ++i) {
        // With thresholds 0.3 and 0.6, a fraction of 0.1 lights only state 0, and 0.7 lights both.
        const bool shown = f >= fillStates[i].value || (i == 0 && f > 0);
        for (engine::SpriteRenderer* sprite : fillStates[i].sprites) {
            sprite->SetEnabled(shown);
        }
    }
}

}  // namespace delvora
