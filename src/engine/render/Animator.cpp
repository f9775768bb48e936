#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void Animator::AddState(std::string name, std::vector<std::string> frames, float framesPerSecond,
                        bool loop) {
    State state;
    state.name = std::move(name);
    state.frames = std::move(frames);
    state.framesPerSecond = framesPerSecond;
    state.loop = loop;
    std::erase_if(states_, [&](const State& s) { return s.name == state.name; });
    states_.push_back(std::move(state));
    stateIndex_ = -1;  // indices moved; found again by name
    ++generation_;
    ForgetApplied();
}

void Animator::AddMotion(std::string name, SpriteMotion motion, std::vector<std::string> frames,
                         float framesPerSecond) {
    AddState(std::move(name), std::move(frames), framesPerSecond, true);
    states_.back().motion = motion;
}

const Animator::State* Animator::Find(std::string_view name) const {
    for (const State& state : states_) {
        if (state.name == name) {
            return &state;
        }
    }
    return nullptr;
}

bool Animator::HasState(std::string_view name) const {
    return Find(name) != nullptr;
}

SpriteRenderer* Animator::Target() {
    if (target != nullptr) {
        return target;
    }
    // Components leave an object only all together, so the first renderer found stays the first.
    if (ownRenderer_ == nullptr) {
        ownRenderer_ = GetComponent<SpriteRenderer>();
    }
    return ownRenderer_;
}

void Animator::Play(std::string_view stateName) {
    if (!current_.empty() && current_ == stateName) {
        return;
    }
    const State* state = Find(stateName);
    if (state == nullptr) {
        if (std::find(warned_.begin(), warned_.end(), stateName) == warned_.end()) {
            warned_.emplace_back(stateName);
            Log::Warning("Animator on '" + gameObject()->name() + "' has no state '" +
                         std::string(stateName) + "'");
        }
        return;
    }
    current_.assign(stateName);  // reuses the name's storage: workers change state all the time
    stateIndex_ = static_cast<int>(state - states_.data());
    seconds_ = 0;
    frame_ = 0;
    ForgetApplied();
    Apply();
}

void Animator::Play(StateHandle& handle, std::string_view stateName) {
    if (handle.generation != generation_) {
        const State* state = Find(stateName);
        handle.index = state != nullptr ? static_cast<int>(state - states_.data()) : -1;
        handle.generation = generation_;
    }
    // Names are unique, so the same place is the same state; without a place (an unknown name,
    // or the current one not found again yet) the search by name decides.
    if (handle.index < 0 || stateIndex_ < 0) {
        Play(stateName);
        return;
    }
    if (handle.index == stateIndex_) {
        return;
    }
    const State& state = states_[static_cast<std::size_t>(handle.index)];
    current_.assign(state.name);
    stateIndex_ = handle.index;
    seconds_ = 0;
    frame_ = 0;
    ForgetApplied();
    Apply();
}

void Animator::ForgetApplied() {
    hasAppliedIndex_ = false;
    appliedTo_ = nullptr;
    motionAtRest_ = false;
    unchangedKnown_ = false;
}

void Animator::Awake() {
    const Application* app = Application::Current();
    if (app != nullptr && app->options().drawing == DrawingMode::None) {
        SkipUpdates();
    }
}

void Animator::Update() {
    if (current_.empty()) {
        return;
    }
    seconds_ += Time::deltaTime() * speed;
    if (unchangedKnown_ && target == targetSeen_) {
        const float counter = seconds_ * unchangedRate_;
        if (counter >= unchangedFrom_ && counter < unchangedUntil_) {
            return;
        }
    }
    Apply();
}

const Animator::State* Animator::CurrentState() {
    // The index saves a search by name on every frame; Play and AddState forget it.
    if (stateIndex_ < 0) {
        const State* state = Find(current_);
        stateIndex_ = state != nullptr ? static_cast<int>(state - states_.data()) : -1;
        return state;
    }
    return &states_[static_cast<std::size_t>(stateIndex_)];
}

void Animator::Apply() {
    const State* state = CurrentState();
    SpriteRenderer* renderer = Target();
    if (state == nullptr || renderer == nullptr) {
        return;
    }
    if (renderer != appliedTo_) {
        ForgetApplied();
        appliedTo_ = renderer;
    }
    targetSeen_ = target;
    unchangedKnown_ = false;
    if (!state->frames.empty()) {
        // The counter is floor(seconds * rate); while it stays in [applied, applied + 1) the
        // frame is the one already shown, which two comparisons tell without a floor or a
        // division.
        const float counter = seconds_ * std::max(0.0f, state->framesPerSecond);
        const auto applied = static_cast<float>(appliedIndex_);
        if (!hasAppliedIndex_ || !(counter >= applied && counter < applied + 1)) {
            auto count = static_cast<int>(state->frames.size());
            int index = 0;
            frame_ = 0;
            // A state's first frame (every Play starts there) needs neither the floor nor the
            // division.
            if (!(counter >= 0 && counter < 1)) {
                index = static_cast<int>(std::floor(counter));
                frame_ = state->loop ? index % count : std::min(index, count - 1);
            }
            const std::string& sprite = state->frames[static_cast<std::size_t>(frame_)];
            if (renderer->sprite != sprite) {
                renderer->sprite = sprite;
            }
            appliedIndex_ = index;
            // Beyond 2^24 a float counter no longer tells neighbouring frames apart.
            hasAppliedIndex_ = index >= 0 && index < (1 << 24);
        }
    }
    const SpriteMotion& motion = state->motion;
    if (motion.kind == MotionKind::None) {
        if (!motionAtRest_) {
            renderer->animationOffset = {};
            renderer->animationRotationDegrees = 0;
            renderer->animationScale = {1, 1};
            motionAtRest_ = true;
        }
        if (state->frames.empty()) {
            unchangedKnown_ = true;  // nothing moves until the next Play
            unchangedRate_ = 0;
            unchangedFrom_ = 0;
            unchangedUntil_ = 1;
        } else if (hasAppliedIndex_) {
            unchangedKnown_ = true;
            unchangedRate_ = std::max(0.0f, state->framesPerSecond);
            unchangedFrom_ = static_cast<float>(appliedIndex_);
            unchangedUntil_ = unchangedFrom_ + 1;
        }
        return;
    }
    // Motions are a visual offset on the sprite, so they never fight the game over the transform.
    motionAtRest_ = false;
    renderer->animationOffset = {};
    renderer->animationRotationDegrees = 0;
    renderer->animationScale = {1, 1};
    const float pi = std::numbers::pi_v<float>;
    // The wave of the swing, the pulse and the shake; worked out only for them.
    auto wave = [&] { return std::sin(2 * pi * motion.cyclesPerSecond * seconds_); };
    switch (motion.kind) {
        case MotionKind::Bob:
            // Up from the rest position and back, never below it (feet stay on the ground).
            renderer->animationOffset = {
                0, motion.amplitude * std::abs(std::sin(pi * motion.cyclesPerSecond * seconds_))};
            break;
        case MotionKind::Swing:
            renderer->animationRotationDegrees = motion.amplitude * wave();
            break;
        case MotionKind::Pulse: {
            const float w = wave();
            renderer->animationScale = {1 + motion.amplitude * w, 1 + motion.amplitude * w};
            break;
        }
        case MotionKind::Shake:
            renderer->animationOffset = {motion.amplitude * wave(), 0};
            break;
        case MotionKind::None:
            break;
    }
}

}  // namespace engine
