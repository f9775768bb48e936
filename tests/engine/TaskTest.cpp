/*
 * Checks on which frame a coroutine task resumes, when its memory is released, and how events
 * behave when handlers change the subscription list. Small coroutines write frame numbers and
 * counters into a Probe, which the tests compare with the frame count taken before the task
 * started. A task belongs to the component that starts it, so hiding or destroying that object
 * ends it. The event tests need no engine and raise events directly.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Event.h"
#include "engine/Scene.h"

using engine::GameObject;
using engine::Scene;
using engine::Task;

namespace {

struct Probe {
    // Holds one entry per resumption, so the size tells how often a task went on and the values
    // tell when.
    std::vector<std::uint64_t> resumedAtFrames;
    bool stepOneRan = false;
    int liveFrames = 0;
};

// Counts the coroutine frames alive, so a test can see that stopping a task frees them.
struct FrameGuard {
    explicit FrameGuard(Probe* probe) : probe_(probe) { ++probe_->liveFrames; }
    ~FrameGuard() { --probe_->liveFrames; }
    Probe* probe_;
};

class Worker : public engine::Component {};

Task WaitThenRecord(Probe* probe, double seconds) {
    // As a local of the coroutine, the guard lives in its frame and is destroyed with it, even
    // when the task is stopped at a suspension point.
    FrameGuard guard(probe);
    probe->stepOneRan = true;
    co_await engine::WaitSeconds{seconds};
    probe->resumedAtFrames.push_back(engine::Time::frameCount());
}

Task EveryFrame(Probe* probe) {
    FrameGuard guard(probe);
    // Never finishes by itself; a test has to stop it or take its owner away.
    for (;;) {
        co_await engine::NextFrame{};
        probe->resumedAtFrames.push_back(engine::Time::frameCount());
    }
}

// Nests depth + 1 coroutines: Child(2) awaits Child(1), which awaits Child(0). None of them waits
// for a frame, so the whole chain ends in one go.
Task Child(Probe* probe, int depth) {
    if (depth > 0) {
        co_await Child(probe, depth - 1);
    }
    co_return;
}

Task DeepChain(Probe* probe, int depth) {
    co_await Child(probe, depth);
    probe->stepOneRan = true;
}

Task WaitForFlag(bool* flag, Probe* probe) {
    // The condition reads the flag through a pointer, so the flag must outlive the waiting task.
    co_await engine::WaitUntil{[flag] { return *flag; }};
    probe->resumedAtFrames.push_back(engine::Time::frameCount());
}

Task EndOfFrameTask(std::vector<std::string>* journal) {
    co_await engine::EndOfFrame{};
    journal->push_back("end of frame");
}

class LateRecorder : public engine::Component {
public:
    explicit LateRecorder(std::vector<std::string>* journal) : journal_(journal) {}
    void LateUpdate() override { journal_->push_back("late update"); }
    std::vector<std::string>* journal_;
};

struct Fixture {
    EngineFixture engine;
    Worker* worker = nullptr;
    Fixture() {
        engine.Load("s", [this](Scene& scene) {
            worker = scene.CreateObject("w")->AddComponent<Worker>();
        });
        engine.Step();
    }
};

}  // namespace

TEST(Tasks, FirstStepRunsInsideStartTask) {
    Fixture f;
    Probe probe;
    f.worker->StartTask(WaitThenRecord(&probe, 1.0));
    EXPECT_TRUE(probe.stepOneRan);
}

TEST(Tasks, WaitSecondsResumesOnTheFirstFrameAtOrAfterTheTime) {
    Fixture f;
    Probe probe;
    const std::uint64_t started = engine::Time::frameCount();
    f.worker->StartTask(WaitThenRecord(&probe, 0.05));
    f.engine.Step(4);
    ASSERT_EQ(probe.resumedAtFrames.size(), 1u);
    // One frame gives 1/30 = 0.033 s, which is short of 0.05; two give 0.067 s. The four steps run
    // past that point to show there is no second resumption.
    EXPECT_EQ(probe.resumedAtFrames[0], started + 2)
        << "at 30 fps, 0.05 s is reached on the second frame";
}

TEST(Tasks, WaitSecondsZeroStillWaitsForTheNextFrame) {
    Fixture f;
    Probe probe;
    const std::uint64_t started = engine::Time::frameCount();
    f.worker->StartTask(WaitThenRecord(&probe, 0));
    // A wait of zero still suspends, so code after it never runs inside StartTask.
    EXPECT_TRUE(probe.resumedAtFrames.empty());
    f.engine.Step();
    ASSERT_EQ(probe.resumedAtFrames.size(), 1u);
    EXPECT_EQ(probe.resumedAtFrames[0], started + 1);
}

TEST(Tasks, NextFrameResumesOncePerFrame) {
    Fixture f;
    Probe probe;
    const std::uint64_t started = engine::Time::frameCount();
    f.worker->StartTask(EveryFrame(&probe));
    f.engine.Step(3);
    EXPECT_EQ(probe.resumedAtFrames,
              (std::vector<std::uint64_t>{started + 1, started + 2, started + 3}));
}

TEST(Tasks, DeactivatingTheOwnerStopsTheTaskAndFreesItsFrame) {
    Fixture f;
    Probe probe;
    auto handle = f.worker->StartTask(EveryFrame(&probe));
    f.engine.Step();
    EXPECT_EQ(probe.liveFrames, 1);
    EXPECT_TRUE(handle.IsRunning());
    f.worker->gameObject()->SetActive(false);
    // No step is needed: deactivation destroys the suspended frame at once, which runs the guard's
    // destructor.
    EXPECT_EQ(probe.liveFrames, 0);
    EXPECT_FALSE(handle.IsRunning());
    f.worker->gameObject()->SetActive(true);
    f.engine.Step(2);
    // The single entry comes from the step before the object was hidden; the two later steps add
    // none.
    EXPECT_EQ(probe.resumedAtFrames.size(), 1u)
        << "a stopped task does not come back with its owner";
}

TEST(Tasks, StopThroughTheHandleAndDestroyOfTheOwner) {
    Fixture f;
    Probe probe;
    auto handle = f.worker->StartTask(EveryFrame(&probe));
    handle.Stop();
    EXPECT_EQ(probe.liveFrames, 0);
    auto second = f.worker->StartTask(EveryFrame(&probe));
    engine::Destroy(f.worker->gameObject());
    // Unlike Stop, Destroy takes effect at the end of a frame, so the second task's frame is
    // released during this step.
    f.engine.Step();
    EXPECT_EQ(probe.liveFrames, 0);
    // The handle may still be asked after its owner is gone.
    EXPECT_FALSE(second.IsRunning());
}

TEST(Tasks, DeepChildChainsThatFinishAtOnceDoNotGrowTheStack) {
    Fixture f;
    Probe probe;
    // Resuming each parent from inside its child's completion would nest about 100000 calls deep;
    // reaching the flag shows that the chain unwinds without that.
    f.worker->StartTask(DeepChain(&probe, 100000));
    EXPECT_TRUE(probe.stepOneRan);
}

TEST(Tasks, WaitUntilGoesOnAtOnceOrOnTheFrameTheConditionHolds) {
    Fixture f;
    Probe probe;
    bool flag = true;
    f.worker->StartTask(WaitForFlag(&flag, &probe));
    // The condition already holds, so the task passes the wait inside StartTask, without a step.
    EXPECT_EQ(probe.resumedAtFrames.size(), 1u);
    flag = false;
    f.worker->StartTask(WaitForFlag(&flag, &probe));
    f.engine.Step(3);
    EXPECT_EQ(probe.resumedAtFrames.size(), 1u);
    flag = true;
    f.engine.Step();
    EXPECT_EQ(probe.resumedAtFrames.size(), 2u);
}

TEST(Tasks, EndOfFrameResumesAfterLateUpdate) {
    std::vector<std::string> journal;
    EngineFixture fixture;
    Worker* worker = nullptr;
    fixture.Load("s", [&](Scene& scene) {
        GameObject* o = scene.CreateObject("o");
        worker = o->AddComponent<Worker>();
        o->AddComponent<LateRecorder>(&journal);
    });
    fixture.Step();
    journal.clear();
    worker->StartTask(EndOfFrameTask(&journal));
    fixture.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"late update", "end of frame"}));
}

TEST(Events, HandlerThatUnsubscribesItselfWhileRaised) {
    engine::Event<int> event;
    std::vector<std::string> calls;
    engine::Event<int>::Token selfToken = 0;
    // Captures the token by reference, because Subscribe returns it after the lambda has been
    // built.
    selfToken = event.Subscribe([&](int v) {
        calls.push_back("once " + std::to_string(v));
        event.Unsubscribe(selfToken);
    });
    event.Subscribe([&](int v) { calls.push_back("always " + std::to_string(v)); });
    event.Raise(1);
    event.Raise(2);
    // "always 1" shows that removing a handler during a raise does not make the raise skip the one
    // after it.
    EXPECT_EQ(calls, (std::vector<std::string>{"once 1", "always 1", "always 2"}));
    EXPECT_EQ(event.HandlerCount(), 1u);
}

TEST(Events, AHandlerKeepsItsOwnStateAcrossRaises) {
    engine::Event<> event;
    std::vector<int> seen;
    // The counter lives inside the handler. If a raise called a fresh copy, it would restart and
    // give 1, 1.
    event.Subscribe([&seen, count = 0]() mutable { seen.push_back(++count); });
    event.Raise();
    event.Raise();
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

TEST(Events, HandlerAddedWhileRaisedRunsFromTheNextRaise) {
    engine::Event<> event;
    int added = 0;
    event.Subscribe([&] { event.Subscribe([&] { ++added; }); });
    event.Raise();
    EXPECT_EQ(added, 0);
    event.Raise();
    // The second raise runs the handler added by the first and adds another, which has to wait;
    // counting that one too would give 2.
    EXPECT_EQ(added, 1);
}
