#include "engine/audio/Voice.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace engine::synth {

namespace {

constexpr double kTwoPi = 6.283185307179586;
// Partials above this fraction of the sample rate are dropped instead of aliasing.
constexpr double kHighestPartialOfRate = 0.45;
// Phases are 32-bit fixed-point turns: they wrap by themselves and their top bits index a table.
constexpr double kPhaseTurn = 4294967296.0;

struct Partial {
    double ratio;
    double amplitude;
    double decayScale;  // how much faster than the fundamental this partial dies away
};

constexpr std::array<Partial, 1> kSine{{{1, 1, 1}}};
constexpr std::array<Partial, 4> kTriangle{
    {{1, 1, 1}, {3, -1.0 / 9, 1}, {5, 1.0 / 25, 1}, {7, -1.0 / 49, 1}}};
constexpr std::array<Partial, 3> kSquare{{{1, 1, 1}, {3, 0.28, 1.4}, {5, 0.1, 1.8}}};
constexpr std::array<Partial, 3> kPad{{{1, 1, 1}, {2, 0.22, 1}, {3, 0.07, 1}}};
constexpr std::array<Partial, 3> kPluck{{{1, 1, 1}, {2, 0.4, 2}, {3, 0.15, 3.5}}};
constexpr std::array<Partial, 4> kBell{
    {{1, 1, 1}, {2.01, 0.45, 1.7}, {3.02, 0.2, 2.6}, {4.2, 0.1, 3.8}}};

std::span<const Partial> PartialsOf(Wave wave) {
    switch (wave) {
        case Wave::Sine:
            return kSine;
        case Wave::Triangle:
            return kTriangle;
        case Wave::Square:
            return kSquare;
        case Wave::Pad:
            return kPad;
        case Wave::Pluck:
            return kPluck;
        case Wave::Bell:
            return kBell;
        case Wave::Noise:
            return {};
    }
    return {};
}

// One cycle of a wave made of whole-number partials. The linear interpolation error at this size
// stays below 1e-6, far under the 16-bit step.
class CycleTable {
public:
    explicit CycleTable(std::span<const Partial> partials) {
        for (std::uint32_t i = 0; i <= kSize; ++i) {
            double value = 0;
            for (const Partial& partial : partials) {
                value += partial.amplitude * std::sin(kTwoPi * partial.ratio * i / kSize);
            }
            table_[i] = static_cast<float>(value);
        }
    }
    float operator()(std::uint32_t phase) const {
        std::uint32_t index = phase >> kFractionBits;
        float fraction = static_cast<float>(phase & kFractionMask) * kPerFractionStep;
        return table_[index] + (table_[index + 1] - table_[index]) * fraction;
    }

    // Adds the wave to `out` from phase zero, its level falling by `decayStep` a frame; `pitch`
    // (if not empty) scales the phase step frame by frame. This is the inner loop of all the
    // synthesis, so it stays on raw pointers: debug and sanitizer builds render fast enough too.
    void AddTo(std::span<float> out, double phaseStep, std::span<const float> pitch, float level,
               float decayStep) const {
        const float* table = table_.data();
        const float* bend = pitch.empty() ? nullptr : pitch.data();
        float* target = out.data();
        const std::size_t frames = out.size();
        const auto steadyStep = static_cast<std::uint32_t>(phaseStep);
        std::uint32_t phase = 0;
        for (std::size_t i = 0; i < frames; ++i) {
            std::uint32_t index = phase >> kFractionBits;
            float fraction = static_cast<float>(phase & kFractionMask) * kPerFractionStep;
            target[i] += level * (table[index] + (table[index + 1] - table[index]) * fraction);
            level *= decayStep;
            phase += bend != nullptr ? static_cast<std::uint32_t>(phaseStep * bend[i]) : steadyStep;
        }
    }

private:
    static constexpr int kIndexBits = 12;
    static constexpr std::uint32_t kSize = 1u << kIndexBits;
    static constexpr int kFractionBits = 32 - kIndexBits;
    static constexpr std::uint32_t kFractionMask = (1u << kFractionBits) - 1;
    static constexpr float kPerFractionStep = 1.0f / static_cast<float>(1u << kFractionBits);
    std::array<float, kSize + 1> table_{};
};

const CycleTable& SineTable() {
    static const CycleTable table(kSine);
    return table;
}

// Waves whose partials are harmonics dying at one rate are read from a single table: one lookup
// a sample instead of one per partial, which is most of the cost of the music's held chords.
const CycleTable* WholeWaveTable(Wave wave) {
    static const CycleTable triangle(kTriangle);
    static const CycleTable pad(kPad);
    switch (wave) {
        case Wave::Sine:
            return &SineTable();
        case Wave::Triangle:
            return &triangle;
        case Wave::Pad:
            return &pad;
        default:
            return nullptr;
    }
}

double SmoothStep(double x) {
    return x * x * (3 - 2 * x);
}

// The rise from silence and the final fade back to it; the decay is applied per partial. The
// two ramps multiply, so they may overlap on a short voice.
void ApplyEnvelope(const Voice& voice, int sampleRate, std::span<float> mono) {
    const std::size_t frames = mono.size();
    const auto attackFrames =
        std::min(frames, static_cast<std::size_t>(std::max(1.0, voice.attackSeconds * sampleRate)));
    for (std::size_t i = 0; i < attackFrames; ++i) {
        mono[i] *= static_cast<float>(SmoothStep(static_cast<double>(i) / attackFrames));
    }
    const auto releaseFrames = std::min(
        frames, static_cast<std::size_t>(std::max(1.0, voice.releaseSeconds * sampleRate)));
    for (std::size_t left = 1; left <= releaseFrames; ++left) {
        mono[frames - left] *=
            static_cast<float>(SmoothStep(static_cast<double>(left - 1) / releaseFrames));
    }
}

class NoiseSource {
public:
    explicit NoiseSource(std::uint32_t seed) : state_(seed != 0 ? seed : 0x9E3779B9u) {}
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_ / 2147483647.5 - 1.0;
    }

private:
    std::uint32_t state_;
};

double EndHz(const Voice& voice) {
    return voice.endFrequencyHz > 0 ? voice.endFrequencyHz : voice.frequencyHz;
}

// The pitch relative to the start frequency, frame by frame; empty when steady.
std::vector<float> PitchCurve(const Voice& voice, int sampleRate, std::size_t frames) {
    if (EndHz(voice) == voice.frequencyHz && voice.vibratoCents <= 0) {
        return {};
    }
    std::vector<float> curve(frames);
    // Stepping multiplicatively avoids a pow per frame; the linearised vibrato is within a third of
    // a cent at the depths used here.
    const double glideStep =
        std::exp(std::log(EndHz(voice) / voice.frequencyHz) / static_cast<double>(frames));
    const double vibratoDepth = voice.vibratoCents / 1200.0 * std::log(2.0);
    const auto vibratoStep = static_cast<std::uint32_t>(voice.vibratoHz / sampleRate * kPhaseTurn);
    const CycleTable& sine = SineTable();
    double glide = 1;
    std::uint32_t vibratoPhase = 0;
    for (float& value : curve) {
        value = static_cast<float>(glide * (1 + vibratoDepth * sine(vibratoPhase)));
        glide *= glideStep;
        vibratoPhase += vibratoStep;
    }
    return curve;
}

void AddNoise(const Voice& voice, int sampleRate, std::uint32_t seed, std::span<const float> pitch,
              std::span<float> mono) {
    NoiseSource noise(seed);
    const double decayStep =
        voice.decaySeconds > 0 ? std::exp(-1.0 / (voice.decaySeconds * sampleRate)) : 1.0;
    double decay = 1;
    double lowPass1 = 0, lowPass2 = 0;
    for (std::size_t i = 0; i < mono.size(); ++i) {
        double hz = voice.frequencyHz * (pitch.empty() ? 1.0 : pitch[i]);
        double coefficient = 1 - std::exp(-kTwoPi * hz / sampleRate);
        lowPass1 += coefficient * (noise.Next() - lowPass1);
        lowPass2 += coefficient * (lowPass1 - lowPass2);
        mono[i] += static_cast<float>(lowPass2 * decay);
        decay *= decayStep;
    }
}

void AddOscillator(const CycleTable& table, double ratio, double amplitude, double decayScale,
                   const Voice& voice, int sampleRate, std::span<const float> pitch,
                   std::span<float> mono) {
    const double phaseStep = ratio * voice.frequencyHz / sampleRate * kPhaseTurn;
    const float decayStep =
        voice.decaySeconds > 0
            ? static_cast<float>(std::exp(-decayScale / (voice.decaySeconds * sampleRate)))
            : 1.0f;
    table.AddTo(mono, phaseStep, pitch, static_cast<float>(amplitude), decayStep);
}

void AddPartials(const Voice& voice, int sampleRate, std::span<const float> pitch,
                 std::span<float> mono) {
    const double maxHz =
        std::max(voice.frequencyHz, EndHz(voice)) * std::exp2(voice.vibratoCents / 1200.0);
    const double limitHz = kHighestPartialOfRate * sampleRate;
    std::span<const Partial> partials = PartialsOf(voice.wave);
    const CycleTable* whole = WholeWaveTable(voice.wave);
    bool wholeFits = whole != nullptr && partials.back().ratio * maxHz < limitHz;
    if (wholeFits) {
        AddOscillator(*whole, 1, 1, 1, voice, sampleRate, pitch, mono);
        return;
    }
    for (const Partial& partial : partials) {
        if (partial.ratio * maxHz < limitHz) {
            AddOscillator(SineTable(), partial.ratio, partial.amplitude, partial.decayScale, voice,
                          sampleRate, pitch, mono);
        }
    }
}

}  // namespace

double NoteHz(int midiNote) {
    return 440.0 * std::exp2((midiNote - 69) / 12.0);
}

void RenderVoice(const Voice& voice, int sampleRate, int channels, bool wrap, std::uint32_t seed,
                 std::span<float> out) {
    const auto totalFrames = static_cast<std::int64_t>(out.size()) / channels;
    const auto startFrame = std::llround(voice.startSeconds * sampleRate);
    const auto frames = std::llround(voice.lengthSeconds * sampleRate);
    if (frames <= 0 || totalFrames <= 0 || voice.frequencyHz <= 0) {
        return;
    }
    std::vector<float> mono(static_cast<std::size_t>(frames), 0.0f);
    const std::vector<float> pitch = PitchCurve(voice, sampleRate, mono.size());
    if (voice.wave == Wave::Noise) {
        AddNoise(voice, sampleRate, seed, pitch, mono);
    } else {
        AddPartials(voice, sampleRate, pitch, mono);
    }

    float panLeft = 1, panRight = 1;
    if (channels == 2) {
        // Equal power, with the centre at full level on both sides.
        double angle = (std::clamp(voice.pan, -1.0, 1.0) + 1) * kTwoPi / 8;
        panLeft = static_cast<float>(std::cos(angle) * std::sqrt(2.0));
        panRight = static_cast<float>(std::sin(angle) * std::sqrt(2.0));
    }
    ApplyEnvelope(voice, sampleRate, mono);
    panLeft *= static_cast<float>(voice.gain);
    panRight *= static_cast<float>(voice.gain);
    const float* source = mono.data();
    float* mix = out.data();
    for (std::int64_t i = 0; i < frames; ++i) {
        std::int64_t target = startFrame + i;
        if (target < 0 || target >= totalFrames) {
            if (!wrap) {
                continue;
            }
            target = (target % totalFrames + totalFrames) % totalFrames;
        }
        if (channels == 2) {
            mix[target * 2] += source[i] * panLeft;
            mix[target * 2 + 1] += source[i] * panRight;
        } else {
            mix[target] += source[i] * panLeft;
        }
    }
}

}  // namespace engine::synth
