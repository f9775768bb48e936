/*
 * Steps a real scene through the harness and checks what sprites, animators and particle effects
 * hold after a known number of frames. Frames are 1/30 s, so the expected pictures and counts
 * follow from simple arithmetic. Whether the fixture draws matters: an animator's clock moves only
 * in a drawing fixture, while the particles are stepped without one. Tests about bad names also
 * collect the log, to see that a repeated mistake is reported once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DrawFixture.h"
#include "engine/Log.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using engine::Animator;
using engine::SpriteRenderer;

// Counts log lines while alive.
class LogCounter {
public:
    // Installs a sink that captures this object, which the destructor must remove. The destructor
    // sets no sink at all instead of the previous one, so two counters must not overlap.
    LogCounter() {
        engine::Log::SetQuiet(true);
        engine::Log::SetSink(
            [this](engine::Log::Level, std::string_view text) { lines.emplace_back(text); });
    }
    ~LogCounter() {
        engine::Log::SetSink(nullptr);
        engine::Log::SetQuiet(false);
    }
    std::vector<std::string> lines;
};

// A digger drawn by one sprite: "Dig" loops through three frames at 10 a second, "Idle" is one.
struct AnimatedDigger {
    SpriteRenderer* sprite = nullptr;
    Animator* animator = nullptr;
};

// Returns pointers to components the scene owns, so they are good only while the fixture keeps
// that scene loaded. The flag decides whether "Idle" loops; "Dig" is not affected.
AnimatedDigger LoadDigger(DrawFixture& fixture, bool idleLoops) {
    AnimatedDigger digger;
    fixture.Load("anim", [&](engine::Scene& scene) {
        engine::GameObject* object = scene.CreateObject("Digger");
        digger.sprite = object->AddComponent<SpriteRenderer>();
        digger.animator = object->AddComponent<Animator>();
        digger.animator->AddState("Dig", {"a", "b", "c"}, 10);
        digger.animator->AddState("Idle", {"idle"}, 2, idleLoops);
    });
    return digger;
}

TEST(AnimatorTest, FramesAdvanceAtTheRateAndReplayingDoesNotRestart) {
    DrawFixture fixture(true, 64, 64);  // 1/30 s frames; animators run only when drawing
    auto [sprite, animator] = LoadDigger(fixture, false);
    auto& h = fixture.harness;
    animator->Play("Dig");
    // Play shows the first frame at once, before any step.
    EXPECT_EQ(sprite->sprite, "a");
    h.Step(3);  // 0.1 s
    EXPECT_EQ(sprite->sprite, "b");
    animator->Play("Dig");  // already playing: keeps going
    // Six steps since the start make 0.2 s, which is the third frame. Had the second Play
    // restarted the state, only 0.1 s would count and this would be "b".
    h.Step(3);
    EXPECT_EQ(sprite->sprite, "c");
    h.Step(3);
    EXPECT_EQ(sprite->sprite, "a") << "loops";
    animator->Play("Idle");
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_EQ(sprite->sprite, "idle");
    animator->Play("Dig");
    EXPECT_EQ(sprite->sprite, "a") << "a new state starts at its first frame";

    // Installed only now, so the count covers just the two failed requests.
    LogCounter log;
    animator->Play("Nope");
    animator->Play("Nope");
    // An unknown name leaves the running state as it was.
    EXPECT_EQ(animator->currentState(), "Dig");
    EXPECT_EQ(log.lines.size(), 1u);
}

// A player keeps each state's place; a state replaced by AddState moves the others, and a kept
// place must then not play the wrong one.
TEST(AnimatorTest, PlayingByAKeptPlaceMatchesPlayingByName) {
    DrawFixture fixture(true, 64, 64);
    auto [sprite, animator] = LoadDigger(fixture, false);
    // Each handle belongs to one name and is passed together with it on each call, so a place that
    // no longer fits can be noticed by the name.
    Animator::StateHandle dig;
    Animator::StateHandle idle;
    Animator::StateHandle nope;
    animator->Play(dig, "Dig");
    fixture.harness.Step(3);
    EXPECT_EQ(sprite->sprite, "b");
    animator->Play(dig, "Dig");  // already playing: keeps going
    EXPECT_EQ(sprite->sprite, "b");
    animator->Play(idle, "Idle");
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_EQ(sprite->sprite, "idle");

    // "Dig" goes to the end of the list and "Idle" takes its old place.
    animator->AddState("Dig", {"x", "y"}, 10);
    // The order was Dig, Idle and is now Idle, Dig. The place kept for "Idle" therefore points at
    // "Dig" and the other way round, which is what the calls below must see through.
    fixture.harness.Step(1);
    animator->Play(idle, "Idle");
    EXPECT_EQ(sprite->sprite, "idle") << "still the same state: not restarted as another";
    animator->Play(dig, "Dig");
    EXPECT_EQ(animator->currentState(), "Dig");
    // "x" is the first frame of the replacement, so neither the old frames nor the old progress
    // survive.
    EXPECT_EQ(sprite->sprite, "x");
    animator->Play(idle, "Idle");
    EXPECT_EQ(sprite->sprite, "idle");

    LogCounter log;
    // A handle that never finds its state must not cause a new log line on each call either.
    animator->Play(nope, "Nope");
    animator->Play(nope, "Nope");
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(AnimatorTest, WithNothingDrawnAStateRestsOnItsFirstFrame) {
    DrawFixture fixture;  // headless without drawing, as a fast-forward runs
    auto [sprite, animator] = LoadDigger(fixture, true);
    animator->Play("Dig");
    // Six steps are 0.2 s and would have reached "c" if the state's clock were running.
    fixture.harness.Step(6);
    EXPECT_EQ(sprite->sprite, "a");
    EXPECT_EQ(animator->stateSeconds(), 0);
    animator->Play("Idle");
    EXPECT_EQ(sprite->sprite, "idle") << "a new state still shows at once";
}

TEST(AnimatorTest, MotionsMoveOnlyTheDrawingNotTheObject) {
    DrawFixture fixture(true, 64, 64);
    SpriteRenderer* sprite = nullptr;
    Animator* animator = nullptr;
    fixture.Load("motion", [&](engine::Scene& scene) {
        engine::GameObject* object = scene.CreateObject("Walker");
        object->localPosition = {1, 2};
        sprite = object->AddComponent<SpriteRenderer>();
        // Neither motion has pictures of its own, so this one must still be showing after they
        // have played.
        sprite->sprite = "still";
        animator = object->AddComponent<Animator>();
        animator->AddMotion("Bob", {engine::MotionKind::Bob, 0.1f, 1});
        animator->AddMotion("Swing", {engine::MotionKind::Swing, 10, 1});
    });
    auto& h = fixture.harness;
    animator->Play("Bob");
    float highest = 0;
    // Thirty steps cover one second, a full cycle of the motion, so the top of the bob is passed
    // and the lowest point is seen as well.
    for (int i = 0; i < 30; ++i) {
        h.Step(1);
        EXPECT_GE(sprite->animationOffset.y, 0);
        highest = std::max(highest, sprite->animationOffset.y);
    }
    EXPECT_NEAR(highest, 0.1f, 0.01f);
    EXPECT_EQ(sprite->sprite, "still");
    // The offset lives in the sprite's drawing fields. Game code that reads the object's position
    // must not see the bobbing.
    EXPECT_EQ(sprite->gameObject()->localPosition, (engine::Vec3{1, 2, 0}));
    animator->Play("Swing");
    h.Step(8);  // a quarter cycle
    // Eight steps are about 0.27 s, slightly past the quarter of a one-second cycle, so the angle
    // is close to its 10 degree peak and needs the tolerance.
    EXPECT_NEAR(sprite->animationRotationDegrees, 10, 1);
    // Changing to another motion clears what the previous one left behind.
    EXPECT_EQ(sprite->animationOffset.y, 0);
}

TEST(ParticleEffectTest, BurstStreamLifetimeAndPlayWhenShown) {
    DrawFixture fixture;
    engine::ParticleEffect* burst = nullptr;
    engine::ParticleEffect* stream = nullptr;
    fixture.Load("particles", [&](engine::Scene& scene) {
        engine::GameObject* boom = scene.CreateObject("Boom");
        burst = boom->AddComponent<engine::ParticleEffect>();
        burst->burstCount = 12;
        burst->lifetimeSeconds = 0.5f;
        burst->playOnEnable = true;
        // Hidden while the scene is built, so that the burst waits for the activation further
        // down.
        boom->SetActive(false);
        stream = scene.CreateObject("Coins")->AddComponent<engine::ParticleEffect>();
        stream->burstCount = 0;
        stream->ratePerSecond = 30;
        stream->lifetimeSeconds = 10;
    });
    auto& h = fixture.harness;
    EXPECT_EQ(burst->particleCount(), 0u);
    burst->gameObject()->SetActive(true);
    // The burst appears inside SetActive, without a step in between.
    EXPECT_EQ(burst->particleCount(), 12u);
    // Playing means still emitting, alive means particles are left. A burst has emitted everything
    // at once, so here the two differ.
    EXPECT_FALSE(burst->IsPlaying());
    EXPECT_TRUE(burst->IsAlive());
    // Longer than the 0.5 s lifetime, so the whole burst has expired.
    h.RunFor(0.6);
    EXPECT_EQ(burst->particleCount(), 0u);
    EXPECT_FALSE(burst->IsAlive());

    stream->Play();
    h.RunFor(1.0);
    // 30 a second for one second. The lifetime of 10 s outlasts the test, so the count shows
    // emission alone; one particle of slack covers the fraction left over at a step.
    EXPECT_NEAR(static_cast<double>(stream->particleCount()), 30.0, 1.0);
    stream->Stop();
    std::size_t stopped = stream->particleCount();
    h.RunFor(1.0);
    EXPECT_EQ(stream->particleCount(), stopped) << "no new ones, the old ones live on";
    stream->gameObject()->SetActive(false);
    // Hiding the object drops its particles at once, unlike Stop, which lets them live out their
    // time.
    EXPECT_EQ(stream->particleCount(), 0u);
}

TEST(SpriteRendererTest, NaturalSizeComesFromThePictureAndMissingOnesLogOnce) {
    DrawFixture fixture(true, 270, 480);
    SpriteRenderer* known = nullptr;
    SpriteRenderer* missing = nullptr;
    // Listens before the scene is loaded, so a report made during loading is counted too.
    LogCounter log;
    fixture.Load("sprites", [&](engine::Scene& scene) {
        known = scene.CreateObject("Sign")->AddComponent<SpriteRenderer>();
        known->sprite = "level_sign";  // 72 x 48 at 1x
        missing = scene.CreateObject("Ghost")->AddComponent<SpriteRenderer>();
        missing->sprite = "no_such_sprite";
    });
    fixture.harness.Step(3);
    // 64 picture pixels make one world unit: 72 x 48 becomes 1.125 x 0.75.
    EXPECT_NEAR(known->GetNaturalSize().x, 72.0f / 64, 1e-4f);
    EXPECT_NEAR(known->GetNaturalSize().y, 48.0f / 64, 1e-4f);
    known->size = {2, 1};
    EXPECT_EQ(known->GetDrawnSize(), (engine::Vec2{2, 1}));
    // A missing picture has no size, and asking for it is harmless.
    EXPECT_EQ(missing->GetNaturalSize(), (engine::Vec2{0, 0}));
    int mentions = 0;
    // Counts lines that name the picture instead of all lines, so unrelated messages do not
    // disturb the result.
    for (const auto& line : log.lines) {
        mentions += line.find("no_such_sprite") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(mentions, 1);
}

TEST(SpriteLibraryTest, DensityNearestTheScaleWithoutEnlargingMuch) {
    struct Case {
        float scale;
        int density;
    };
    // Enlarging by a tenth is accepted (1.1 stays at 1), by three tenths is not (1.3 goes to 2).
    // Below 1 the smallest density is used, and above 3 there is nothing denser, so 6 stays at 3.
    const Case cases[] = {{0.3f, 1}, {1.0f, 1},  {1.1f, 1}, {1.3f, 2},
                          {2.0f, 2}, {2.34f, 3}, {3.0f, 3}, {6.0f, 3}};
    for (const Case& c : cases) {
        EXPECT_EQ(engine::SpriteLibrary::DensityFor(c.scale), c.density) << c.scale;
    }
}

}  // namespace
