/*
 * Checks how a sound player behaves with a working device, without one and when told to be silent,
 * by looking at its state and at what it logs. The fixture forces SDL's dummy driver through the
 * environment and collects log lines in a list that the tests compare against. SDL reads that
 * variable when audio opens, so a test that wants another driver must switch it before it
 * constructs its player. The environment and the log sink are process-wide, hence the restoring
 * after each test.
 */
#include "engine/audio/SoundPlayer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/audio/Synth.h"

namespace engine {
namespace {

struct LogLine {
    Log::Level level;
    std::string text;
};

// Picks the audio driver for one test and listens to the log.
class SoundPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The value is copied into a string at once, because the later setenv may invalidate the
        // pointer that getenv returned.
        if (const char* driver = std::getenv("SDL_AUDIODRIVER")) {
            savedDriver_ = driver;
        }
        UseDriver("dummy");
        Log::SetQuiet(true);
        Log::SetSink([this](Log::Level level, std::string_view text) {
            lines_.push_back({level, std::string(text)});
        });
    }
    void TearDown() override {
        // The sink captures this fixture, so it has to be gone before the fixture is destroyed.
        Log::SetSink(nullptr);
        Log::SetQuiet(false);
        if (savedDriver_) {
            UseDriver(savedDriver_->c_str());
        } else {
            unsetenv("SDL_AUDIODRIVER");
        }
    }
    static void UseDriver(const char* driver) { setenv("SDL_AUDIODRIVER", driver, 1); }

    int CountLinesMentioning(std::string_view word) const {
        int count = 0;
        for (const LogLine& line : lines_) {
            count += line.text.find(word) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    std::vector<LogLine> lines_;

private:
    // Empty means the variable was not set at all, which is restored by unsetting it and not by
    // writing an empty value.
    std::optional<std::string> savedDriver_;
};

TEST_F(SoundPlayerTest, DummyDeviceOpensAndEveryNamedEffectPlays) {
    SoundPlayer player(SoundPlayer::Output::Device);
    ASSERT_TRUE(player.HasAudio());
    EXPECT_EQ(player.PlayingEffectCount(), 0);
    for (std::string_view name : Synth::EffectNames()) {
        player.Play(name);
    }
    // Each lasts at least 0.2 s, far longer than this loop takes.
    EXPECT_EQ(player.PlayingEffectCount(), static_cast<int>(Synth::EffectNames().size()));
    EXPECT_TRUE(lines_.empty());
}

TEST_F(SoundPlayerTest, UnknownNameIsReportedOnceAndPlaysNothing) {
    for (auto output : {SoundPlayer::Output::Device, SoundPlayer::Output::Silent}) {
        // Each player starts with an empty list, so the second pass also shows that the memory of
        // reported names belongs to one player: a new one reports the same name again.
        lines_.clear();
        SoundPlayer player(output);
        player.Play("Coin_Typo");
        player.Play("Coin_Typo");
        player.Play("Coin_Typo");
        EXPECT_EQ(player.PlayingEffectCount(), 0);
        ASSERT_EQ(lines_.size(), 1u);
        EXPECT_EQ(lines_[0].level, Log::Level::Warning);
        EXPECT_NE(lines_[0].text.find("\"Coin_Typo\""), std::string::npos) << lines_[0].text;

        // A second unknown name still gets its own line; the first report does not mute later
        // ones.
        player.Play("Another");
        EXPECT_EQ(lines_.size(), 2u);
        EXPECT_EQ(CountLinesMentioning("Another"), 1);
    }
}

TEST_F(SoundPlayerTest, SilentPlayerOpensNothingAndStaysQuiet) {
    SoundPlayer player(SoundPlayer::Output::Silent);
    EXPECT_FALSE(player.HasAudio());
    player.Play("Coin");
    player.SetMusicPlaying(true);
    EXPECT_EQ(player.PlayingEffectCount(), 0);
    EXPECT_FALSE(player.IsMusicAudible());
    EXPECT_TRUE(lines_.empty());
}

TEST_F(SoundPlayerTest, MissingDeviceLogsOneLineAndRunsSilent) {
    // Replaces the dummy driver chosen in SetUp, and must come before the constructor that opens
    // the device.
    UseDriver("no_such_audio_driver");
    SoundPlayer player(SoundPlayer::Output::Device);
    EXPECT_FALSE(player.HasAudio());
    ASSERT_EQ(lines_.size(), 1u);
    // A machine without sound is an ordinary condition, logged as a message and not as a warning.
    EXPECT_EQ(lines_[0].level, Log::Level::Message);
    EXPECT_NE(lines_[0].text.find("silent"), std::string::npos) << lines_[0].text;

    player.Play("Buy");
    player.SetMusicPlaying(true);
    player.SetMusicPaused(true);
    player.SetMusicPaused(false);
    player.SetMusicPlaying(false);
    EXPECT_EQ(player.PlayingEffectCount(), 0);
    EXPECT_EQ(lines_.size(), 1u);
}

TEST_F(SoundPlayerTest, DeviceCanBeOpenedAgainAfterAPlayerIsGone) {
    { SoundPlayer first(SoundPlayer::Output::Device); }
    // The inner scope has already destroyed the first player, so the two never hold the device
    // together.
    SoundPlayer second(SoundPlayer::Output::Device);
    EXPECT_TRUE(second.HasAudio());
    second.Play("Shaft_Explosion");
    EXPECT_EQ(second.PlayingEffectCount(), 1);
}

TEST_F(SoundPlayerTest, MusicSwitchesOnPausesAndOff) {
    SoundPlayer player(SoundPlayer::Output::Device);
    ASSERT_TRUE(player.HasAudio());
    EXPECT_FALSE(player.IsMusicAudible());
    player.SetMusicPlaying(true);
    EXPECT_TRUE(player.IsMusicAudible());
    player.SetMusicPaused(true);
    EXPECT_FALSE(player.IsMusicAudible());
    player.SetMusicPaused(false);
    EXPECT_TRUE(player.IsMusicAudible());
    player.SetMusicPlaying(false);
    EXPECT_FALSE(player.IsMusicAudible());
    player.SetMusicPlaying(true);
    EXPECT_TRUE(player.IsMusicAudible());
    EXPECT_EQ(player.PlayingEffectCount(), 0);  // the music is not an effect
    EXPECT_TRUE(lines_.empty());
}

TEST_F(SoundPlayerTest, BusyEffectsMakeRoomButNeverTakeTheMusicChannel) {
    SoundPlayer player(SoundPlayer::Output::Device);
    ASSERT_TRUE(player.HasAudio());
    player.SetMusicPlaying(true);
    // Far more overlapping sounds than voices, as when money counts up quickly.
    for (int i = 0; i < 40; ++i) {
        player.Play("Shaft_Explosion");
    }
    // Of 40 requests 15 are sounding at the end, so effects have a fixed ceiling and reaching it
    // logs nothing.
    EXPECT_EQ(player.PlayingEffectCount(), 15);
    EXPECT_TRUE(player.IsMusicAudible());
    EXPECT_TRUE(lines_.empty());
}

}  // namespace
}  // namespace engine
