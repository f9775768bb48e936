/*
 * Simulates a pool of short-lived quads that share one texture, colour and size curve. Play emits
 * the burst and opens the stream, Update emits the stream's share for the frame, then moves and
 * ages the particles, and Draw derives size and alpha from age alone. Positions are in world space
 * once emitted, so live particles do not follow the object when it moves.
 */
#include "engine/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/WorldPainter.h"

namespace engine {

namespace {
// A runaway rate must not eat the frame.
constexpr std::size_t kMaxParticles = 2000;
}  // namespace

float ParticleEffect::Random(float from, float to) {
    if (!seeded_) {
        // Seeding waits for the first random number, so a seed set after construction still
        // counts. Later changes to it do nothing, and Play continues the sequence.
        random_.seed(seed == 0 ? 1 : seed);
        seeded_ = true;
    }
    // The distribution needs its bounds in order, so a swapped minimum and maximum also work.
    std::uniform_real_distribution<float> distribution(std::min(from, to), std::max(from, to));
    return from == to ? from : distribution(random_);
}

void ParticleEffect::Emit(int count) {
    Vec2 origin = gameObject()->GetPosition().xy();
    // At the cap the rest of the count is dropped, not postponed.
    for (int i = 0; i < count && particles_.size() < kMaxParticles; ++i) {
        Particle p;
        p.position = origin;
        if (spawnRadius > 0) {
            float angle = Random(0, 2 * std::numbers::pi_v<float>);
            // The square root spreads particles evenly over the disc: a draw of 0.25 lands at half
            // the radius, which encloses a quarter of the area.
            float distance = spawnRadius * std::sqrt(Random(0, 1));
            p.position = origin + Vec2{std::cos(angle), std::sin(angle)} * distance;
        }
        p.velocity = {Random(velocityMin.x, velocityMax.x), Random(velocityMin.y, velocityMax.y)};
        p.rotation = maxSpinDegreesPerSecond != 0 ? Random(0, 360) : 0;
        p.spin = Random(-maxSpinDegreesPerSecond, maxSpinDegreesPerSecond);
        particles_.push_back(p);
    }
}

void ParticleEffect::Play() {
    playing_ = true;
    playedSeconds_ = 0;
    emitCarry_ = 0;
    Emit(std::max(0, burstCount));
    if (ratePerSecond <= 0) {
        // A pure burst has nothing more to emit.
        playing_ = false;
    }
}

void ParticleEffect::Stop() {
    playing_ = false;
}

void ParticleEffect::Clear() {
    particles_.clear();
}

void ParticleEffect::OnEnable() {
    if (playOnEnable) {
        Play();
    }
}

void ParticleEffect::OnDisable() {
    playing_ = false;
    particles_.clear();
}

void ParticleEffect::Update() {
    const float dt = Time::deltaTime();
    if (playing_) {
        playedSeconds_ += dt;
        emitCarry_ += ratePerSecond * dt;
        // The fraction is carried over: at 20 a second and 0.02 s frames the carry goes 0.4, 0.8,
        // 1.2, which emits one and keeps 0.2.
        int count = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(count);
        Emit(count);
        if (durationSeconds > 0 && playedSeconds_ >= durationSeconds) {
            playing_ = false;
        }
    }
    // Particles emitted this frame also move and age by the whole frame.
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = p.velocity + gravity * dt;
        p.position = p.position + p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    const float lifetime = std::max(lifetimeSeconds, 0.0f);
    std::erase_if(particles_, [lifetime](const Particle& p) { return p.age >= lifetime; });
}

void ParticleEffect::Draw(WorldPainter& painter) {
    if (particles_.empty() || color.a <= 0) {
        return;
    }
    SDL_Texture* texture = nullptr;
    if (!sprite.empty()) {
        // One picture serves all particles, so its density follows the larger end of the size
        // range.
        float pixels = std::max(startSize, endSize) * painter.pixelsPerUnit();
        Vec2 natural = painter.sprites().NaturalPixels(sprite);
        if (natural.x > 0) {
            const SpriteLibrary::Picture* picture =
                painter.sprites().Get(sprite, SpriteLibrary::DensityFor(pixels / natural.x));
            texture = picture != nullptr ? picture->texture : nullptr;
        }
    } else {
        texture = painter.sprites().Disc();
    }
    if (texture == nullptr) {
        return;
    }
    // Kept above zero for the division below.
    const float lifetime = std::max(lifetimeSeconds, 1e-4f);
    for (const Particle& p : particles_) {
        float t = std::clamp(p.age / lifetime, 0.0f, 1.0f);
        float size = startSize + (endSize - startSize) * t;
        Color tint = color.WithAlpha(color.a * (fadeOut ? 1 - t : 1));
        painter.DrawQuad(texture, nullptr, {p.position, p.rotation}, {}, {size, size}, false, false,
                         tint);
    }
}

}  // namespace engine
