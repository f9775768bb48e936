/*
 * Checks that a MusicSource turns the player's music loop on and off in step with its own
 * requests, its object's visibility and the application's state. The tests compare two views: what
 * the source reports as playing and what the player makes audible. They differ while the
 * application is paused or has no audio output. The test class opens sound on SDL's dummy driver
 * and gathers log lines, so unexpected messages can be detected. A player made by a test is
 * declared before the engine fixture, because sources in the scene use it until teardown.
 */
#include "engine/audio/MusicSource.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/audio/SoundPlayer.h"

namespace engine {
namespace {

class MusicSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be set before a player opens its device; the dummy driver lets that work on
        // machines without sound hardware.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Log::SetQuiet(true);
        Log::SetSink([this](Log::Level, std::string_view text) { lines_.emplace_back(text); });
    }
    void TearDown() override {
        // The sink captures this test object, so it has to be removed before the object is
        // destroyed.
        Log::SetSink(nullptr);
        Log::SetQuiet(false);
    }

    // One object carrying a source wired to `player` (null = the application's).
    MusicSource* MakeSource(EngineFixture& fixture, SoundPlayer* player, bool playOnEnable = false,
                            bool active = true) {
        MusicSource* source = nullptr;
        // Gives each scene its own name, "music0", then "music1", even if a test calls this
        // repeatedly.
        std::string name = "music" + std::to_string(objectCount_++);
        fixture.Load(name, [&](Scene& scene) {
            GameObject* object = scene.CreateObject(name);
            object->SetActive(active);
            source = object->AddComponent<MusicSource>(player);
            // Set while the scene is being built, so the flag is in place when the object is first
            // shown.
            source->playOnEnable = playOnEnable;
        });
        // The scene owns the component; the pointer is valid until the object or its scene is
        // destroyed.
        return source;
    }

    std::vector<std::string> lines_;
    int objectCount_ = 0;
};

TEST_F(MusicSourceTest, SwitchesTheLoopOnAndOff) {
    SoundPlayer player(SoundPlayer::Output::Device);  // outlives the scene
    ASSERT_TRUE(player.HasAudio());
    EngineFixture fixture;
    MusicSource* source = MakeSource(fixture, &player);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(player.IsMusicAudible());

    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(player.IsMusicAudible());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(player.IsMusicAudible());
    source->SetPlaying(true);
    EXPECT_TRUE(player.IsMusicAudible());
    source->SetPlaying(false);
    EXPECT_FALSE(player.IsMusicAudible());
    EXPECT_TRUE(lines_.empty());
}

TEST_F(MusicSourceTest, FallsSilentWhileItsObjectIsHiddenOrTheComponentDisabled) {
    SoundPlayer player(SoundPlayer::Output::Device);
    EngineFixture fixture;
    MusicSource* source = MakeSource(fixture, &player);
    source->Play();

    source->gameObject()->SetActive(false);
    // Hiding makes the source report false, yet the wish to play is remembered, which is why
    // showing the object again resumes the music without another Play.
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(player.IsMusicAudible());
    source->gameObject()->SetActive(true);
    EXPECT_TRUE(source->isPlaying()) << "the request survives hiding";
    EXPECT_TRUE(player.IsMusicAudible());

    source->SetEnabled(false);
    EXPECT_FALSE(player.IsMusicAudible());
    source->SetEnabled(true);
    EXPECT_TRUE(player.IsMusicAudible());

    // Stop withdraws the request itself, so the hide and show that follow have nothing to resume.
    source->Stop();
    source->gameObject()->SetActive(false);
    source->gameObject()->SetActive(true);
    EXPECT_FALSE(player.IsMusicAudible()) << "a stopped source stays stopped";
}

TEST_F(MusicSourceTest, PlayOnEnableStartsWhenTheObjectIsFirstShown) {
    SoundPlayer player(SoundPlayer::Output::Device);
    EngineFixture fixture;
    // Starts hidden, so that the SetActive below is the first time the object is enabled.
    MusicSource* source = MakeSource(fixture, &player, /*playOnEnable=*/true, /*active=*/false);
    EXPECT_FALSE(player.IsMusicAudible());
    source->gameObject()->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(player.IsMusicAudible());
}

TEST_F(MusicSourceTest, DestroyingThePlayingSourceStopsTheLoop) {
    SoundPlayer player(SoundPlayer::Output::Device);
    EngineFixture fixture;
    MusicSource* source = MakeSource(fixture, &player);
    source->Play();
    Destroy(source->gameObject());
    // Destroy is deferred, so the loop falls silent once this frame has removed the object.
    fixture.Step();
    EXPECT_FALSE(player.IsMusicAudible());
}

TEST_F(MusicSourceTest, ASourceThatNeverPlayedLeavesAnotherSourcesMusicAlone) {
    SoundPlayer player(SoundPlayer::Output::Device);
    EngineFixture fixture;
    MusicSource* playing = MakeSource(fixture, &player);
    playing->Play();
    Scene& scene = *fixture.app->scenes().GetActiveScene();
    // Added directly to the active scene, because MakeSource would load another one. Both sources
    // share a single player, so a source must silence the loop only if it was the one playing.
    MusicSource* idle = scene.CreateObject("idle")->AddComponent<MusicSource>(&player);
    // Stopping, hiding and destroying are each a way to switch music off, and an idle source goes
    // through all three.
    idle->Stop();
    idle->gameObject()->SetActive(false);
    Destroy(idle->gameObject());
    fixture.Step();
    EXPECT_TRUE(playing->isPlaying());
    EXPECT_TRUE(player.IsMusicAudible());
}

TEST_F(MusicSourceTest, PausesWhileTheApplicationIsInTheBackground) {
    SoundPlayer player(SoundPlayer::Output::Device);
    EngineFixture fixture;
    MusicSource* source = MakeSource(fixture, &player);
    source->Play();
    fixture.app->DeliverPause(true);
    EXPECT_FALSE(player.IsMusicAudible());
    // A source's state ignores the pause, so a settings switch bound to it would not flip when the
    // user leaves the application.
    EXPECT_TRUE(source->isPlaying()) << "paused, not switched off";
    fixture.app->DeliverPause(false);
    EXPECT_TRUE(player.IsMusicAudible());
}

TEST_F(MusicSourceTest, HeadlessApplicationHasASilentPlayerThatKeepsTheState) {
    // Has to come before the fixture, which creates the application that supplies the player.
    EXPECT_EQ(SoundPlayer::Get(), nullptr) << "no application, no player";
    EngineFixture fixture;
    SoundPlayer* player = SoundPlayer::Get();
    ASSERT_NE(player, nullptr);
    EXPECT_FALSE(player->HasAudio());

    // Null selects the application's player, the same one fetched above.
    MusicSource* source = MakeSource(fixture, nullptr);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // Without audio output the request is kept but nothing sounds, so game logic that reads
    // isPlaying works the same in headless runs.
    EXPECT_FALSE(player->IsMusicAudible());
    // "Coin" is accepted without a log line, though no effect counts as playing.
    player->Play("Coin");
    EXPECT_EQ(player->PlayingEffectCount(), 0);
    EXPECT_TRUE(lines_.empty());
    player->Play("Coins");
    player->Play("Coins");
    // Two calls with "Coins" leave one line between them, so a sound requested repeatedly does not
    // flood the log.
    EXPECT_EQ(lines_.size(), 1u);
}

}  // namespace
}  // namespace engine
