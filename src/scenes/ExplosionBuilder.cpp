/*
 * Turns a list of burst descriptions into child objects of an explosion, each with its own
 * particle effect. The descriptions are copied field by field into the effects, so one explosion
 * can mix falling debris with rising smoke.
 */
#include "scenes/ExplosionBuilder.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/ParticleEffect.h"

namespace delvora::scenes {

void AddExplosionBursts(engine::Scene& scene, engine::GameObject& explosion,
                        std::span<const ExplosionBurst> bursts, int sortingOrder) {
    for (const ExplosionBurst& burst : bursts) {
        engine::GameObject* piece = scene.CreateObject(burst.sprite, &explosion);
        auto* particles = piece->AddComponent<engine::ParticleEffect>();
        particles->sprite = burst.sprite;
        particles->burstCount = burst.count;
        particles->velocityMin = burst.velocityMin;
        particles->velocityMax = burst.velocityMax;
        // Fading bursts get a slight upward pull and the others fall: after half a second, debris
        // has gained 4.5 units a second downwards and smoke 0.3 upwards.
        particles->gravity = burst.fade ? engine::Vec2{0, 0.6f} : engine::Vec2{0, -9};
        particles->lifetimeSeconds = burst.lifetime;
        particles->startSize = burst.startSize;
        particles->endSize = burst.endSize;
        particles->maxSpinDegreesPerSecond = burst.spin;
        particles->fadeOut = burst.fade;
        particles->spawnRadius = burst.spawnRadius;
        particles->playOnEnable = true;
        particles->seed = burst.seed;
        particles->sortingOrder = sortingOrder;
    }
}

}  // namespace delvora::scenes
