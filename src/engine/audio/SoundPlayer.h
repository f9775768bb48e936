#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/Subsystem.h"

struct Mix_Chunk;

namespace engine {

// Plays the game's named sound effects and holds the background music loop, synthesised in memory
// (no audio files): the effects when the device opens, the music when it first starts. One per
// Application, which owns it; a machine without an audio device gets a silent player that still
// checks names.
class SoundPlayer : public Subsystem {
public:
    enum class Output {
        Device,  // the system's audio device (SDL_AUDIODRIVER picks the driver); silent if none
        Silent,  // headless runs: no device is opened and nothing is rendered
    };

    explicit SoundPlayer(Output output);
    ~SoundPlayer() override;
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // The running application's player; null when there is no application.
    static SoundPlayer* Get();

    // Starts the effect on a free voice (the oldest effect makes room when all are busy). A name
    // without a sound is reported once and plays nothing.
    void Play(std::string_view name);
    bool HasSound(std::string_view name) const;
    bool HasAudio() const { return audioOpen_; }
    // Effects sounding right now (0 without audio).
    int PlayingEffectCount() const;
    // How often the effect was asked for, with or without a device: what a silent run can check.
    int RequestCount(std::string_view name) const;

    // The background loop, for MusicSource. It is rendered the first time it starts; without
    // audio these only keep the state.
    void SetMusicPlaying(bool playing);
    void SetMusicPaused(bool paused);
    // The loop is sounding (or fading in) on the device.
    bool IsMusicAudible() const;

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

    bool OpenDevice();
    void LoadEffects();
    ChunkPtr MakeMusicChunk() const;
    void WarnUnknownOnce(std::string_view name);

    bool audioOpen_ = false;
    int deviceRate_ = 0;
    std::map<std::string, ChunkPtr, std::less<>> effects_;
    ChunkPtr music_;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    std::set<std::string, std::less<>> reportedUnknown_;
    std::map<std::string, int, std::less<>> requests_;
};

}  // namespace engine
