/*
 * Turns synthesised samples into SDL_mixer chunks and plays them on fixed channels: channel 0
 * holds the music loop, channels 1 to 15 the effects. The device has to be open before anything is
 * rendered, because the samples are made at the rate it reports and the chunks are converted to
 * its format. audioOpen_ records that, and the public calls that reach the mixer check it first.
 * Name checks, request counts and the music flags are handled ahead of that check, so they work
 * the same on a silent player.
 */
#include "engine/audio/SoundPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/audio/Synth.h"

namespace engine {

namespace {

constexpr int kRequestedRate = 44100;
constexpr int kDeviceBufferFrames = 1024;
constexpr int kMixChannels = 16;
// Channel 0 is kept for the music; effects share the rest.
constexpr int kMusicChannel = 0;
constexpr int kEffectGroup = 1;
// Money counting up fires a coin every 0.05 s; eight overlapping coins over the music must not
// clip, and stacked coins reach about 1.9 times one coin's peak.
constexpr int kEffectVolume = MIX_MAX_VOLUME * 4 / 5;
constexpr int kMusicFadeInMs = 1500;
// Short enough to count as switching off at once, long enough not to click.
constexpr int kMusicFadeOutMs = 150;

// Writes the low byte first whatever the host's byte order: 44100 is 0xAC44, so four bytes come
// out as 0x44, 0xAC, 0, 0.
void PutLittleEndian(std::uint8_t* at, std::uint32_t value, int byteCount) {
    for (int i = 0; i < byteCount; ++i) {
        at[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// A 16-bit WAV image in memory: SDL_mixer converts it to whatever channel layout the device has.
// The samples are rendered at the device's rate, so no resampling happens (a resampler would
// smear the music's loop point).
std::vector<std::uint8_t> WavImage(const PcmBuffer& pcm) {
    constexpr std::size_t kHeaderBytes = 44;
    // Two bytes a sample. The samples of a stereo buffer are already interleaved, so the channel
    // count does not enter here.
    const auto dataBytes = static_cast<std::uint32_t>(pcm.samples.size() * 2);
    const auto channels = static_cast<std::uint32_t>(pcm.channels);
    const auto rate = static_cast<std::uint32_t>(pcm.sampleRate);
    std::vector<std::uint8_t> bytes(kHeaderBytes + dataBytes);
    std::uint8_t* at = bytes.data();
    auto putTag = [&at](const char* tag) {
        std::memcpy(at, tag, 4);
        at += 4;
    };
    auto put = [&at](std::uint32_t value, int byteCount) {
        PutLittleEndian(at, value, byteCount);
        at += byteCount;
    };
    putTag("RIFF");
    // The RIFF size leaves out its own tag and size field: 44 header bytes minus 8 gives 36.
    put(36 + dataBytes, 4);
    putTag("WAVE");
    putTag("fmt ");
    put(16, 4);
    put(1, 2);  // integer PCM
    put(channels, 2);
    put(rate, 4);
    // Bytes per second, then bytes per frame: 88200 and 2 for mono at 44100 Hz, 176400 and 4 for
    // stereo.
    put(rate * channels * 2, 4);
    put(channels * 2, 2);
    put(16, 2);
    putTag("data");
    put(dataBytes, 4);
    for (float sample : pcm.samples) {
        // Clamping first keeps an overshoot from wrapping round to the opposite sign. The scale is
        // symmetric: 1.0 gives 32767 and -1.0 gives -32767.
        auto value =
            static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767));
        PutLittleEndian(at, static_cast<std::uint16_t>(value), 2);
        at += 2;
    }
    return bytes;
}

Mix_Chunk* LoadChunk(const PcmBuffer& pcm) {
    std::vector<std::uint8_t> wav = WavImage(pcm);
    // The stream only points into wav, which must live until the load returns. The chunk holds its
    // own converted copy, and the 1 makes SDL_mixer close the stream.
    SDL_RWops* stream = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
    return stream != nullptr ? Mix_LoadWAV_RW(stream, 1) : nullptr;
}

}  // namespace

void SoundPlayer::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
    Mix_FreeChunk(chunk);
}

SoundPlayer::SoundPlayer(Output output) {
    if (output == Output::Device && OpenDevice()) {
        LoadEffects();
    }
}

SoundPlayer::~SoundPlayer() {
    // Without an open device there are no chunks to free, and a failed OpenDevice has already
    // undone its own SDL start.
    if (!audioOpen_) {
        return;
    }
    // Chunks may not be freed while a channel still plays them, nor after the device is closed.
    Mix_HaltChannel(-1);
    // Freed by hand because the members would otherwise be destroyed after this body, with the
    // mixer already closed.
    effects_.clear();
    music_.reset();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SoundPlayer* SoundPlayer::Get() {
    Application* app = Application::Current();
    return app != nullptr ? app->GetSubsystem<SoundPlayer>() : nullptr;
}

bool SoundPlayer::OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Message(std::string("Sound: no audio device (") + SDL_GetError() +
                     "), running silent");
        return false;
    }
    if (Mix_OpenAudio(kRequestedRate, MIX_DEFAULT_FORMAT, 2, kDeviceBufferFrames) != 0) {
        Log::Message(std::string("Sound: no audio device (") + Mix_GetError() +
                     "), running silent");
        // Balances the successful init above, since the destructor skips a player that did not
        // open. The message is built first, while the error text is still the mixer's.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Uint16 format = 0;
    int channels = 0;
    // The device may settle on another rate than the requested one; Synth renders at the rate
    // stored here.
    Mix_QuerySpec(&deviceRate_, &format, &channels);
    Mix_AllocateChannels(kMixChannels);
    // Keeps channel 0 out of the search for a free channel, so an effect cannot take the music's
    // place. The group below does the same for the search for the oldest effect.
    Mix_ReserveChannels(1);
    Mix_GroupChannels(kMusicChannel + 1, kMixChannels - 1, kEffectGroup);
    for (int channel = kMusicChannel + 1; channel < kMixChannels; ++channel) {
        Mix_Volume(channel, kEffectVolume);
    }
    audioOpen_ = true;
    return true;
}

void SoundPlayer::LoadEffects() {
    for (std::string_view name : Synth::EffectNames()) {
        std::optional<PcmBuffer> pcm = Synth::RenderEffect(name, deviceRate_);
        // A failed effect is left out of effects_ and the rest still load; Play then counts
        // requests for it but sounds nothing.
        ChunkPtr chunk(pcm ? LoadChunk(*pcm) : nullptr);
        if (!chunk) {
            Log::Warning(std::string("Sound: could not prepare \"") + std::string(name) +
                         "\": " + Mix_GetError());
            continue;
        }
        effects_.emplace(std::string(name), std::move(chunk));
    }
}

bool SoundPlayer::HasSound(std::string_view name) const {
    return Synth::HasEffect(name);
}

void SoundPlayer::WarnUnknownOnce(std::string_view name) {
    if (reportedUnknown_.insert(std::string(name)).second) {
        Log::Warning("Sound: no sound named \"" + std::string(name) + "\"");
    }
}

void SoundPlayer::Play(std::string_view name) {
    if (!HasSound(name)) {
        WarnUnknownOnce(name);
        return;
    }
    // Counted before the audio check, so a silent run sees the same numbers. Unknown names have
    // already returned and are not counted.
    if (auto counted = requests_.find(name); counted != requests_.end()) {
        ++counted->second;
    } else {
        requests_.emplace(std::string(name), 1);
    }
    auto found = effects_.find(name);
    if (!audioOpen_ || found == effects_.end()) {
        return;
    }
    // A negative result means that no effect channel was free. Playing on the oldest one cuts off
    // what it was sounding.
    if (Mix_PlayChannel(-1, found->second.get(), 0) < 0) {
        int oldest = Mix_GroupOldest(kEffectGroup);
        if (oldest >= 0) {
            Mix_PlayChannel(oldest, found->second.get(), 0);
        }
    }
}

int SoundPlayer::RequestCount(std::string_view name) const {
    const auto found = requests_.find(name);
    return found != requests_.end() ? found->second : 0;
}

int SoundPlayer::PlayingEffectCount() const {
    if (!audioOpen_) {
        return 0;
    }
    int count = 0;
    for (int channel = kMusicChannel + 1; channel < kMixChannels; ++channel) {
        count += Mix_Playing(channel) != 0 ? 1 : 0;
    }
    return count;
}

SoundPlayer::ChunkPtr SoundPlayer::MakeMusicChunk() const {
    ChunkPtr chunk(LoadChunk(Synth::RenderMusicLoop(deviceRate_)));
    if (!chunk) {
        Log::Warning(std::string("Sound: could not prepare the music: ") + Mix_GetError());
    }
    return chunk;
}

void SoundPlayer::SetMusicPlaying(bool playing) {
    // Repeating the current state must not start the loop again from its beginning.
    if (playing == musicPlaying_) {
        return;
    }
    musicPlaying_ = playing;
    if (!audioOpen_) {
        return;
    }
    if (!playing) {
        Mix_FadeOutChannel(kMusicChannel, kMusicFadeOutMs);
        return;
    }
    // Kept for later starts. After a failure music_ stays null, so the next change from off to on
    // tries again.
    if (!music_) {
        music_ = MakeMusicChunk();
    }
    if (music_) {
        Mix_FadeInChannel(kMusicChannel, music_.get(), -1, kMusicFadeInMs);
        // Starting a channel clears its pause, so music switched on while paused has to be paused
        // again.
        if (musicPaused_) {
            Mix_Pause(kMusicChannel);
        }
    }
}

void SoundPlayer::SetMusicPaused(bool paused) {
    musicPaused_ = paused;
    if (!audioOpen_) {
        return;
    }
    if (paused) {
        Mix_Pause(kMusicChannel);
    } else {
        Mix_Resume(kMusicChannel);
    }
}

// Mix_Playing counts a paused channel as playing, which is why the pause flag is checked as well.
bool SoundPlayer::IsMusicAudible() const {
    return audioOpen_ && musicPlaying_ && !musicPaused_ && Mix_Playing(kMusicChannel) != 0 &&
           Mix_FadingChannel(kMusicChannel) != MIX_FADING_OUT;
}

}  // namespace engine
