#pragma once

#include <cstdint>

namespace engine {

// The values behind Time, owned by the Application.
struct FrameTime {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    double time = 0;
    double realtimeSinceStartup = 0;
    std::uint64_t frameCount = 0;
    std::uint64_t frameSerial = 0;
    std::int64_t utcTicks = 0;
    std::int64_t localOffsetTicks = 0;
};

// Frame timing of the running Application, read once per frame (every reader within a frame sees
// the same values, the wall clock included).
class Time {
public:
    // Scaled game seconds of this frame. Inline: every worker and animator reads it every frame.
    static float deltaTime() { return frame_ != nullptr ? frame_->deltaTime : 0.0f; }
    static float unscaledDeltaTime();  // real (or fixed-step) seconds of this frame
    static float timeScale();
    static void SetTimeScale(float scale);
    static double time();                  // scaled game seconds since start
    static double realtimeSinceStartup();  // unscaled seconds since start
    static std::uint64_t frameCount();
    // Advances at the very start of every frame, before the platform's events are delivered (and
    // while frames are held), so lifecycle calls delivered at a frame's start share that frame's
    // serial; frameCount only advances after them.
    static std::uint64_t frameSerial();
    // The wall clock as sampled at the start of this frame (UTC ticks of 100 ns since year 1).
    static std::int64_t UtcNowTicks();
    static std::int64_t LocalNowTicks();

private:
    friend class Application;
    // The running Application's frame values; set and cleared by it.
    inline static const FrameTime* frame_ = nullptr;
};

}  // namespace engine
