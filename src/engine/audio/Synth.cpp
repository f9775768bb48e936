/*
 * Builds sound effects and a looping piece of music from lists of voices, with no recorded
 * samples. An effect name is looked up in kEffects, whose function returns a recipe; its voices
 * are mixed into a zeroed mono buffer, which is then scaled to the recipe's peak. The music takes
 * the same path in stereo from the chord and melody tables, with voices wrapped around the loop's
 * end and an echo added to the melody. Scaling comes last in both, so the gains in a recipe or
 * layer set only the balance between voices. Nothing is cached: each render builds its voices
 * anew.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "engine/audio/Voice.h"

namespace engine {

namespace {

using synth::NoteHz;
using synth::Tone;
using synth::Voice;
using synth::Wave;

// The largest distance from zero on either side, so a buffer whose deepest swing is negative is
// measured correctly. An empty buffer gives 0.
float PeakOf(std::span<const float> samples) {
    float peak = 0;
    for (float sample : samples) {
        peak = std::max(peak, std::abs(sample));
    }
    return peak;
}

// Scales the whole buffer by one factor, up or down, so the loudest sample lands on peakLevel: a
// peak of 2.0 with a level of 0.4 gives a factor of 0.2. Silence is left alone, as it would divide
// by zero.
void NormalizePeak(std::vector<float>& samples, double peakLevel) {
    float peak = PeakOf(samples);
    if (peak <= 0) {
        return;
    }
    auto scale = static_cast<float>(peakLevel / peak);
    for (float& sample : samples) {
        sample *= scale;
    }
}

// ---------------------------------------------------------------------------------------------
// Effects

struct EffectRecipe {
    // Sets the size of the buffer. Effects are rendered without wrapping, so a voice's start plus
    // its length should stay within this; the present recipes leave 0.01 to 0.05 s to spare.
    double lengthSeconds;
    double peakLevel;  // effects heard often are kept quieter
    std::vector<Voice> voices;
};

// The second note starts at 0.06 s, before the first ends at 0.075 s, so the two run together
// without a gap.
EffectRecipe Coin() {
    // A quick rising fourth on a bright chime. It repeats many times a second while money counts
    // up, so it is short and light.
    return {0.32,
            0.4,
            {
                Tone(Wave::Bell, 0, 0.075, NoteHz(83))
                    .Gain(0.8)
                    .Attack(0.002)
                    .Decay(0.15)
                    .Release(0.015),
                Tone(Wave::Bell, 0.06, 0.25, NoteHz(88)).Attack(0.002).Decay(0.1).Release(0.07),
            }};
}

// The first tone ends at 0.16 s and the second starts at 0.17 s, which keeps them apart as two
// notes. The glides bend them down by about half a semitone and nearly a whole one.
EffectRecipe InsufficientFunds() {
    // Two soft falling tones over a muted thud: a gentle "no", never a buzzer.
    return {0.42,
            0.4,
            {
                Tone(Wave::Square, 0, 0.16, NoteHz(58))
                    .Glide(NoteHz(58) * 0.97)
                    .Attack(0.006)
                    .Decay(0.25)
                    .Release(0.04),
                Tone(Wave::Square, 0.17, 0.23, NoteHz(55))
                    .Glide(NoteHz(55) * 0.95)
                    .Attack(0.006)
                    .Decay(0.2)
                    .Release(0.09),
                Tone(Wave::Sine, 0, 0.12, 115)
                    .Glide(85)
                    .Gain(0.5)
                    .Attack(0.003)
                    .Decay(0.05)
                    .Release(0.04),
            }};
}

// The sweep climbs exactly one octave, 520 to 1040 Hz, and is still rising when the bell enters at
// 0.07 s.
EffectRecipe LevelUpgrade() {
    // A little upward zip, a plucked fifth, the octave ringing: one step up.
    return {
        0.46,
        0.55,
        {
            Tone(Wave::Sine, 0, 0.12, 520).Glide(1040).Gain(0.25).Attack(0.01).Release(0.05),
            Tone(Wave::Pluck, 0, 0.2, NoteHz(79)).Gain(0.8).Attack(0.003).Decay(0.12).Release(0.05),
            Tone(Wave::Bell, 0.07, 0.38, NoteHz(84)).Attack(0.003).Decay(0.16).Release(0.1),
        }};
}

EffectRecipe LevelBoost() {
    // A whole major arpeggio over a shimmering sweep: a bigger step than a plain upgrade.
    EffectRecipe recipe{
        0.84,
        0.65,
        {
            Tone(Wave::Sine, 0, 0.32, 400)
                .Glide(1600)
                .Gain(0.3)
                .Attack(0.02)
                .Release(0.12)
                .Vibrato(12, 30),
            Tone(Wave::Triangle, 0, 0.5, NoteHz(60)).Gain(0.45).Decay(0.3).Release(0.15),
        }};
    // The notes start 0.06 s apart, the last at 0.24 s. That one is louder and longer, and ends at
    // 0.24 + 0.58 = 0.82 s, just inside the 0.84 s recipe. A sixth note would need a longer
    // recipe.
    constexpr std::array<int, 5> kArpeggio{72, 76, 79, 84, 88};
    for (std::size_t i = 0; i < kArpeggio.size(); ++i) {
        bool last = i + 1 == kArpeggio.size();
        recipe.voices.push_back(Tone(Wave::Bell, 0.06 * static_cast<double>(i), last ? 0.58 : 0.45,
                                     NoteHz(kArpeggio[i]))
                                    .Gain(last ? 1.0 : 0.75)
                                    .Attack(0.002)
                                    .Decay(last ? 0.25 : 0.15)
                                    .Release(0.12));
    }
    return recipe;
}

// For the noise voices the frequency is the filter's cutoff, not a pitch. A gain of 4 is usable
// because the finished sum is scaled to a peak of 0.7; changing it shifts the balance against the
// thump, not the overall loudness.
EffectRecipe ShaftExplosion() {
    // A rounded boom: low-passed rumble closing down, a falling sub thump, a little debris.
    return {
        1.4,
        0.7,
        {
            Tone(Wave::Noise, 0, 1.35, 2500)
                .Glide(180)
                .Gain(4)
                .Attack(0.004)
                .Decay(0.35)
                .Release(0.3),
            Tone(Wave::Sine, 0, 0.9, 95).Glide(38).Gain(0.9).Attack(0.003).Decay(0.3).Release(0.2),
            Tone(Wave::Noise, 0.05, 0.4, 5000)
                .Glide(1500)
                .Gain(0.6)
                .Attack(0.002)
                .Decay(0.08)
                .Release(0.1),
        }};
}

// Both directions share one recipe with the start and end frequencies swapped, so a change here
// keeps opening and closing matched. Notes 69 and 81 are an octave apart.
EffectRecipe MenuSlide(bool opening) {
    // A short pitch slide with a breath of air: up when a menu opens, down when it closes.
    double low = NoteHz(69), high = NoteHz(81);
    double airLow = 600, airHigh = 3000;
    return {0.2,
            0.4,
            {
                Tone(Wave::Triangle, 0, 0.14, opening ? low : high)
                    .Glide(opening ? high : low)
                    .Attack(0.01)
                    .Decay(0.1)
                    .Release(0.05),
                Tone(Wave::Noise, 0, 0.18, opening ? airLow : airHigh)
                    .Glide(opening ? airHigh : airLow)
                    .Gain(0.5)
                    .Attack(0.05)
                    .Release(0.1),
            }};
}

EffectRecipe MenuReward() {
    // A bell arpeggio landing on a warm, slightly wavering chord, with two sparkles on top.
    EffectRecipe recipe{1.28, 0.7, {}};
    // Started 0.09 s apart, the last note falls at 0.27 s, the moment the chord below enters.
    // Changing the spacing or the number of notes means moving the chord too.
    constexpr std::array<int, 4> kArpeggio{79, 83, 86, 91};
    for (std::size_t i = 0; i < kArpeggio.size(); ++i) {
        bool last = i + 1 == kArpeggio.size();
        recipe.voices.push_back(
            Tone(Wave::Bell, 0.09 * static_cast<double>(i), last ? 0.95 : 0.6, NoteHz(kArpeggio[i]))
                .Attack(0.002)
                .Decay(last ? 0.35 : 0.2)
                .Release(0.2));
    }
    // The same chord as the arpeggio, an octave lower: 67, 71 and 74 against 79, 83 and 86. These
    // voices end last, at 1.27 s of 1.28 s.
    for (int note : {67, 71, 74}) {
        recipe.voices.push_back(Tone(Wave::Triangle, 0.27, 1.0, NoteHz(note))
                                    .Gain(0.3)
                                    .Attack(0.05)
                                    .Decay(0.5)
                                    .Release(0.3)
                                    .Vibrato(5, 8));
    }
    // Both sparkles fall after the chord has started and are over by 0.88 s, while it still rings.
    for (double start : {0.42, 0.58}) {
        recipe.voices.push_back(Tone(Wave::Bell, start, 0.3, NoteHz(98))
                                    .Gain(0.25)
                                    .Attack(0.002)
                                    .Decay(0.08)
                                    .Release(0.1));
    }
    return recipe;
}

// The bells enter at 0.35 s while the rising sweep still sounds until 0.47 s. The third bell comes
// 0.07 s later but is shorter by the same amount, so the three end together at 1.18 s.
EffectRecipe BarrierUnlock() {
    // A heavy latch gives way (thump and clunk), air rushes up, an open chord rings out.
    return {1.2,
            0.75,
            {
                Tone(Wave::Noise, 0, 0.2, 900)
                    .Glide(200)
                    .Gain(3)
                    .Attack(0.002)
                    .Decay(0.05)
                    .Release(0.08),
                Tone(Wave::Square, 0, 0.16, NoteHz(43))
                    .Glide(NoteHz(43) * 0.82)
                    .Gain(0.7)
                    .Attack(0.002)
                    .Decay(0.06)
                    .Release(0.06),
                Tone(Wave::Sine, 0.12, 0.35, 300).Glide(1200).Gain(0.3).Attack(0.1).Release(0.15),
                Tone(Wave::Bell, 0.35, 0.83, NoteHz(84))
                    .Gain(0.8)
                    .Attack(0.003)
                    .Decay(0.3)
                    .Release(0.25),
                Tone(Wave::Bell, 0.35, 0.83, NoteHz(91))
                    .Gain(0.5)
                    .Attack(0.003)
                    .Decay(0.3)
                    .Release(0.25),
                Tone(Wave::Bell, 0.42, 0.76, NoteHz(88))
                    .Gain(0.6)
                    .Attack(0.003)
                    .Decay(0.3)
                    .Release(0.25),
            }};
}

// The bells start at 0.07 s, under the tail of the plucked note, which lasts until 0.12 s; the
// click is gone by 0.03 s.
EffectRecipe Buy() {
    // The till: a bright click, a plucked note, then a ringing fourth.
    return {0.5,
            0.6,
            {
                Tone(Wave::Noise, 0, 0.03, 7000)
                    .Glide(4000)
                    .Gain(0.8)
                    .Attack(0.001)
                    .Decay(0.01)
                    .Release(0.01),
                Tone(Wave::Pluck, 0, 0.12, NoteHz(81))
                    .Gain(0.6)
                    .Attack(0.002)
                    .Decay(0.06)
                    .Release(0.04),
                Tone(Wave::Bell, 0.07, 0.42, NoteHz(86))
                    .Gain(0.9)
                    .Attack(0.002)
                    .Decay(0.14)
                    .Release(0.12),
                Tone(Wave::Bell, 0.07, 0.42, NoteHz(93))
                    .Gain(0.6)
                    .Attack(0.002)
                    .Decay(0.14)
                    .Release(0.12),
            }};
}

// The table below stores functions without parameters, so each direction of the slide needs its
// own wrapper.
EffectRecipe MenuOpen() {
    return MenuSlide(true);
}

EffectRecipe MenuClose() {
    return MenuSlide(false);
}

struct NamedEffect {
    std::string_view name;
    // Called on each lookup, which returns a fresh recipe that the caller may keep or change.
    EffectRecipe (*recipe)();
};

// These names are the keys callers pass in, matched exactly, including case and underscores. Keep
// the array size equal to the number of rows: a size too large would leave an entry with an empty
// name and a null function.
constexpr std::array<NamedEffect, 10> kEffects{{
    {"Coin", Coin},
    {"Insufficient_Funds", InsufficientFunds},
    {"Level_Upgrade", LevelUpgrade},
    {"Level_Boost", LevelBoost},
    {"Shaft_Explosion", ShaftExplosion},
    {"Menu_Open", MenuOpen},
    {"Menu_Close", MenuClose},
    {"Menu_Reward", MenuReward},
    {"Barrier_Unlock", BarrierUnlock},
    {"Buy", Buy},
}};

// Derived from kEffects at compile time, so the list of names cannot drift from the recipes.
constexpr auto kEffectNames = [] {
    std::array<std::string_view, kEffects.size()> names{};
    for (std::size_t i = 0; i < kEffects.size(); ++i) {
        names[i] = kEffects[i].name;
    }
    return names;
}();

// An unknown name gives nullopt, which EffectSeconds and RenderEffect pass on to their callers.
std::optional<EffectRecipe> RecipeFor(std::string_view name) {
    for (const NamedEffect& effect : kEffects) {
        if (effect.name == name) {
            return effect.recipe();
        }
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// Music: eight slow bars of held chords with a plucked arpeggio, a bass and a bell melody with an
// echo.

constexpr double kBeatsPerMinute = 75;
constexpr int kBeatsPerBar = 4;
constexpr int kBars = 8;
// 60 / 75 = 0.8 s a beat, so a bar lasts 3.2 s and the eight bars 25.6 s.
constexpr double kSecondsPerBeat = 60.0 / kBeatsPerMinute;
constexpr double kSecondsPerBar = kSecondsPerBeat * kBeatsPerBar;
constexpr double kMusicPeakLevel = 0.35;  // under the effects, which play over it

// Notes are MIDI numbers. padNotes run from low to high, which the arpeggio relies on: its pattern
// picks them by index to rise and fall.
struct Chord {
    int bassNote;
    std::array<int, 4> padNotes;
};

// Cmaj7, Am7, Fmaj7, G6, Cmaj7, Am7, Dm7, G7sus4: the last bar leans back into the first.
constexpr std::array<Chord, kBars> kChords{{
    {36, {48, 52, 55, 59}},
    {33, {45, 48, 52, 55}},
    {41, {45, 48, 52, 57}},
    {43, {47, 50, 52, 55}},
    {36, {48, 52, 55, 59}},
    {33, {45, 48, 52, 55}},
    {38, {45, 48, 50, 53}},
    {43, {48, 50, 53, 55}},
}};

// Times are in beats, so the melody follows a change of tempo. Bar 2 starts at beat 4, and the
// last note ends at 31.5 + 0.5 = 32, the full length of the loop.
struct MelodyNote {
    double beat;  // from the start of the loop
    int midiNote;
    double beats;
    double velocity = 1;
};

constexpr std::array<MelodyNote, 28> kMelody{{
    {0, 76, 1.5},  {1.5, 74, 0.5},  {2, 72, 2},    {2, 79, 0.5, 0.45},   // bar 1
    {4, 69, 1},    {5, 72, 1},      {6, 76, 2},                          // bar 2
    {8, 77, 1.5},  {9.5, 76, 0.5},  {10, 72, 1},   {11, 69, 1},          // bar 3
    {12, 74, 3},   {15, 71, 1},                                          // bar 4
    {16, 72, 1},   {17, 76, 1},     {18, 79, 2},   {18, 84, 0.5, 0.45},  // bar 5
    {20, 81, 1.5}, {21.5, 79, 0.5}, {22, 76, 2},                         // bar 6
    {24, 77, 1},   {25, 76, 1},     {26, 74, 1},   {27, 72, 1},          // bar 7
    {28, 74, 2},   {30, 72, 1},     {31, 67, 0.5}, {31.5, 71, 0.5},      // bar 8
}};

// Bars count from 0: bar 3 starts at 9.6 s.
double BarStart(int bar) {
    return bar * kSecondsPerBar;
}

void AddPad(std::vector<Voice>& voices) {
    for (int bar = 0; bar < kBars; ++bar) {
        for (int note : kChords[bar].padNotes) {
            // Two copies a few cents apart, one on each side, slowly beating: a wide, soft pad.
            // Each chord swells in while the last one fades.
            for (double side : {-1.0, 1.0}) {
                // 1200 cents make an octave, so the copies sit 5 cents above and below the note.
                // At 220 Hz that is about 220.64 and 219.37 Hz, which beat some 1.3 times a
                // second.
                double hz = NoteHz(note) * std::exp2(side * 5 / 1200.0);
                // A pad lasts 4.2 s in a 3.2 s bar and so overlaps the next chord by a second. The
                // last one runs from 22.4 to 26.6 s, past the loop's end, and depends on wrapping
                // to blend into the first chord.
                voices.push_back(Tone(Wave::Pad, BarStart(bar), kSecondsPerBar + 1.0, hz)
                                     .Gain(0.05)
                                     .Attack(0.9)
                                     .Release(1.2)
                                     .Pan(0.6 * side));
            }
        }
    }
}

void AddBass(std::vector<Voice>& voices) {
    for (int bar = 0; bar < kBars; ++bar) {
        int root = kChords[bar].bassNote;
        // The root on the first beat and the fifth, seven semitones up, on the third. Two beats
        // last 1.6 s, so each note reaches just to the next: bar 0 plays 36 at 0 s and 43 at 1.6
        // s.
        for (auto [beat, note] : {std::pair{0, root}, std::pair{2, root + 7}}) {
            voices.push_back(
                Tone(Wave::Pluck, BarStart(bar) + beat * kSecondsPerBeat, 1.6, NoteHz(note))
                    .Gain(0.25)
                    .Attack(0.01)
                    .Decay(0.9)
                    .Release(0.3));
        }
    }
}

void AddArpeggio(std::vector<Voice>& voices) {
    // Indexes into padNotes, so the values must stay within 0 to 3. Eight half-beat steps of 0.4 s
    // fill one bar exactly.
    constexpr std::array<int, 8> kPattern{0, 1, 2, 3, 2, 1, 2, 1};
    for (int bar = 0; bar < kBars; ++bar) {
        for (std::size_t step = 0; step < kPattern.size(); ++step) {
            // An octave above the pad. Bar 0 plays 60, 64, 67, 71, 67, 64, 67, 64.
            int note = kChords[bar].padNotes[kPattern[step]] + 12;
            double start = BarStart(bar) + static_cast<double>(step) * kSecondsPerBeat / 2;
            voices.push_back(Tone(Wave::Pluck, start, 0.55, NoteHz(note))
                                 .Gain(step % 2 == 0 ? 0.16 : 0.12)
                                 .Attack(0.004)
                                 .Decay(0.22)
                                 .Release(0.15)
                                 .Pan(-0.35));
        }
    }
}

// Returned as a list of its own rather than added to the accompaniment, because the echo applies
// to the melody alone.
std::vector<Voice> MelodyVoices() {
    std::vector<Voice> voices;
    for (const MelodyNote& note : kMelody) {
        // The extra 0.8 s lets a bell ring one beat beyond its written length: the opening note of
        // 1.5 beats sounds for 1.2 + 0.8 = 2.0 s.
        voices.push_back(Tone(Wave::Bell, note.beat * kSecondsPerBeat,
                              note.beats * kSecondsPerBeat + 0.8, NoteHz(note.midiNote))
                             .Gain(0.26 * note.velocity)
                             .Attack(0.012)
                             .Decay(0.8)
                             .Release(0.35)
                             .Pan(0.2));
    }
    return voices;
}

// A single echo a dotted eighth later, sides swapped, read around the loop so it stays seamless.
void AddEcho(std::span<const float> dry, std::span<float> out, std::size_t delayFrames,
             float gain) {
    // Two interleaved samples make a frame. With no frames the loop does not run, so the remainder
    // by zero below is not reached.
    const std::size_t frames = dry.size() / 2;
    for (std::size_t frame = 0; frame < frames; ++frame) {
        // Adding frames before subtracting keeps the unsigned value from going below zero. With 10
        // frames and a delay of 3, frame 1 reads frame (1 + 10 - 3) % 10 = 8, near the end of the
        // loop.
        std::size_t source = (frame + frames - delayFrames % frames) % frames;
        // Adds the dry signal as well as its echo, so the melody must not be mixed into out
        // separately. dry and out must be different buffers, or later frames would echo samples
        // already changed here.
        out[frame * 2] += dry[frame * 2] + gain * dry[source * 2 + 1];
        out[frame * 2 + 1] += dry[frame * 2 + 1] + gain * dry[source * 2];
    }
}

void RenderAll(std::span<const Voice> voices, int sampleRate, int channels, bool wrap,
               std::span<float> out) {
    // Seeds count up from 1 in each call, so voices in one list differ and the same list gets the
    // same seeds again. Reordering a list changes which seed a voice gets.
    std::uint32_t seed = 1;
    for (const Voice& voice : voices) {
        synth::RenderVoice(voice, sampleRate, channels, wrap, seed++, out);
    }
}

}  // namespace

// The span refers to a constant table and stays valid for the whole run.
std::span<const std::string_view> Synth::EffectNames() {
    return kEffectNames;
}

bool Synth::HasEffect(std::string_view name) {
    return std::find(kEffectNames.begin(), kEffectNames.end(), name) != kEffectNames.end();
}

std::optional<double> Synth::EffectSeconds(std::string_view name) {
    auto recipe = RecipeFor(name);
    return recipe ? std::optional<double>(recipe->lengthSeconds) : std::nullopt;
}

std::optional<PcmBuffer> Synth::RenderEffect(std::string_view name, int sampleRate) {
    auto recipe = RecipeFor(name);
    if (!recipe || sampleRate <= 0) {
        return std::nullopt;
    }
    PcmBuffer pcm{.sampleRate = sampleRate, .channels = 1, .samples = {}};
    // Rounded to the nearest sample: 0.32 s at 44100 Hz gives 14112. The zeros matter, as the
    // voices are summed on top of them.
    pcm.samples.assign(static_cast<std::size_t>(std::llround(recipe->lengthSeconds * sampleRate)),
                       0.0f);
    RenderAll(recipe->voices, sampleRate, 1, false, pcm.samples);
    NormalizePeak(pcm.samples, recipe->peakLevel);
    return pcm;
}

double Synth::MusicLoopSeconds() {
    return kBars * kSecondsPerBar;
}

PcmBuffer Synth::RenderMusicLoop(int sampleRate) {
    PcmBuffer pcm{.sampleRate = sampleRate, .channels = 2, .samples = {}};
    // Unlike RenderEffect, a bad rate is reported by a buffer without samples, which callers have
    // to allow for.
    if (sampleRate <= 0) {
        return pcm;
    }
    const auto frames = static_cast<std::size_t>(std::llround(MusicLoopSeconds() * sampleRate));
    // Two samples a frame: 25.6 s at 44100 Hz is 1128960 frames and twice as many floats.
    pcm.samples.assign(frames * 2, 0.0f);
    std::vector<Voice> accompaniment;
    AddPad(accompaniment);
    AddBass(accompaniment);
    AddArpeggio(accompaniment);
    RenderAll(accompaniment, sampleRate, 2, true, pcm.samples);

    // The melody gets its own buffer so that AddEcho can read it clean while adding to the
    // accompaniment.
    std::vector<float> melody(frames * 2, 0.0f);
    RenderAll(MelodyVoices(), sampleRate, 2, true, melody);
    // Three quarters of a 0.8 s beat is 0.6 s, about 26460 frames at 44100 Hz.
    const auto echoDelayFrames = static_cast<std::size_t>(0.75 * kSecondsPerBeat * sampleRate);
    AddEcho(melody, pcm.samples, echoDelayFrames, 0.3f);

    // Must follow the echo, so that the level applies to the complete mix.
    NormalizePeak(pcm.samples, kMusicPeakLevel);
    return pcm;
}

}  // namespace engine
