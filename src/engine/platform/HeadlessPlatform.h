#pragma once

#include "engine/platform/Platform.h"

namespace engine {

// No window: a fixed step, as fast as the machine runs. Tests inject input directly.
class HeadlessPlatform final : public Platform {
public:
    HeadlessPlatform(double frameSeconds, int width, int height)
        : frameSeconds_(frameSeconds), width_(width), height_(height) {}

    void PollEvents(PlatformEvents& events, InputState& input) override;
    double NextFrameSeconds() override { return frameSeconds_; }
    bool IsHeadless() const override { return true; }
    int width() const override { return width_; }
    int height() const override { return height_; }

    void SetSize(int width, int height) {
        width_ = width;
        height_ = height;
    }

private:
    double frameSeconds_;
    int width_;
    int height_;
};

}  // namespace engine
