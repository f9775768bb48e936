#include "engine/audio/MusicSource.h"

#include "engine/audio/SoundPlayer.h"

namespace engine {

MusicSource::~MusicSource() {
    SwitchOutput(false);
}

void MusicSource::Play() {
    SetPlaying(true);
}

void MusicSource::Stop() {
    SetPlaying(false);
}

void MusicSource::SetPlaying(bool playing) {
    playing_ = playing;
    SwitchOutput(isPlaying());
}

bool MusicSource::isPlaying() const {
    return playing_ && IsActiveAndEnabled();
}

void MusicSource::OnEnable() {
    if (playOnEnable) {
        playing_ = true;
    }
    SwitchOutput(isPlaying());
}

void MusicSource::OnDisable() {
    // The request is kept: the music comes back when the source is enabled again.
    SwitchOutput(false);
}

void MusicSource::OnApplicationPause(bool paused) {
    if (SoundPlayer* player = Player()) {
        player->SetMusicPaused(paused);
    }
}

SoundPlayer* MusicSource::Player() const {
    return player_ != nullptr ? player_ : SoundPlayer::Get();
}

void MusicSource::SwitchOutput(bool sounding) {
    // Only this source's own changes reach the player, so a source that never played cannot
    // stop the loop.
    if (sounding == sounding_) {
        return;
    }
    sounding_ = sounding;
    if (SoundPlayer* player = Player()) {
        player->SetMusicPlaying(sounding);
    }
}

}  // namespace engine
