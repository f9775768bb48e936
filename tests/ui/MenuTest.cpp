/*
 * Checks how a menu fades and scales between closed and open, and how the game manager keeps track
 * of open menus and the navigation panel. A probe menu is added to the loaded scene and records
 * the hooks it receives, while the tests step frames and read its state, alpha and scale. Menus of
 * one test write to a shared list of close calls, which shows the order in which they were closed.
 */
#include "ui/Menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/testing/Harness.h"
#include "engine/widgets/PanelGroup.h"
#include "game/GameManager.h"

namespace delvora {
namespace {

// Records the hooks it receives.
class ProbeMenu : public Menu {
public:
    ProbeMenu(std::vector<std::string>* closes, std::string tag)
        : closes(closes), tag(std::move(tag)) {}

    void OnStart() override { ++starts; }
    // Records before calling the base, because Menu::Close() can go on to close other menus
    // through the manager. Recording afterwards would turn the order of nested calls around.
    void Close() override {
        closes->push_back(tag);
        Menu::Close();
    }
    void OnUpdateFrame() override { ++openFrames; }
    void UpdateMenuContent() override {
        ++contentUpdates;
        stateAtContentUpdate = GetState();
    }

    std::vector<std::string>* closes;
    std::string tag;
    int starts = 0;
    int openFrames = 0;
    int contentUpdates = 0;
    // Starts with the value the opening test expects, so this field proves something only together
    // with a contentUpdates of 1.
    MenuState stateAtContentUpdate = MenuState::Closed;
};

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness.LoadScene("CoalMine");
        manager = GameManager::Instance();
        ASSERT_NE(manager, nullptr);
    }

    ProbeMenu* AddMenu(const std::string& tag) {
        engine::Scene& scene = *harness.App().scenes().GetActiveScene();
        engine::GameObject* object = scene.CreateObject("Menu" + tag);
        // Added before the menu, which fades this panel and switches its touch handling.
        object->AddComponent<engine::widgets::PanelGroup>();
        ProbeMenu* menu = object->AddComponent<ProbeMenu>(&closes, tag);
        harness.Step();  // Start: registration and OnStart
        return menu;
    }

    // A menu straight from the scene: closing from full alpha and size.
    ProbeMenu* AddClosedMenu(const std::string& tag) {
        ProbeMenu* menu = AddMenu(tag);
        EXPECT_TRUE(
            harness.RunUntil([menu] { return menu->GetState() == MenuState::Closed; }, 2.0));
        // Drops whatever was recorded so far, so a test sees only the close calls it causes.
        closes.clear();
        return menu;
    }

    static float Alpha(Menu* menu) {
        return menu->GetComponent<engine::widgets::PanelGroup>()->alpha;
    }
    static float Scale(Menu* menu) { return menu->transform()->localScale.x; }
    double Now() { return harness.App().frameTime().time; }

    // Seconds until the menu reaches the state.
    double TimeUntil(Menu* menu, MenuState state) {
        // The result is a whole number of frames. If the state is not reached within 3 s, the
        // check fails and the time spent is still returned.
        const double start = Now();
        EXPECT_TRUE(harness.RunUntil([menu, state] { return menu->GetState() == state; }, 3.0));
        return Now() - start;
    }

    engine::testing::Harness harness;
    GameManager* manager = nullptr;
    std::vector<std::string> closes;
};

// A new menu starts in Closing and fades out by itself. Nobody called Close(), so the list stays
// empty and the navigation panel stays visible.
TEST_F(MenuTest, FreshMenuFadesToClosedQuietly) {
    ProbeMenu* menu = AddMenu("A");
    EXPECT_EQ(menu->starts, 1);
    EXPECT_FALSE(menu->IsMenuOpen());
    EXPECT_EQ(menu->GetState(), MenuState::Closing);

    harness.RunFor(0.5);

    EXPECT_EQ(menu->GetState(), MenuState::Closed);
    EXPECT_FLOAT_EQ(Alpha(menu), 0.0f);
    EXPECT_FLOAT_EQ(Scale(menu), 0.25f);
    EXPECT_FALSE(manager->HasOpenMenus());
    EXPECT_TRUE(manager->panelNav->activeSelf());
    EXPECT_EQ(menu->openFrames, 0);
    EXPECT_TRUE(closes.empty());
}

TEST_F(MenuTest, ShowOpensInAboutAThirdOfASecondAndCloseLikewise) {
    ProbeMenu* menu = AddClosedMenu("A");
    auto* panel = menu->GetComponent<engine::widgets::PanelGroup>();

    menu->Show();
    EXPECT_EQ(menu->GetState(), MenuState::Opening);
    EXPECT_TRUE(menu->IsMenuOpen());
    EXPECT_EQ(menu->contentUpdates, 1);
    EXPECT_EQ(menu->stateAtContentUpdate, MenuState::Closed);  // refreshed before it shows
    EXPECT_TRUE(panel->interactable);
    EXPECT_TRUE(panel->blocksTouches);
    EXPECT_TRUE(manager->HasOpenMenus());
    EXPECT_FALSE(manager->panelNav->activeSelf());

    // Six steps make 0.2 s, so a frame lasts 1/30 s and the bounds allow 10 to 13 frames (0.333 to
    // 0.433 s).
    const double opening = TimeUntil(menu, MenuState::Open);
    EXPECT_GT(opening, 0.33);
    EXPECT_LT(opening, 0.45);
    EXPECT_FLOAT_EQ(Alpha(menu), 1.0f);
    EXPECT_FLOAT_EQ(Scale(menu), 1.0f);
    EXPECT_GT(menu->openFrames, 0);

    menu->Close();
    EXPECT_EQ(menu->GetState(), MenuState::Closing);
    EXPECT_FALSE(menu->IsMenuOpen());
    EXPECT_FALSE(panel->interactable);
    EXPECT_FALSE(panel->blocksTouches);
    EXPECT_FALSE(manager->HasOpenMenus());
    EXPECT_TRUE(manager->panelNav->activeSelf());
    const int openFrames = menu->openFrames;

    const double closing = TimeUntil(menu, MenuState::Closed);
    EXPECT_GT(closing, 0.33);
    EXPECT_LT(closing, 0.45);
    EXPECT_FLOAT_EQ(Alpha(menu), 0.0f);
    EXPECT_FLOAT_EQ(Scale(menu), 0.25f);
    EXPECT_EQ(menu->openFrames, openFrames);  // no per-frame hook while closing
}

TEST_F(MenuTest, AlphaLeadsTheScale) {
    ProbeMenu* menu = AddClosedMenu("A");
    menu->Show();
    harness.Step(6);  // 0.2 s: alpha has arrived, the scale has not
    EXPECT_FLOAT_EQ(Alpha(menu), 1.0f);
    EXPECT_LT(Scale(menu), 1.0f);
    EXPECT_EQ(menu->GetState(), MenuState::Opening);
}

TEST_F(MenuTest, ShowTwicePushesOnce) {
    ProbeMenu* menu = AddClosedMenu("A");
    menu->Show();
    menu->Show();
    // The second Show() finds the menu already open and does not refresh it. Had it been pushed
    // twice, PopMenu() would record "A" twice.
    EXPECT_EQ(menu->contentUpdates, 1);
    manager->PopMenu();
    EXPECT_EQ(closes, std::vector<std::string>{"A"});
}

TEST_F(MenuTest, ShowWhileClosingReversesFromWhereItWas) {
    ProbeMenu* menu = AddClosedMenu("A");
    menu->Show();
    harness.RunUntil([menu] { return menu->GetState() == MenuState::Open; }, 2.0);
    menu->Close();
    // Three frames are 0.1 s, which must leave alpha between its ends; only then can the test tell
    // a reversal from a fresh start.
    harness.Step(3);
    const float alpha = Alpha(menu);
    const float scale = Scale(menu);
    ASSERT_GT(alpha, 0.0f);
    ASSERT_LT(alpha, 1.0f);

    menu->Show();
    EXPECT_EQ(menu->GetState(), MenuState::Opening);
    harness.Step();
    EXPECT_GT(Alpha(menu), alpha);
    EXPECT_GT(Scale(menu), scale);
}

TEST_F(MenuTest, CloseOnAClosedMenuDoesNothing) {
    ProbeMenu* menu = AddClosedMenu("A");
    // Hidden by hand as a marker, since PopMenu() would show it again.
    manager->panelNav->SetActive(false);
    menu->Close();
    EXPECT_EQ(menu->GetState(), MenuState::Closed);
    EXPECT_FALSE(manager->panelNav->activeSelf());  // PopMenu was not reached
}

TEST_F(MenuTest, PopMenuClosesEveryMenuNewestFirst) {
    ProbeMenu* a = AddClosedMenu("A");
    ProbeMenu* b = AddClosedMenu("B");
    ProbeMenu* c = AddClosedMenu("C");
    a->Show();
    b->Show();
    c->Show();

    manager->PopMenu();

    EXPECT_EQ(closes, (std::vector<std::string>{"C", "B", "A"}));
    for (ProbeMenu* menu : {a, b, c}) {
        EXPECT_EQ(menu->GetState(), MenuState::Closing) << menu->tag;
    }
    EXPECT_FALSE(manager->HasOpenMenus());
    EXPECT_TRUE(manager->panelNav->activeSelf());
}

TEST_F(MenuTest, PopMenuWithNothingOpenOnlyShowsTheNavigation) {
    manager->panelNav->SetActive(false);
    manager->PopMenu();
    EXPECT_TRUE(manager->panelNav->activeSelf());
    EXPECT_TRUE(closes.empty());
}

TEST_F(MenuTest, ClosingAnyMenuClosesAllOfThem) {
    ProbeMenu* a = AddClosedMenu("A");
    ProbeMenu* b = AddClosedMenu("B");
    a->Show();
    b->Show();

    a->Close();  // not the newest

    // The outer call records A, then the manager closes the open menus newest first, B and A
    // again. The list ends there: closing a menu that is being closed this way starts no further
    // round.
    EXPECT_EQ(closes, (std::vector<std::string>{"A", "B", "A"}));
    EXPECT_EQ(a->GetState(), MenuState::Closing);
    EXPECT_EQ(b->GetState(), MenuState::Closing);
    EXPECT_FALSE(manager->HasOpenMenus());
    EXPECT_TRUE(manager->panelNav->activeSelf());
}

TEST_F(MenuTest, StandingTimeFreezesTheTransition) {
    ProbeMenu* menu = AddClosedMenu("A");
    menu->Show();
    harness.Step(2);
    const float alpha = Alpha(menu);
    const float scale = Scale(menu);

    engine::Time::SetTimeScale(0);
    harness.Step(10);
    EXPECT_FLOAT_EQ(Alpha(menu), alpha);
    EXPECT_FLOAT_EQ(Scale(menu), scale);
    EXPECT_EQ(menu->GetState(), MenuState::Opening);

    engine::Time::SetTimeScale(1);
    EXPECT_TRUE(harness.RunUntil([menu] { return menu->GetState() == MenuState::Open; }, 1.0));
    // Both at their ends: a still frame may finish the change.
    menu->Close();
    // Waits for the two values, not for the state, so that time can be stopped just as the change
    // has nothing left to move.
    harness.RunUntil([menu] { return Scale(menu) <= 0.25f && Alpha(menu) <= 0; }, 1.0);
    engine::Time::SetTimeScale(0);
    harness.Step();
    EXPECT_EQ(menu->GetState(), MenuState::Closed);
    // The time scale is static, so it would stay at zero for later tests.
    engine::Time::SetTimeScale(1);
}

}  // namespace
}  // namespace delvora
