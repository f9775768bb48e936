// Lifecycle calls must be told apart by frame, which the frame counter cannot do: it advances
// after the platform's events are delivered. The frame serial advances before them.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "EngineFixture.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace {

struct Seen {
    std::uint64_t serial;
    std::uint64_t frameCount;
};

class SerialProbe : public engine::Component {
public:
    std::vector<Seen> updates;
    std::vector<Seen> lifecycle;
    void Update() override { updates.push_back(Now()); }
    void OnApplicationPause(bool) override { lifecycle.push_back(Now()); }
    void OnApplicationFocus(bool) override { lifecycle.push_back(Now()); }

private:
    static Seen Now() { return {engine::Time::frameSerial(), engine::Time::frameCount()}; }
};

TEST(FrameSerial, EventsBetweenFramesBelongToTheNextFrameAndShareItsSerial) {
    EngineFixture f;
    SerialProbe* probe = nullptr;
    f.Load("Probe", [&](engine::Scene& scene) {
        probe = scene.CreateObject("Probe")->AddComponent<SerialProbe>();
    });
    f.Step(2);
    const Seen last = probe->updates.back();

    // Leaving: a focus loss and a pause before the next frame runs.
    f.app->DeliverFocus(false);
    f.app->DeliverPause(true);
    ASSERT_EQ(probe->lifecycle.size(), 2u);
    EXPECT_EQ(probe->lifecycle[0].frameCount, last.frameCount);  // the counter has not moved
    EXPECT_NE(probe->lifecycle[0].serial, last.serial);
    EXPECT_EQ(probe->lifecycle[1].serial, probe->lifecycle[0].serial);

    // Held frames still advance it, so coming back is a frame of its own.
    f.app->SetBackground(true);
    f.Step(3);
    f.app->SetBackground(false);
    f.app->DeliverPause(false);
    EXPECT_GT(probe->lifecycle[2].serial, probe->lifecycle[1].serial);
    f.Step(1);
    EXPECT_EQ(probe->updates.back().serial, probe->lifecycle[2].serial);
}

}  // namespace
