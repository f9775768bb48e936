#pragma once

#include "engine/Component.h"

namespace engine {

class SoundPlayer;

// Switches the background music loop on and off. The loop sounds while the source is playing
// and its object is active and the component enabled; it pauses while the application is in the
// background. Without audio only the state is kept.
class MusicSource : public Component {
public:
    // Null = the running application's player, looked up on each switch. A given player must
    // outlive the source.
    explicit MusicSource(SoundPlayer* player = nullptr) : player_(player) {}
    ~MusicSource() override;

    // Set by the scene.
    bool playOnEnable = false;

    void Play();
    void Stop();
    void SetPlaying(bool playing);
    bool isPlaying() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

private:
    SoundPlayer* Player() const;
    void SwitchOutput(bool sounding);

    SoundPlayer* player_;
    bool playing_ = false;
    bool sounding_ = false;  // this source has the loop switched on
};

}  // namespace engine
