/*
 * Checks when component callbacks run and how objects and scenes change state, by comparing a
 * journal of strings with an expected sequence. Load builds a scene through a callback and wakes
 * it, and Step runs whole frames. SetActive takes effect at once, while destruction waits for the
 * end of the frame and a scene switch stays pending until it is applied. Clearing the journal
 * between phases limits a comparison to one transition. Anything a component writes to is declared
 * ahead of the fixture, since teardown triggers more callbacks.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Scene.h"

using engine::GameObject;
using engine::Scene;
using engine::Vec3;
using Journal = std::vector<std::string>;

namespace {
// Keeps the order of the remaining lines and drops those that contain the needle anywhere, so
// "Start" removes "a:Start" for whichever label precedes it.
Journal Without(const Journal& journal, const std::string& needle) {
    Journal out;
    for (const auto& line : journal) {
        if (line.find(needle) == std::string::npos) {
            out.push_back(line);
        }
    }
    return out;
}
}  // namespace

TEST(SceneObjects, ActiveAtLoadAwakeAndEnableAtLoadStartBeforeFirstUpdate) {
    Journal journal;  // outlives the fixture, whose teardown still writes to it
    EngineFixture fixture;
    fixture.Load("s", [&](Scene& scene) {
        scene.CreateObject("a")->AddComponent<Recorder>(&journal, "a");
        scene.CreateObject("b")->AddComponent<Recorder>(&journal, "b");
    });
    // Loading alone produces these lines, with no step. Each object finishes its Awake and
    // OnEnable pair before the next object wakes, so "a" cannot rely on "b" being awake yet.
    EXPECT_EQ(journal, (Journal{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable"}));
    journal.clear();
    fixture.Step();
    // Within a frame the grouping is by phase instead: both objects get Start before either gets
    // Update, and both get Update before either gets LateUpdate.
    EXPECT_EQ(journal, (Journal{"a:Start", "b:Start", "a:Update", "b:Update", "a:LateUpdate",
                                "b:LateUpdate"}));
}

TEST(SceneObjects, ObjectFirstShownLaterAwakesThenStartsOnTheNextFrame) {
    Journal journal;  // outlives the fixture, whose teardown still writes to it
    EngineFixture fixture;
    GameObject* hidden = nullptr;
    fixture.Load("s", [&](Scene& scene) {
        hidden = scene.CreateObject("hidden");
        hidden->AddComponent<Recorder>(&journal, "h");
        // Hiding the object after its component was added still prevents Awake, because waking
        // waits until the build callback has finished.
        hidden->SetActive(false);
    });
    fixture.Step(2);
    EXPECT_TRUE(journal.empty());
    // Showing the object runs Awake and OnEnable inside this call, but Start is left to the next
    // frame, where it comes just ahead of the first Update.
    hidden->SetActive(true);
    EXPECT_EQ(journal, (Journal{"h:Awake", "h:OnEnable"}));
    journal.clear();
    fixture.Step();
    EXPECT_EQ(journal, (Journal{"h:Start", "h:Update", "h:LateUpdate"}));
    journal.clear();
    hidden->SetActive(false);
    hidden->SetActive(true);
    EXPECT_EQ(journal, (Journal{"h:OnDisable", "h:OnEnable"})) << "Awake and Start run once only";
}

TEST(SceneObjects, ParentDeactivationReachesChildren) {
    Journal journal;  // outlives the fixture, whose teardown still writes to it
    EngineFixture fixture;
    GameObject* parent = nullptr;
    GameObject* child = nullptr;
    fixture.Load("s", [&](Scene& scene) {
        parent = scene.CreateObject("p");
        child = scene.CreateObject("c", parent);
        child->AddComponent<Recorder>(&journal, "c");
    });
    journal.clear();
    parent->SetActive(false);
    // The object's own flag stays true while the effective state follows the parent. That is how a
    // child can come back with its parent without anyone recording which children were on.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(journal, (Journal{"c:OnDisable"}));
    fixture.Step();
    EXPECT_EQ(journal, (Journal{"c:OnDisable"})) << "no updates while the parent is inactive";
}

TEST(SceneObjects, DestroyIsDeferredToTheEndOfTheFrame) {
    Journal journal;  // outlives the fixture, whose teardown still writes to it
    EngineFixture fixture;
    GameObject* doomed = nullptr;
    fixture.Load("s", [&](Scene& scene) {
        doomed = scene.CreateObject("doomed");
        doomed->AddComponent<Recorder>(&journal, "d");
    });
    fixture.Step();
    journal.clear();
    Scene* scene = fixture.app->scenes().GetActiveScene();
    // Marks the object and returns: no callback has run and the scene still lists it, so pointers
    // to it stay usable until the frame ends.
    engine::Destroy(doomed);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(scene->objects().size(), 1u);
    fixture.Step();
    // The journal holds no "d:Update", so the mark already excludes the object from the update
    // phases of the frame that removes it.
    EXPECT_EQ(journal, (Journal{"d:OnDisable", "d:OnDestroy"}))
        << "a destroyed object gets no further updates and is torn down at the end of the frame";
    EXPECT_TRUE(scene->objects().empty());
}

TEST(SceneObjects, InstantiateCopiesTransformAndActiveFlagOfTheTemplate) {
    Journal journal;  // outlives the fixture, whose teardown still writes to it
    EngineFixture fixture;
    GameObject* templ = nullptr;
    GameObject* parent = nullptr;
    fixture.Load("s", [&](Scene& scene) {
        parent = scene.CreateObject("rows");
        parent->localPosition = {10, 0, 0};
        templ = scene.CreateFromPrefab(
            "row",
            [&journal](GameObject& root) {
                root.AddComponent<Recorder>(&journal, "row");
                root.GetComponent<Recorder>();
            },
            parent);
        templ->localPosition = {1, 2, 0};
        templ->SetActive(false);
    });
    fixture.Step();
    ASSERT_TRUE(journal.empty());
    GameObject* copy = engine::Instantiate(*templ, parent);
    EXPECT_FALSE(copy->activeSelf()) << "a copy of a hidden template stays hidden";
    EXPECT_EQ(copy->localPosition, (Vec3{1, 2, 0}));
    // World position adds the parent's offset to the copied local position: 10 + 1 = 11 and 0 + 2
    // = 2.
    EXPECT_EQ(copy->GetPosition(), (Vec3{11, 2, 0}));
    ASSERT_NE(copy->GetComponent<Recorder>(), nullptr);
    copy->SetActive(true);
    // One pair of lines shows that only the copy woke; the template is still hidden and stays
    // silent.
    EXPECT_EQ(journal, (Journal{"row:Awake", "row:OnEnable"}));
}

TEST(SceneObjects, ReparentingKeepsTheWorldPosition) {
    EngineFixture fixture;
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    fixture.Load("s", [&](Scene& scene) {
        a = scene.CreateObject("a");
        a->localPosition = {2, 3, 0};
        a->localScale = {2, 2, 1};
        b = scene.CreateObject("b", a);
        b->localPosition = {1, 1, 0};
    });
    // The parent's scale applies before its position: 2 + 2 * 1 = 4 and 3 + 2 * 1 = 5.
    EXPECT_EQ(b->GetPosition(), (Vec3{4, 5, 0}));
    b->SetParent(nullptr);
    EXPECT_EQ(b->GetPosition(), (Vec3{4, 5, 0}));
    // Without a parent, the object's own scale has to take over the factor of 2, or it would
    // shrink on screen.
    EXPECT_EQ(b->localScale, (Vec3{2, 2, 1}));
    b->SetParent(a);
    // Going back under "a" inverts the sum: (4 - 2) / 2 = 1 and (5 - 3) / 2 = 1, the local
    // position it began with.
    EXPECT_EQ(b->localPosition, (Vec3{1, 1, 0}));
}

TEST(SceneObjects, FindObjectOfTypeSeesActiveObjectsInCreationOrder) {
    Journal journal;  // outlives the fixture, whose teardown still writes to it
    EngineFixture fixture;
    fixture.Load("s", [&](Scene& scene) {
        GameObject* off = scene.CreateObject("off");
        off->AddComponent<Recorder>(&journal, "off");
        off->SetActive(false);
        scene.CreateObject("one")->AddComponent<Recorder>(&journal, "one");
        scene.CreateObject("two")->AddComponent<Recorder>(&journal, "two");
    });
    auto all = engine::FindObjectsOfType<Recorder>();
    // "off" was created first but is inactive, so it neither counts here nor takes the first place
    // from "one".
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->gameObject()->name(), "one");
    EXPECT_EQ(engine::FindObjectOfType<Recorder>()->gameObject()->name(), "one");
}

TEST(SceneObjects, DontDestroyOnLoadSurvivesASceneSwitch) {
    Journal journal;  // outlives the fixture, whose teardown still writes to it
    EngineFixture fixture;
    fixture.app->scenes().AddToBuildOrder({"second", [&](Scene& scene) {
                                               scene.CreateObject("fresh")->AddComponent<Recorder>(
                                                   &journal, "fresh");
                                           }});
    fixture.Load("first", [&](Scene& scene) {
        GameObject* keeper = scene.CreateObject("keeper");
        keeper->AddComponent<Recorder>(&journal, "keep");
        scene.CreateObject("gone")->AddComponent<Recorder>(&journal, "gone");
        // Moves the object out of the scene being built, which is why the last check finds it
        // among the root objects of the persistent scene.
        engine::DontDestroyOnLoad(*keeper);
    });
    fixture.Step();
    journal.clear();
    fixture.app->scenes().LoadScene("second");
    fixture.Step();
    // The surviving keeper goes on updating during the switch, so the per-frame lines are removed
    // to leave just the teardown and waking.
    Journal teardown = Without(Without(Without(journal, "Update"), "LateUpdate"), "Start");
    // The old scene is torn down completely before the new one wakes. The absence of "keep" lines
    // shows that the keeper was neither disabled nor woken again.
    EXPECT_EQ(teardown,
              (Journal{"gone:OnDisable", "gone:OnDestroy", "fresh:Awake", "fresh:OnEnable"}));
    EXPECT_EQ(fixture.app->scenes().GetActiveScene()->name(), "second");
    EXPECT_NE(fixture.app->scenes().persistentScene().FindRootObject("keeper"), nullptr);
}

TEST(SceneObjects, AsyncLoadWaitsForItsActivationGate) {
    Journal journal;  // outlives the fixture, whose teardown still writes to it
    EngineFixture fixture;
    fixture.app->scenes().AddToBuildOrder(
        {"mine",
         [&](Scene& scene) { scene.CreateObject("m")->AddComponent<Recorder>(&journal, "m"); }});
    fixture.Load("splash", [](Scene&) {});
    auto operation = fixture.app->scenes().LoadSceneAsync("mine");
    // Has to be set before the next step, or the scene could activate while the test still expects
    // it to be held.
    operation->allowSceneActivation = false;
    fixture.Step(3);
    // Progress stays at 0.9 for as long as the gate is closed, so code that waits for 1.0 before
    // opening the gate would wait forever.
    EXPECT_FLOAT_EQ(operation->progress(), 0.9f);
    EXPECT_FALSE(operation->isDone());
    EXPECT_TRUE(journal.empty()) << "the held scene gets no lifecycle calls";
    EXPECT_EQ(fixture.app->scenes().GetActiveScene()->name(), "splash");
    operation->allowSceneActivation = true;
    fixture.Step();
    EXPECT_TRUE(operation->isDone());
    EXPECT_EQ(fixture.app->scenes().GetActiveScene()->name(), "mine");
    // The frame that activates the scene wakes it but does not start it; Start belongs to the
    // following frame.
    EXPECT_EQ(journal, (Journal{"m:Awake", "m:OnEnable"}));
}

// Hands over to another scene as soon as it wakes.
class HandOver : public engine::Component {
public:
    explicit HandOver(std::string to) : to_(std::move(to)) {}
    // LoadScene leaves a pending switch behind instead of switching here, so the object is not
    // destroyed in the middle of its own Awake.
    void Awake() override { engine::Application::Current()->scenes().LoadScene(to_); }

private:
    std::string to_;
};

TEST(SceneObjects, ASceneThatHandsOverWhileBuiltNeverStartsOrDraws) {
    Journal journal;  // outlives the fixture, whose teardown still writes to it
    EngineFixture fixture;
    auto& scenes = fixture.app->scenes();
    scenes.AddToBuildOrder({"gate", [&](Scene& scene) {
                                GameObject* object = scene.CreateObject("gate");
                                object->AddComponent<Recorder>(&journal, "gate");
                                object->AddComponent<HandOver>("next");
                            }});
    scenes.AddToBuildOrder({"next", [&](Scene& scene) {
                                scene.CreateObject("next")->AddComponent<Recorder>(&journal,
                                                                                   "next");
                            }});
    // Two scenes that send each other on forever stop after a bounded number of switches.
    scenes.AddToBuildOrder(
        {"ping", [](Scene& scene) { scene.CreateObject("ping")->AddComponent<HandOver>("pong"); }});
    scenes.AddToBuildOrder(
        {"pong", [](Scene& scene) { scene.CreateObject("pong")->AddComponent<HandOver>("ping"); }});
    scenes.LoadScene("gate");
    // A single call follows the whole chain: it enters "gate", finds the switch that HandOver
    // requested there, and goes on to "next".
    EXPECT_TRUE(scenes.ApplyPendingSwitch());
    EXPECT_EQ(scenes.GetActiveScene()->name(), "next");
    fixture.Step();
    // "gate" gets its full teardown but no "gate:Start", so a scene that is left while being built
    // never reaches a frame.
    EXPECT_EQ(Without(Without(journal, "Update"), "LateUpdate"),
              (Journal{"gate:Awake", "gate:OnEnable", "gate:OnDisable", "gate:OnDestroy",
                       "next:Awake", "next:OnEnable", "next:Start"}));

    scenes.LoadScene("ping");
    // That this call returns at all is half of the check, as "ping" and "pong" would otherwise
    // keep replacing each other.
    EXPECT_TRUE(scenes.ApplyPendingSwitch());
    fixture.Step();
    // The switch beyond the limit is kept rather than dropped, so it is still pending after a
    // further frame.
    EXPECT_TRUE(scenes.HasPendingSwitch());
}

TEST(Lifecycle, QuitDeliversTheBackgroundPairFirst) {
    Journal journal;  // outlives the fixture, whose teardown still writes to it
    EngineFixture fixture;
    fixture.Load(
        "s", [&](Scene& scene) { scene.CreateObject("a")->AddComponent<Recorder>(&journal, "a"); });
    fixture.Step();
    journal.clear();
    fixture.app->RequestQuit();
    fixture.Step();
    // No Update line appears, so the quitting frame skips the normal phases. A component can
    // therefore save its state in Pause and have that cover quitting too.
    EXPECT_EQ(journal, (Journal{"a:Blur", "a:Pause", "a:Quit"}));
    EXPECT_TRUE(fixture.app->HasQuit());
}

TEST(Lifecycle, BackgroundFreezesFramesAndGameTime) {
    Journal journal;  // outlives the fixture, whose teardown still writes to it
    EngineFixture fixture;
    fixture.Load(
        "s", [&](Scene& scene) { scene.CreateObject("a")->AddComponent<Recorder>(&journal, "a"); });
    fixture.Step();
    double before = fixture.app->frameTime().time;
    fixture.app->SetBackground(true);
    // Cleared after entering the background, so callbacks caused by the change itself do not count
    // as frame activity.
    journal.clear();
    fixture.Step(5);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(fixture.app->frameTime().time, before);
    fixture.app->SetBackground(false);
    fixture.Step();
    EXPECT_GT(fixture.app->frameTime().time, before);
}

namespace {
// Looks another object up while the application shuts down.
class LooksUpOnDestroy : public engine::Component {
public:
    explicit LooksUpOnDestroy(bool* found) : found_(found) {}
    void OnDestroy() override {
        // The result is ignored: the flag is set once the lookup has returned, whatever it found.
        engine::FindObjectOfType<LooksUpOnDestroy>();
        *found_ = true;
    }
    bool* found_;
};
}  // namespace

TEST(SceneObjects, OnDestroyDuringShutdownCanStillReachTheScenes) {
    // Lives outside the inner block because the fixture's destructor is what triggers OnDestroy,
    // which writes here through a pointer.
    bool ran = false;
    {
        EngineFixture fixture;
        fixture.Load("s", [&](Scene& scene) {
            scene.CreateObject("a")->AddComponent<LooksUpOnDestroy>(&ran);
        });
        fixture.Step();
    }
    EXPECT_TRUE(ran);
}
