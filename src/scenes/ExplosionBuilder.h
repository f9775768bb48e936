#pragma once

#include <cstdint>
#include <span>

#include "engine/Math.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace delvora::scenes {

// One particle burst of an explosion: debris that falls (fade false) or dust and smoke that
// drift up and fade (fade true).
struct ExplosionBurst {
    const char* sprite;
    int count;
    engine::Vec2 velocityMin, velocityMax;
    float lifetime, startSize, endSize, spin, spawnRadius;
    bool fade;
    std::uint32_t seed;
};

// Adds one child per burst under the explosion object; each plays when the object is shown.
void AddExplosionBursts(engine::Scene& scene, engine::GameObject& explosion,
                        std::span<const ExplosionBurst> bursts, int sortingOrder);

}  // namespace delvora::scenes
