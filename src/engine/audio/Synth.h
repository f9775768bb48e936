#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

// Interleaved samples, full scale = 1.
struct PcmBuffer {
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> samples;

    std::size_t frameCount() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
    double durationSeconds() const {
        return sampleRate > 0 ? static_cast<double>(frameCount()) / sampleRate : 0.0;
    }
};

// Renders the game's sounds from small parameter tables, so the repository carries no audio
// files. Pure functions of their arguments: the same call gives the same samples.
class Synth {
public:
    static constexpr int kDefaultSampleRate = 44100;

    static std::span<const std::string_view> EffectNames();
    static bool HasEffect(std::string_view name);
    // Nothing for a name without an effect.
    static std::optional<double> EffectSeconds(std::string_view name);
    // Mono; starts and ends in silence.
    static std::optional<PcmBuffer> RenderEffect(std::string_view name,
                                                 int sampleRate = kDefaultSampleRate);

    static double MusicLoopSeconds();
    // Stereo. Notes that ring past the end are folded back onto the start, so the buffer repeats
    // without a seam.
    static PcmBuffer RenderMusicLoop(int sampleRate = kDefaultSampleRate);
};

}  // namespace engine
