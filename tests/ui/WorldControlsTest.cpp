/*
 * Tests the button and progress bar controls against a real scene instead of mocks. The base
 * fixture loads the scene before each test and builds a button with a sprite and a child label,
 * keeping pointers to both so tests can read colours after driving the button. A derived fixture
 * adds a bar built from two sprites. Button tests act as soon as the objects exist, while the bar
 * tests first step the harness so that scene start has run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/testing/Harness.h"
#include "ui/UIButton.h"
#include "ui/UIProgressBar.h"

namespace delvora {
namespace {

class WorldControlsTest : public ::testing::Test {
protected:
    void SetUp() override { harness.LoadScene("CoalMine"); }
    engine::Scene& Scene() { return *harness.App().scenes().GetActiveScene(); }

    // Builds the button at the given rest scale. Each call overwrites the sprite and label
    // pointers, so they describe only the latest button and are null before the first call.
    UIButton* MakeButton(engine::Vec3 restScale) {
        engine::Scene::ConstructionScope scope(Scene());
        engine::GameObject* object = Scene().CreateObject("Button");
        object->localScale = restScale;
        sprite = object->AddComponent<engine::SpriteRenderer>();
        sprite->color = engine::Color::Hex(0x41c86a);
        engine::GameObject* labelObject = Scene().CreateObject("Label", object);
        label = labelObject->AddComponent<engine::TextRenderer>();
        label->color = engine::Color::Hex(0xe04040);
        UIButton* button = object->AddComponent<UIButton>();
        button->txtLabel = label;
        return button;
    }

    engine::testing::Harness harness;
    engine::SpriteRenderer* sprite = nullptr;
    engine::TextRenderer* label = nullptr;
};

struct LookCase {
    const char* name;
    bool interactable;
    // With the rest scale (0.8, 0.6, 1), a factor of 1.25 expects (1.0, 0.75, 1.25) on hover, and
    // a factor of 1 expects no change.
    float hoveredScale;  // times the rest scale
    float spriteAlpha;
    float labelAlpha;
};

class ButtonLookTest : public WorldControlsTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(ButtonLookTest, HoverAndAlphaFollowTheInteractableState) {
    const LookCase& c = GetParam();
    // A rest scale other than one, with unequal axes, catches a button that returns to a fixed
    // scale instead of its own.
    const engine::Vec3 rest{0.8f, 0.6f, 1};
    UIButton* button = MakeButton(rest);
    EXPECT_EQ(button->GetSprite(), sprite);
    EXPECT_TRUE(button->IsInteractable());

    // The argument is the wanted state, not a flip: in the Interactable case the button is already
    // on and must stay on.
    button->ToggleInteractableState(c.interactable);
    EXPECT_EQ(button->IsInteractable(), c.interactable);
    EXPECT_FLOAT_EQ(sprite->color.a, c.spriteAlpha);
    EXPECT_FLOAT_EQ(label->color.a, c.labelAlpha);
    // Colours are kept; only the alpha shows the state.
    EXPECT_EQ(sprite->color.WithAlpha(1), engine::Color::Hex(0x41c86a));
    EXPECT_EQ(label->color.WithAlpha(1), engine::Color::Hex(0xe04040));

    button->OnHoverBegin();
    EXPECT_EQ(button->transform()->localScale, rest * c.hoveredScale);
    button->OnHoverEnd();
    EXPECT_EQ(button->transform()->localScale, rest);
}

INSTANTIATE_TEST_SUITE_P(States, ButtonLookTest,
                         ::testing::Values(LookCase{"Interactable", true, 1.25f, 1.0f, 1.0f},
                                           LookCase{"Disabled", false, 1.0f, 0.75f, 0.5f}),
                         [](const ::testing::TestParamInfo<LookCase>& info) {
                             // GoogleTest appends this to the test name, so case names must be
                             // unique and hold only letters, digits and underscores.
                             return info.param.name;
                         });

TEST_F(WorldControlsTest, ButtonComesBackToFullAlphaWhenEnabledAgain) {
    UIButton* button = MakeButton({1, 1, 1});
    button->ToggleInteractableState(false);
    button->ToggleInteractableState(true);
    EXPECT_FLOAT_EQ(sprite->color.a, 1.0f);
    EXPECT_FLOAT_EQ(label->color.a, 1.0f);
}

TEST_F(WorldControlsTest, ClickRunsEveryActionInOrderEvenWhenDisabled) {
    UIButton* button = MakeButton({1, 1, 1});
    std::vector<int> journal;
    button->AddListener([&journal] { journal.push_back(1); });
    button->AddListener([&journal] { journal.push_back(2); });
    button->OnClick();
    button->ToggleInteractableState(false);
    button->OnClick();
    // The second 1, 2 pair comes from the click made while disabled, so the interactable state
    // must not gate OnClick.
    EXPECT_EQ(journal, (std::vector<int>{1, 2, 1, 2}));
}

class ProgressBarTest : public WorldControlsTest {
protected:
    void SetUp() override {
        // The base must run first, because Scene() dereferences the active scene that it loads.
        WorldControlsTest::SetUp();
        engine::Scene::ConstructionScope scope(Scene());
        engine::GameObject* root = Scene().CreateObject("Bar");
        empty = root->AddComponent<engine::SpriteRenderer>();
        engine::GameObject* fillObject = Scene().CreateObject("Fill", root);
        // The authored position is where the fill sits at full progress; it has to be set before
        // the scene starts, which moves the fill to zero.
        fillObject->localPosition = kFullOffset;
        fill = fillObject->AddComponent<engine::SpriteRenderer>();
        bar = root->AddComponent<UIProgressBar>();
        bar->sprProgressEmpty = empty;
        bar->sprProgressFull = fill;
    }

    static constexpr engine::Vec3 kFullOffset{0.75f, 0.1f, 0};
    engine::SpriteRenderer* empty = nullptr;
    engine::SpriteRenderer* fill = nullptr;
    UIProgressBar* bar = nullptr;
};

TEST_F(ProgressBarTest, StartsEmptyAndFillsFromItsLeftEnd) {
    harness.Step();  // the scene start empties every bar
    EXPECT_EQ(fill->transform()->localScale, engine::Vec3(0, 1, 1));
    EXPECT_EQ(fill->transform()->localPosition, engine::Vec3(0, 0, 0));

    bar->SetProgress(0.5f);
    EXPECT_EQ(fill->transform()->localScale, engine::Vec3(0.5f, 1, 1));
    // Position scales along with width: at 0.5 the offset is (0.375, 0.05, 0), which keeps the
    // left end in place as the fill grows.
    EXPECT_EQ(fill->transform()->localPosition, kFullOffset * 0.5f);

    bar->SetProgress(1);
    EXPECT_EQ(fill->transform()->localScale, engine::Vec3(1, 1, 1));
    EXPECT_EQ(fill->transform()->localPosition, kFullOffset);
}

TEST_F(ProgressBarTest, HidingKeepsTheFill) {
    harness.Step();
    bar->SetProgress(0.3f);
    bar->ToggleProgress(false);
    EXPECT_FALSE(empty->enabled());
    EXPECT_FALSE(fill->enabled());
    // Hiding turns off both renderers but leaves the transform alone, so the bar reappears at 0.3
    // without another SetProgress call.
    EXPECT_EQ(fill->transform()->localScale, engine::Vec3(0.3f, 1, 1));
    bar->ToggleProgress(true);
    EXPECT_TRUE(empty->enabled());
    EXPECT_TRUE(fill->enabled());
}

}  // namespace
}  // namespace delvora
