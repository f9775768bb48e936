/*
 * Fills the barrier list with one scene-wide search on waking.
 */
#include "game/GameLevel.h"

#include "boosts/Barrier.h"
#include "engine/Application.h"

namespace delvora {

void GameLevel::Awake() {
    barriers = engine::FindObjectsOfType<Barrier>();
}

}  // namespace delvora
