#pragma once

#include <cstdint>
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
//
// When the application draws nothing, an animator does no work per frame: a state shows its first
// frame at rest, and its time and frame stay at 0.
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
    // Where a state was found, so that a player switching states all the time searches by name
    // once. AddState may move states; a handle from before it is found again by its name.
    struct StateHandle {
        int index = -1;
        std::uint32_t generation = 0;
    };
    // Play(stateName) that keeps the state's place in handle.
    void Play(StateHandle& handle, std::string_view stateName);
    // Empty until a state was played.
    const std::string& currentState() const { return current_; }
    int currentFrame() const { return frame_; }
    float stateSeconds() const { return seconds_; }

    void Awake() override;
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
    // Shows the frame and motion of this moment. Only a change of frame touches the sprite's name,
    // and a state without motion resets the offsets once rather than every frame.
    void Apply();
    // Forgets what was applied, so that the next Apply writes everything again.
    void ForgetApplied();

    std::vector<State> states_;
    std::uint32_t generation_ = 1;  // counts AddState calls; a fresh handle matches none
    std::vector<std::string> warned_;
    std::string current_;
    int stateIndex_ = -1;
    SpriteRenderer* ownRenderer_ = nullptr;
    int frame_ = 0;
    float seconds_ = 0;

    // What the last Apply wrote: the frame counter (seconds times the rate, rounded down) whose
    // sprite it set, on which renderer, and whether the offsets were left at rest.
    int appliedIndex_ = 0;
    bool hasAppliedIndex_ = false;
    SpriteRenderer* appliedTo_ = nullptr;
    bool motionAtRest_ = false;
    // Set by Apply while the current state only changes its sprite when the counter (seconds
    // times `unchangedRate_`) leaves [unchangedFrom_, unchangedUntil_): Update then needs no more.
    bool unchangedKnown_ = false;
    float unchangedRate_ = 0;
    float unchangedFrom_ = 0;
    float unchangedUntil_ = 0;
    SpriteRenderer* targetSeen_ = nullptr;  // `target` as Apply found it
};

}  // namespace engine
