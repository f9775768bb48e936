#pragma once

#include <cstdint>
#include <filesystem>

#include "engine/platform/Platform.h"

union SDL_Event;

namespace engine {

// A real window in portrait 9:16, resizable, paced to 30 frames per second with vsync off.
class SdlPlatform final : public Platform {
public:
    // requestedWidth/Height 0 = the last size used, else one that fits the display.
    SdlPlatform(int requestedWidth, int requestedHeight, std::filesystem::path windowStateFile);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    void PollEvents(PlatformEvents& events, InputState& input) override;
    void WaitForEvents(PlatformEvents& events, InputState& input, double maxSeconds) override;
    double NextFrameSeconds() override;
    bool IsHeadless() const override { return false; }
    int width() const override;
    int height() const override;
    SDL_Window* window() const override { return window_; }

    static constexpr double kTargetFramesPerSecond = 30.0;

private:
    void ChooseInitialSize(int& width, int& height) const;
    void RememberSize() const;
    void HandleEvent(const SDL_Event& event, PlatformEvents& events, InputState& input);

    SDL_Window* window_ = nullptr;
    std::filesystem::path windowStateFile_;
    std::uint64_t lastFrameCounter_ = 0;
};

}  // namespace engine
