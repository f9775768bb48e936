/*
 * Renders the synthesised effects and the music loop and measures the samples, so that faults one
 * would hear show up as numbers: silence, clipping, clicks, a seam in the loop. Small helpers
 * reduce a buffer to its loudness, its peak or its likeness to another buffer. The effect tests
 * run once for each name the synthesiser lists, while the music tests share a single rendering
 * made before the first of them and freed after the last.
 */
#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

// Root mean square, a measure of loudness: {0.5, -0.5} gives 0.5 although its plain average is 0.
// An empty span counts as silence, which avoids dividing by zero.
double Rms(std::span<const float> samples) {
    double sum = 0;
    for (float sample : samples) {
        sum += static_cast<double>(sample) * sample;
    }
    return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

// Largest distance from zero on either side, so {0.2, -0.7} gives 0.7; an empty span gives 0.
float Peak(std::span<const float> samples) {
    float peak = 0;
    for (float sample : samples) {
        peak = std::max(peak, std::abs(sample));
    }
    return peak;
}

// Zero-lag correlation over the common length, normalised: 1 for identical shapes.
double Similarity(std::span<const float> a, std::span<const float> b) {
    // Samples past the end of the shorter sound are left out of both the product and the two
    // energies.
    std::size_t n = std::min(a.size(), b.size());
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t i = 0; i < n; ++i) {
        ab += static_cast<double>(a[i]) * b[i];
        aa += static_cast<double>(a[i]) * a[i];
        bb += static_cast<double>(b[i]) * b[i];
    }
    // The absolute value makes an upside-down copy count as identical, since it sounds the same. A
    // silent input has no energy to divide by and gives 0.
    return aa > 0 && bb > 0 ? std::abs(ab) / std::sqrt(aa * bb) : 0.0;
}

// Picks one channel out of interleaved samples: in stereo, channel 1 of frame 3 is at index 3 * 2
// + 1 = 7. The channel must be below the buffer's channel count, as nothing here checks it.
std::vector<float> Channel(const PcmBuffer& pcm, int channel) {
    std::vector<float> out;
    out.reserve(pcm.frameCount());
    for (std::size_t frame = 0; frame < pcm.frameCount(); ++frame) {
        out.push_back(pcm.samples[frame * pcm.channels + channel]);
    }
    return out;
}

TEST(SynthTest, NamesAreExactlyTheOnesTheGameRequests) {
    std::vector<std::string> names(Synth::EffectNames().begin(), Synth::EffectNames().end());
    std::vector<std::string> expected{
        "Coin",      "Insufficient_Funds", "Level_Upgrade", "Level_Boost",    "Shaft_Explosion",
        "Menu_Open", "Menu_Close",         "Menu_Reward",   "Barrier_Unlock", "Buy"};
    // Sorting both sides makes the order of the list irrelevant, while a missing, extra or
    // duplicated name still fails the comparison.
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
    for (const std::string& name : expected) {
        EXPECT_TRUE(Synth::HasEffect(name)) << name;
        EXPECT_TRUE(Synth::EffectSeconds(name).has_value()) << name;
    }
}

TEST(SynthTest, UnknownNamesRenderNothing) {
    // Near misses: lookup is exact about case and trailing spaces, and the music is not reachable
    // as an effect.
    for (const char* name : {"", "coin", "Coin ", "Music", "Menu_open"}) {
        EXPECT_FALSE(Synth::HasEffect(name)) << '"' << name << '"';
        EXPECT_FALSE(Synth::EffectSeconds(name).has_value()) << '"' << name << '"';
        EXPECT_FALSE(Synth::RenderEffect(name).has_value()) << '"' << name << '"';
    }
    // A known name is not enough: a sample rate of zero also yields no buffer.
    EXPECT_FALSE(Synth::RenderEffect("Coin", 0).has_value());
}

class EffectTest : public ::testing::TestWithParam<std::string_view> {};

TEST_P(EffectTest, IsAudibleShortBoundedAndStartsAndEndsInSilence) {
    const std::string_view name = GetParam();
    std::optional<PcmBuffer> pcm = Synth::RenderEffect(name);
    ASSERT_TRUE(pcm.has_value());
    const double seconds = *Synth::EffectSeconds(name);

    EXPECT_EQ(pcm->channels, 1);
    EXPECT_EQ(pcm->sampleRate, Synth::kDefaultSampleRate);
    // The frame count is the length times the rate, rounded to the nearest whole frame, so a
    // change of the synthesiser's rounding shows up here.
    EXPECT_EQ(pcm->frameCount(), static_cast<std::size_t>(std::llround(seconds * pcm->sampleRate)));
    EXPECT_GE(seconds, 0.1);
    EXPECT_LE(seconds, 2.0);

    EXPECT_GT(Rms(pcm->samples), 0.03);
    EXPECT_GT(Peak(pcm->samples), 0.2);
    EXPECT_LT(Peak(pcm->samples), 0.9);  // headroom for several sounds at once

    // A step from or to silence clicks: the sound rises from zero over its first samples and
    // has faded out by its last millisecond.
    std::span<const float> samples(pcm->samples);
    EXPECT_LT(std::abs(samples.front()), 1e-4);
    EXPECT_LT(Peak(samples.first(5)), 0.05);
    EXPECT_LT(Peak(samples.last(static_cast<std::size_t>(pcm->sampleRate / 1000))), 0.02);
    EXPECT_LT(std::abs(samples.back()), 1e-3);
}

TEST_P(EffectTest, LengthFollowsTheDeviceRate) {
    const std::string_view name = GetParam();
    const double seconds = *Synth::EffectSeconds(name);
    // One rate is low and one is high; the length in seconds must stay put while the number of
    // frames changes, so 0.5 s would be 11025 frames at the first and 24000 at the second.
    for (int rate : {22050, 48000}) {
        std::optional<PcmBuffer> pcm = Synth::RenderEffect(name, rate);
        ASSERT_TRUE(pcm.has_value());
        EXPECT_EQ(pcm->sampleRate, rate);
        EXPECT_EQ(pcm->frameCount(), static_cast<std::size_t>(std::llround(seconds * rate)));
        EXPECT_GT(Rms(pcm->samples), 0.03) << rate;
    }
}

// Compares the floats exactly, so noise in an effect has to come from a repeatable source and no
// state may carry over from one rendering to the next.
TEST_P(EffectTest, RendersTheSameSamplesEveryTime) {
    EXPECT_EQ(Synth::RenderEffect(GetParam())->samples, Synth::RenderEffect(GetParam())->samples);
}

// The last argument turns the effect name into the test's name. GoogleTest accepts only letters,
// digits and underscores there and wants each name unique, which effect names must therefore
// respect.
INSTANTIATE_TEST_SUITE_P(EveryEffect, EffectTest, ::testing::ValuesIn(Synth::EffectNames()),
                         [](const auto& info) { return std::string(info.param); });

TEST(SynthTest, EffectsSoundDifferentFromEachOther) {
    std::vector<PcmBuffer> rendered;
    for (std::string_view name : Synth::EffectNames()) {
        rendered.push_back(*Synth::RenderEffect(name));
    }
    const auto names = Synth::EffectNames();
    for (std::size_t i = 0; i < rendered.size(); ++i) {
        // Starting at i + 1 compares each pair once and never a sound with itself, which would
        // score 1.
        for (std::size_t j = i + 1; j < rendered.size(); ++j) {
            EXPECT_LT(Similarity(rendered[i].samples, rendered[j].samples), 0.5)
                << names[i] << " vs " << names[j];
        }
    }
}

class MusicTest : public ::testing::Test {
protected:
    // Rendering the whole loop is done once for the suite; the tests get it as a const reference
    // so that none can change it for the others.
    static void SetUpTestSuite() { music_ = new PcmBuffer(Synth::RenderMusicLoop()); }
    static void TearDownTestSuite() {
        delete music_;
        music_ = nullptr;
    }
    static const PcmBuffer& music() { return *music_; }

private:
    static PcmBuffer* music_;
};

PcmBuffer* MusicTest::music_ = nullptr;

TEST_F(MusicTest, IsAStereoLoopOfTwentyToFortySeconds) {
    EXPECT_EQ(music().channels, 2);
    EXPECT_EQ(music().sampleRate, Synth::kDefaultSampleRate);
    EXPECT_GE(Synth::MusicLoopSeconds(), 20.0);
    EXPECT_LE(Synth::MusicLoopSeconds(), 40.0);
    EXPECT_EQ(
        music().frameCount(),
        static_cast<std::size_t>(std::llround(Synth::MusicLoopSeconds() * music().sampleRate)));
}

TEST_F(MusicTest, IsAudibleAndLeavesHeadroomForTheEffects) {
    for (int channel : {0, 1}) {
        std::vector<float> samples = Channel(music(), channel);
        EXPECT_GT(Rms(samples), 0.03) << channel;
        EXPECT_LT(Peak(samples), 0.5) << channel;
    }
}

TEST_F(MusicTest, NeverFallsSilentAlongTheLoop) {
    // A calm tune still has no holes: every half second carries sound.
    const auto window = static_cast<std::size_t>(music().sampleRate / 2);
    std::vector<float> left = Channel(music(), 0);
    // Steps through adjacent half-second windows. A remainder shorter than a window at the end is
    // not measured.
    for (std::size_t start = 0; start + window <= left.size(); start += window) {
        EXPECT_GT(Rms(std::span<const float>(left).subspan(start, window)), 0.01)
            << "at " << static_cast<double>(start) / music().sampleRate << " s";
    }
}

TEST_F(MusicTest, RepeatsWithoutASeam) {
    const auto window = static_cast<std::size_t>(music().sampleRate / 2);
    const std::size_t around = 256;
    for (int channel : {0, 1}) {
        std::vector<float> samples = Channel(music(), channel);
        std::span<const float> all(samples);
        // The jump from the last sample to the first is no bigger than the steps next to it.
        float largestStep = 0;
        // Looks at the 255 steps between the last 256 samples, and the next loop does the same for
        // the first 256. The start index is unsigned, so the loop must be at least that long or
        // the subtraction wraps.
        for (std::size_t i = samples.size() - around; i + 1 < samples.size(); ++i) {
            largestStep = std::max(largestStep, std::abs(samples[i + 1] - samples[i]));
        }
        for (std::size_t i = 0; i + 1 < around; ++i) {
            largestStep = std::max(largestStep, std::abs(samples[i + 1] - samples[i]));
        }
        // Half as much again is allowed: with a largest neighbouring step of 0.02, the jump at the
        // seam may be up to 0.03.
        EXPECT_LE(std::abs(samples.front() - samples.back()), 1.5f * largestStep) << channel;
        // No fade-out or fade-in at the loop point either: the level carries across it.
        double tail = Rms(all.last(window));
        double head = Rms(all.first(window));
        // Larger over smaller, so it does not matter which side is louder: 0.10 against 0.06 gives
        // 1.67 and passes. If one side is silent the division gives infinity and the check fails.
        EXPECT_LT(std::max(tail, head) / std::min(tail, head), 2.0) << channel;
    }
}

}  // namespace
}  // namespace engine
