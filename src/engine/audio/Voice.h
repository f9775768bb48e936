#pragma once

#include <cstdint>
#include <span>

namespace engine::synth {

enum class Wave {
    Sine,
    Triangle,  // odd harmonics falling steeply: soft and hollow
    Square,    // a few odd harmonics only, so it stays mellow
    Pad,       // sine with a little body, for held chords
    Pluck,     // upper partials die first, like a struck string
    Bell,      // slightly stretched partials with fast-dying overtones
    Noise,     // white noise through a low-pass whose cut-off glides
};

// One note or noise burst of a synthesised sound. Every voice rises from silence and falls back
// to it, so voices never click however they are stacked. Built as
// `Tone(Wave::Bell, start, length, hz).Decay(0.2).Release(0.1)`.
struct Voice {
    Wave wave = Wave::Sine;
    double startSeconds = 0;
    double lengthSeconds = 0.1;
    double frequencyHz = 440;   // for noise: the low-pass cut-off at the start
    double endFrequencyHz = 0;  // 0 = steady; otherwise an exponential glide to this
    double gain = 1;
    double attackSeconds = 0.005;
    double decaySeconds = 0;       // time constant of the exponential fall; 0 = held
    double releaseSeconds = 0.02;  // fade to silence at the end of the voice
    double vibratoHz = 0;
    double vibratoCents = 0;
    double pan = 0;  // -1 left .. 1 right; ignored in mono

    Voice& Glide(double endHz) {
        endFrequencyHz = endHz;
        return *this;
    }
    Voice& Gain(double value) {
        gain = value;
        return *this;
    }
    Voice& Attack(double seconds) {
        attackSeconds = seconds;
        return *this;
    }
    Voice& Decay(double seconds) {
        decaySeconds = seconds;
        return *this;
    }
    Voice& Release(double seconds) {
        releaseSeconds = seconds;
        return *this;
    }
    Voice& Vibrato(double hz, double cents) {
        vibratoHz = hz;
        vibratoCents = cents;
        return *this;
    }
    Voice& Pan(double position) {
        pan = position;
        return *this;
    }
    double endSeconds() const { return startSeconds + lengthSeconds; }
};

inline Voice Tone(Wave wave, double startSeconds, double lengthSeconds, double frequencyHz) {
    return Voice{.wave = wave,
                 .startSeconds = startSeconds,
                 .lengthSeconds = lengthSeconds,
                 .frequencyHz = frequencyHz};
}

// Equal temperament, A4 = MIDI note 69 = 440 Hz.
double NoteHz(int midiNote);

// Adds the voice into `out`, frames of `channels` (1 or 2) interleaved samples. With wrap, `out`
// is one period of a loop and whatever rings past its end continues at its start. The seed
// makes noise voices repeatable.
void RenderVoice(const Voice& voice, int sampleRate, int channels, bool wrap, std::uint32_t seed,
                 std::span<float> out);

}  // namespace engine::synth
