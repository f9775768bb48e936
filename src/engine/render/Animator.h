#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class SpriteRenderer;

enum class MotionKind {
    None,
    Bob,    // up and down by amplitude world units
    Swing,  // rotate back and forth by amplitude degrees
    Pulse,  // grow and shrink by amplitude (0.1 = 10 %)
    Shake,  // left and right by amplitude world units
};

struct SpriteMotion {
    MotionKind kind = MotionKind::Bob;
    float amplitude = 0.05f;
    float cyclesPerSecond = 1;
};

// Plays named states on the SpriteRenderer of its object (or `target`): a state shows a list of
// sprite frames at a frame rate, a small procedural motion, or both. Playing the state already
// playing does not restart it. Time is the game's scaled frame time times `speed`.
class Animator : public Component {
public:
    // Set by the scene.
    SpriteRenderer* target = nullptr;  // none: the SpriteRenderer on this object
    float speed = 1;

    void AddState(std::string name, std::vector<std::string> frames, float framesPerSecond,
                  bool loop = true);
    // A motion, optionally over frames (no frames: the sprite stays as it is).
    void AddMotion(std::string name, SpriteMotion motion, std::vector<std::string> frames = {},
                   float framesPerSecond = 8);
    bool HasState(std::string_view name) const;

    // An unknown name logs once and leaves the current state playing.
    void Play(std::string_view stateName);
    // Empty until a state was played.
    const std::string& currentState() const { return current_; }
    int currentFrame() const { return frame_; }
    float stateSeconds() const { return seconds_; }

    void Update() override;

private:
    struct State {
        std::string name;
        std::vector<std::string> frames;
        float framesPerSecond = 8;
        bool loop = true;
        SpriteMotion motion{MotionKind::None, 0, 0};
    };

    const State* Find(std::string_view name) const;
    const State* CurrentState();
    SpriteRenderer* Target();
    void Apply();

    std::vector<State> states_;
    std::vector<std::string> warned_;
    std::string current_;
    int stateIndex_ = -1;
    SpriteRenderer* ownRenderer_ = nullptr;
    int frame_ = 0;
    float seconds_ = 0;
};

}  // namespace engine
