// The frame passes walk lists of the components that take part in them; these pin the order and
// the rules for changes made while a pass runs.
#include <gtest/gtest.h>

#include <functional>

#include "EngineFixture.h"
#include "engine/ComponentList.h"
#include "engine/Scene.h"

using engine::GameObject;
using engine::Scene;
using Journal = std::vector<std::string>;

namespace {

// Keeps the lines that contain the needle, in their order. The colon matters: ":Update" does not
// match "a1:LateUpdate", while "Update" matches both passes.
Journal Only(const Journal& journal, const std::string& needle) {
    Journal out;
    for (const auto& line : journal) {
        if (line.find(needle) != std::string::npos) {
            out.push_back(line);
        }
    }
    return out;
}

// Runs the script from its Update on the chosen frame only.
class Scripted : public engine::Component {
public:
    std::function<void()> script;
    // Counted in this component's own Updates, starting at 1, so the default 0 never runs the
    // script.
    int onFrame = 0;
    void Update() override {
        // The count goes up before the comparison and on each Update, whether or not a script is
        // set.
        if (++frames_ == onFrame && script) {
            script();
        }
    }

private:
    int frames_ = 0;
};

// Overrides LateUpdate alone, so it is in no Update list.
class LateOnly : public engine::Component {
public:
    LateOnly(Journal* journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
    void LateUpdate() override { journal_->push_back(tag_ + ":LateUpdate"); }

private:
    Journal* journal_;
    std::string tag_;
};

// Its Update is out of reach of AddComponent's check, which must then count it as an override.
class PrivateUpdate : public engine::Component {
public:
    // Public so that the test can read it, while the override that raises it stays private.
    int updates = 0;

private:
    void Update() override { ++updates; }
};

}  // namespace

// The passes go by the order of the objects, then by that of the components on them, and not by
// the time a component was added: a2 and a3 come after b1 and c1 in time but run before them.
TEST(FramePasses, ComponentAddedLaterToAnEarlierObjectKeepsTheObjectsPlace) {
    Journal journal;  // outlives the fixture, whose teardown still writes to it
    EngineFixture fixture;
    GameObject* a = nullptr;
    fixture.Load("s", [&](Scene& scene) {
        a = scene.CreateObject("a");
        a->AddComponent<Recorder>(&journal, "a1");
        scene.CreateObject("b")->AddComponent<Recorder>(&journal, "b1");
        scene.CreateObject("c")->AddComponent<LateOnly>(&journal, "c1");
    });
    a->AddComponent<LateOnly>(&journal, "a2");
    a->AddComponent<Recorder>(&journal, "a3");
    // Drops the Awake and OnEnable lines, leaving just what the frame writes.
    journal.clear();
    fixture.Step();
    // The two LateOnly components write nothing but LateUpdate, so a2 and c1 are missing here
    // although they take part in the frame.
    EXPECT_EQ(Only(journal, "Start"), (Journal{"a1:Start", "a3:Start", "b1:Start"}));
    EXPECT_EQ(Only(journal, ":Update"), (Journal{"a1:Update", "a3:Update", "b1:Update"}));
    EXPECT_EQ(Only(journal, "LateUpdate"),
              (Journal{"a1:LateUpdate", "a2:LateUpdate", "a3:LateUpdate", "b1:LateUpdate",
                       "c1:LateUpdate"}));
}

// One script, run in the middle of the Update pass, creates, hides, destroys and switches on
// components on both sides of its own place. The full journal of that frame and the next shows
// which changes take effect at once and which wait.
TEST(FramePasses, ChangesMadeDuringUpdateReachOnlyWhatThePassHasNotPassed) {
    Journal journal;  // outlives the fixture, whose teardown still writes to it
    EngineFixture fixture;
    Scene* scene = nullptr;
    Recorder* earlyOff = nullptr;
    Recorder* lateOff = nullptr;
    GameObject* victim = nullptr;
    GameObject* doomed = nullptr;
    Scripted* actor = nullptr;
    fixture.Load("s", [&](Scene& s) {
        scene = &s;
        s.CreateObject("early")->AddComponent<Recorder>(&journal, "early");
        earlyOff = s.CreateObject("earlyOff")->AddComponent<Recorder>(&journal, "earlyOff");
        actor = s.CreateObject("actor")->AddComponent<Scripted>();
        lateOff = s.CreateObject("lateOff")->AddComponent<Recorder>(&journal, "lateOff");
        victim = s.CreateObject("victim");
        victim->AddComponent<Recorder>(&journal, "victim");
        doomed = s.CreateObject("doomed");
        doomed->AddComponent<Recorder>(&journal, "doomed");
    });
    // The actor's first Update falls in the Step that starts everything, so the script runs in the
    // second Step, the one whose journal is compared.
    actor->onFrame = 2;
    actor->script = [&] {
        journal.push_back("actor:script");
        // A new object goes behind the existing ones. Its Recorder gets Awake and OnEnable inside
        // the script, but Start, and with it Update and LateUpdate, waits for the next frame.
        GameObject* spawned = scene->CreateObject("spawned");
        spawned->AddComponent<Recorder>(&journal, "spawned");
        spawned->AddComponent<LateOnly>(&journal, "spawnedLate");
        // Takes effect at once: OnDisable is written during the script, and the victim, which the
        // pass has not reached yet, gets no Update in this frame.
        victim->SetActive(false);
        // The object drops out of the passes at once, so it gets neither Update nor LateUpdate,
        // but its OnDisable and OnDestroy come after the LateUpdate pass.
        engine::Destroy(doomed);
        // Stands before the actor, where the pass has already been: it misses this Update but
        // takes part in the LateUpdate that follows.
        earlyOff->SetEnabled(true);
        lateOff->SetEnabled(true);
    };
    fixture.Step();  // everything starts
    // Both have started by now, so switching them on again brings OnEnable but no second Start.
    earlyOff->SetEnabled(false);
    lateOff->SetEnabled(false);
    journal.clear();

    fixture.Step();
    EXPECT_EQ(journal, (Journal{
                           "early:Update",
                           "actor:script",
                           "spawned:Awake",
                           "spawned:OnEnable",
                           "victim:OnDisable",
                           "earlyOff:OnEnable",
                           "lateOff:OnEnable",
                           // Later in the pass and started before: updated in this frame.
                           "lateOff:Update",
                           // The LateUpdate pass sees what the Update pass enabled, except what
                           // has not started.
                           "early:LateUpdate",
                           "earlyOff:LateUpdate",
                           "lateOff:LateUpdate",
                           "doomed:OnDisable",
                           "doomed:OnDestroy",
                       }));
    journal.clear();
    fixture.Step();
    // Start comes ahead of the whole Update pass, even for the object that is last in order. Now
    // earlyOff is updated in its place and the spawned object runs in both passes.
    EXPECT_EQ(journal,
              (Journal{"spawned:Start", "early:Update", "earlyOff:Update", "lateOff:Update",
                       "spawned:Update", "early:LateUpdate", "earlyOff:LateUpdate",
                       "lateOff:LateUpdate", "spawned:LateUpdate", "spawnedLate:LateUpdate"}));
}

// Moving an object to the persistent scene takes its components out of the list being walked. The
// pass must neither lose its place and skip b, nor call the moved Recorder a second time.
TEST(FramePasses, AnObjectKeptAcrossLoadsDuringUpdateMakesThePassSkipNoOther) {
    Journal journal;  // outlives the fixture, whose teardown still writes to it
    EngineFixture fixture;
    Scripted* mover = nullptr;
    fixture.Load("s", [&](Scene& scene) {
        scene.CreateObject("a")->AddComponent<Recorder>(&journal, "a");
        GameObject* moving = scene.CreateObject("mover");
        moving->AddComponent<Recorder>(&journal, "mover");
        // Added after the Recorder on the same object, so "mover:Update" is already written when
        // the script moves the object.
        mover = moving->AddComponent<Scripted>();
        scene.CreateObject("b")->AddComponent<Recorder>(&journal, "b");
        scene.CreateObject("c")->AddComponent<Recorder>(&journal, "c");
    });
    mover->onFrame = 2;
    mover->script = [&] { engine::DontDestroyOnLoad(*mover->gameObject()); };
    fixture.Step();
    journal.clear();
    fixture.Step();
    // The mover appears once, in its old place, and b, its next neighbour, is still reached.
    EXPECT_EQ(Only(journal, ":Update"),
              (Journal{"a:Update", "mover:Update", "b:Update", "c:Update"}));
    journal.clear();
    fixture.Step();
    EXPECT_EQ(Only(journal, ":Update"),
              (Journal{"mover:Update", "a:Update", "b:Update", "c:Update"}))
        << "the persistent scene's objects go first";
    EXPECT_NE(fixture.app->scenes().persistentScene().FindRootObject("mover"), nullptr);
}

// Switching off takes a component out of exactly the passes it is in: also after its object
// moved to the persistent scene, and for one switched off before it ever started (which, once
// destroyed, must be in no list at all: the sanitiser build sees a stale entry).
TEST(FramePasses, SwitchingOffLeavesThePassesAlsoAfterAMoveOrBeforeTheStart) {
    Journal journal;  // outlives the fixture, whose teardown still writes to it
    EngineFixture fixture;
    Recorder* moved = nullptr;
    Recorder* unstarted = nullptr;
    Recorder* late = nullptr;
    fixture.Load("s", [&](Scene& scene) {
        moved = scene.CreateObject("moved")->AddComponent<Recorder>(&journal, "moved");
        late = scene.CreateObject("late")->AddComponent<Recorder>(&journal, "late");
    });
    fixture.Step();
    engine::DontDestroyOnLoad(*moved->gameObject());
    // The object is already running, but this component has had no frame yet, so its Start is
    // still due when the next line switches it off.
    unstarted = late->gameObject()->AddComponent<Recorder>(&journal, "unstarted");
    unstarted->SetEnabled(false);
    // Covers a component that is switched off and then destroyed without ever having started.
    GameObject* doomed = late->gameObject()->scene()->CreateObject("doomed");
    doomed->AddComponent<Recorder>(&journal, "doomed")->SetEnabled(false);
    late->gameObject()->scene()->Destroy(doomed);
    moved->SetEnabled(false);
    // Hides the whole object, so late is off through its object while unstarted is off through its
    // own flag as well.
    late->gameObject()->SetActive(false);
    journal.clear();
    fixture.Step(2);
    // Without the colon the needle catches Update and LateUpdate lines alike, so neither pass may
    // have called anything in the two frames.
    EXPECT_EQ(Only(journal, "Update"), Journal{});
    EXPECT_EQ(Only(journal, "Start"), Journal{});

    moved->SetEnabled(true);
    // Its object is still hidden here. The component runs only once the object is shown again on
    // the next line.
    unstarted->SetEnabled(true);
    late->gameObject()->SetActive(true);
    journal.clear();
    fixture.Step();
    // The Start that was held back comes now, in the same frame as the first Update. The other two
    // started in the first Step and do not get another.
    EXPECT_EQ(Only(journal, "unstarted:"),
              (Journal{"unstarted:Start", "unstarted:Update", "unstarted:LateUpdate"}));
    EXPECT_EQ(Only(journal, "moved:"), (Journal{"moved:Update", "moved:LateUpdate"}));
    EXPECT_EQ(Only(journal, "late:"), (Journal{"late:Update", "late:LateUpdate"}));
}

TEST(FramePasses, APrivateOverrideOfUpdateIsStillCalled) {
    EngineFixture fixture;
    PrivateUpdate* hidden = nullptr;
    fixture.Load("s", [&](Scene& scene) {
        hidden = scene.CreateObject("h")->AddComponent<PrivateUpdate>();
    });
    fixture.Step(3);
    EXPECT_EQ(hidden->updates, 3);
    // FrameCalls::Of tells from the type alone which passes a class takes part in. A private
    // override counts, and the base class, which overrides nothing, is in none.
    EXPECT_TRUE(engine::FrameCalls::Of<PrivateUpdate>().update);
    EXPECT_FALSE(engine::FrameCalls::Of<LateOnly>().update);
    EXPECT_TRUE(engine::FrameCalls::Of<LateOnly>().lateUpdate);
    EXPECT_FALSE(engine::FrameCalls::Of<engine::Component>().any());
}

// An object is active in the hierarchy when its own flag and those of its ancestors are on. The
// cases build on each other: each starts from the tree the previous one left, so their order must
// not change.
TEST(ActiveInHierarchy, FollowsEveryChangeOfAFlagOrAParent) {
    EngineFixture fixture;
    GameObject* root = nullptr;
    GameObject* mid = nullptr;
    GameObject* leaf = nullptr;
    GameObject* hiddenRoot = nullptr;
    GameObject* templ = nullptr;
    fixture.Load("s", [&](Scene& scene) {
        root = scene.CreateObject("root");
        mid = scene.CreateObject("mid", root);
        leaf = scene.CreateObject("leaf", mid);
        hiddenRoot = scene.CreateObject("hidden");
        hiddenRoot->SetActive(false);
        // The template's own flag is off while that of its child "cell" stays on, which is what
        // the copy is checked for further down.
        templ = scene.CreateFromPrefab(
            "row", [](GameObject& row) { row.scene()->CreateObject("cell", &row); });
        templ->SetActive(false);
    });
    struct Case {
        const char* change;
        std::function<void()> apply;
        bool midActive;
        bool leafActive;
    };
    const std::vector<Case> cases = {
        {"root hidden", [&] { root->SetActive(false); }, false, false},
        {"root shown", [&] { root->SetActive(true); }, true, true},
        {"mid hidden", [&] { mid->SetActive(false); }, false, false},
        {"leaf moved to the root", [&] { leaf->SetParent(root); }, false, true},
        {"leaf moved under the hidden root", [&] { leaf->SetParent(hiddenRoot); }, false, false},
        {"leaf made a root", [&] { leaf->SetParent(nullptr); }, false, true},
        {"mid shown, leaf back under it",
         [&] {
             // With leaf still a root, mid is shown first, so leaf moves under a parent that is
             // already active.
             mid->SetActive(true);
             leaf->SetParent(mid);
         },
         true, true},
        {"hidden root shown, mid moved under it",
         [&] {
             // Hiding the root after the move shows that the change reaches a newly moved child,
             // and leaf one level below it.
             hiddenRoot->SetActive(true);
             mid->SetParent(hiddenRoot);
             hiddenRoot->SetActive(false);
         },
         false, false},
    };
    for (const Case& c : cases) {
        c.apply();
        EXPECT_EQ(mid->activeInHierarchy(), c.midActive) << c.change;
        EXPECT_EQ(leaf->activeInHierarchy(), c.leafActive) << c.change;
    }
    // The last case left leaf under mid under the hidden root, so a child created here is inactive
    // from birth although its own flag was never touched.
    GameObject* born = fixture.app->scenes().GetActiveScene()->CreateObject("born", leaf);
    EXPECT_FALSE(born->activeInHierarchy()) << "created under a hidden parent";

    // The copy goes under a visible root, so only the flag taken over from the template can hide
    // its child.
    GameObject* copy = engine::Instantiate(*templ, root);
    ASSERT_EQ(copy->childCount(), 1u);
    EXPECT_FALSE(copy->GetChild(0)->activeInHierarchy()) << "under a copy of a hidden template";
    // Switching on the copy alone is enough, since the child's own flag was on from the start.
    copy->SetActive(true);
    EXPECT_TRUE(copy->GetChild(0)->activeInHierarchy());
}

// Changes a list in the middle of a walk, once for each case, and compares the orders visited. An
// entry put in ahead of the walk is visited, one behind it is not, and removals make it neither
// skip nor repeat a neighbour.
TEST(ComponentListWalk, SeesWhatIsAddedAfterItsPlaceAndSkipsNothingWhenEntriesGo) {
    // The list never looks into its objects and components: plain components stand in.
    std::vector<std::unique_ptr<engine::Component>> components;
    // The entry holds a bare pointer. The vector owns the component and keeps it alive through all
    // cases; when the vector grows the component itself stays where it is.
    auto entry = [&](std::uint64_t order) {
        components.push_back(std::make_unique<engine::Component>());
        return engine::ComponentList::Entry{order, 0, nullptr, components.back().get()};
    };
    struct Case {
        const char* change;  // made while the walk is at entry 20
        std::function<void(engine::ComponentList&,
                           const std::vector<engine::ComponentList::Entry>&)>
            apply;
        std::vector<std::uint64_t> visited;
    };
    // Orders that fall between the list's own: 15 lies behind a walk standing at 20, 25 just ahead
    // of it, and 99 past the end.
    engine::ComponentList::Entry early = entry(15);
    engine::ComponentList::Entry late = entry(25);
    engine::ComponentList::Entry last = entry(99);
    const std::vector<Case> cases = {
        {"nothing", [](auto&, const auto&) {}, {10, 20, 30, 40}},
        {"added before", [&](auto& list, const auto&) { list.Insert(early); }, {10, 20, 30, 40}},
        {"added after", [&](auto& list, const auto&) { list.Insert(late); }, {10, 20, 25, 30, 40}},
        {"added at the end",
         [&](auto& list, const auto&) { list.Insert(last); },
         {10, 20, 30, 40, 99}},
        {"removed before", [](auto& list, const auto& e) { list.Remove(e[0]); }, {10, 20, 30, 40}},
        {"the current one removed",
         [](auto& list, const auto& e) { list.Remove(e[1]); },
         {10, 20, 30, 40}},
        {"removed after", [](auto& list, const auto& e) { list.Remove(e[2]); }, {10, 20, 40}},
        {"removed after and entered again",
         [](auto& list, const auto& e) {
             // Taken out and put back ahead of the walk, 30 is visited once, not twice and not
             // left out.
             list.Remove(e[2]);
             list.Insert(e[2]);
         },
         {10, 20, 30, 40}},
        {"removed before and entered again",
         [](auto& list, const auto& e) {
             // Put back behind the walk, 10 is not visited a second time.
             list.Remove(e[0]);
             list.Insert(e[0]);
         },
         {10, 20, 30, 40}},
        {"two removed by a predicate",
         [](auto& list, const auto& e) {
             // Takes out the matching entries and hands them back: here 10, already visited, and
             // 20, the current one. The walk must still go on with 30.
             auto gone = list.Extract([&](const engine::ComponentList::Entry& x) {
                 return x.component == e[0].component || x.component == e[1].component;
             });
             EXPECT_EQ(gone.size(), 2u);
         },
         {10, 20, 30, 40}},
    };
    for (const Case& c : cases) {
        engine::ComponentList list;
        std::vector<engine::ComponentList::Entry> entries;
        for (std::uint64_t order : {40, 10, 30, 20}) {  // sorted on insertion
            entries.push_back(entry(order));
            list.Insert(entries.back());
        }
        // The cases pick entries by index, so they need them in walking order: e[0] is 10, e[1] is
        // 20, e[2] is 30 and e[3] is 40.
        std::sort(entries.begin(), entries.end(),
                  [](const auto& a, const auto& b) { return a.objectOrder < b.objectOrder; });
        std::vector<std::uint64_t> visited;
        list.ForEach([&](const engine::ComponentList::Entry& e) {
            // Noted before the change is made, so 20 is in the result even when the case removes
            // it.
            visited.push_back(e.objectOrder);
            if (e.objectOrder == 20) {
                c.apply(list, entries);
            }
        });
        EXPECT_EQ(visited, c.visited) << c.change;
        EXPECT_FALSE(list.IsWalking());
    }
}

// Removed entries may stay in the list's storage for a while, so this checks that coming back does
// not duplicate or misplace them and that they do not pile up.
TEST(ComponentListWalk, SwitchingOffAndOnKeepsTheOrder) {
    std::vector<std::unique_ptr<engine::Component>> components;
    std::vector<engine::ComponentList::Entry> entries;
    engine::ComponentList list;
    for (std::uint64_t order = 0; order < 100; ++order) {
        components.push_back(std::make_unique<engine::Component>());
        entries.push_back({order, 0, nullptr, components.back().get()});
        list.Insert(entries.back());
    }
    auto walked = [&list] {
        std::vector<std::uint64_t> orders;
        list.ForEach(
            [&](const engine::ComponentList::Entry& e) { orders.push_back(e.objectOrder); });
        return orders;
    };
    // Off and on again in place, then most of them off for good (enough to be taken out).
    for (int round = 0; round < 3; ++round) {
        // Takes out 0, 3, 6 and so on up to 99, 34 entries, and the next loop puts the same ones
        // back.
        for (std::size_t i = 0; i < entries.size(); i += 3) {
            list.Remove(entries[i]);
        }
        for (std::size_t i = 0; i < entries.size(); i += 3) {
            list.Insert(entries[i]);
        }
    }
    // Still 100 after three rounds: re-entering an entry does not count it twice.
    EXPECT_EQ(list.size(), 100u);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Leaves the 20 multiples of 5 and removes the other 80.
        if (i % 5 != 0) {
            list.Remove(entries[i]);
        }
    }
    // 7 was among the removed ones. It returns to its sorted place between 5 and 10, which makes
    // 21 entries.
    list.Insert(entries[7]);
    const std::vector<std::uint64_t> expected = {0,  5,  7,  10, 15, 20, 25, 30, 35, 40, 45,
                                                 50, 55, 60, 65, 70, 75, 80, 85, 90, 95};
    EXPECT_EQ(walked(), expected);
    EXPECT_EQ(list.size(), expected.size());
    // size() counts the live entries, whereas entries() may also hold removed ones. With 21 live,
    // fewer than 29 removed ones may remain of the 79.
    EXPECT_LT(list.entries().size(), 50u) << "removed entries are taken out in the end";
}
