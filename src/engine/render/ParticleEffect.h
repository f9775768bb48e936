#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Drawable.h"

namespace engine {

// A burst and/or a stream of small sprites with a random start velocity, gravity, a lifetime,
// a size that goes from startSize to endSize and an optional fade. Simulated in Update with the
// game's frame time; drawn in world space.
class ParticleEffect : public Drawable {
public:
    // Set by the scene.
    std::string sprite;  // empty = a soft round dot
    Color color = Color::White();
    bool fadeOut = true;        // alpha goes to 0 over the lifetime
    int burstCount = 20;        // emitted at once by Play()
    float ratePerSecond = 0;    // emitted continuously while playing
    float durationSeconds = 0;  // the stream stops after this; 0 = until Stop()
    float lifetimeSeconds = 1;
    Vec2 velocityMin{-1, 1};  // world units per second, each axis drawn uniformly
    Vec2 velocityMax{1, 3};
    Vec2 gravity{0, -5};
    float startSize = 0.25f;  // world units
    float endSize = 0.1f;
    float spawnRadius = 0;  // particles start within this distance of the object
    float maxSpinDegreesPerSecond = 0;
    bool playOnEnable = false;  // plays whenever the object is shown
    std::uint32_t seed = 1;

    // Emits the burst and starts the stream (restarts when already playing).
    void Play();
    // Stops emitting; live particles run out their lifetime.
    void Stop();
    // Removes every live particle at once.
    void Clear();
    bool IsPlaying() const { return playing_; }
    // Playing, or particles still alive.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    std::size_t particleCount() const { return particles_.size(); }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Draw(WorldPainter& painter) override;

private:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0;
        float rotation = 0;
        float spin = 0;
    };

    void Emit(int count);
    float Random(float from, float to);

    std::vector<Particle> particles_;
    std::minstd_rand random_;
    bool seeded_ = false;
    bool playing_ = false;
    float playedSeconds_ = 0;
    float emitCarry_ = 0;
};

}  // namespace engine
