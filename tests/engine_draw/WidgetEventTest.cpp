#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "DrawFixture.h"
#include "engine/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Dropdown.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/PanelGroup.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Toggle.h"
#include "engine/widgets/UiLayout.h"

namespace {

namespace ui = engine::widgets;
using engine::GameObject;
using engine::Vec2;

GameObject* AddWidgetObject(engine::Scene& scene, GameObject* parent, const char* name,
                            ui::Anchor anchor, Vec2 offset, Vec2 size) {
    GameObject* object = scene.CreateObject(name, parent);
    object->AddComponent<ui::RectTransform>()->Place(anchor, offset, size);
    return object;
}

struct CountingButton {
    ui::Button* button = nullptr;
    int clicks = 0;
};

// A 400 x 200 button centred at (540, 960) by default.
void AddButton(engine::Scene& scene, GameObject* parent, CountingButton& counted,
               Vec2 offset = {0, 0}) {
    GameObject* object =
        AddWidgetObject(scene, parent, "Button", ui::Anchor::Center, offset, {400, 200});
    object->AddComponent<ui::Image>()->color = engine::Color::Hex(0x41c86a);
    counted.button = object->AddComponent<ui::Button>();
    counted.button->AddListener([&counted] { ++counted.clicks; });
}

GameObject* AddCanvas(engine::Scene& scene) {
    GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<ui::Canvas>();
    return canvas;
}

TEST(WidgetEventTest, ATapClicksAnInteractableButtonExactlyOnce) {
    DrawFixture fixture;
    CountingButton live;
    CountingButton dead;
    fixture.Load("buttons", [&](engine::Scene& scene) {
        GameObject* canvas = AddCanvas(scene);
        AddButton(scene, canvas, live, {0, -400});
        AddButton(scene, canvas, dead, {0, 400});
        dead.button->interactable = false;
    });
    auto& h = fixture.harness;
    h.PressScreen({540, 560});
    EXPECT_EQ(live.clicks, 0) << "the press alone is no click";
    EXPECT_TRUE(live.button->IsPressed());
    h.ReleaseScreen();
    EXPECT_EQ(live.clicks, 1);
    EXPECT_FALSE(live.button->IsPressed());
    h.Step(5);
    EXPECT_EQ(live.clicks, 1);

    h.TapScreen({540, 1360});
    EXPECT_EQ(dead.clicks, 0);
    EXPECT_FALSE(dead.button->IsPressed());

    // Released away from the button: no click.
    h.PressScreen({540, 560});
    h.MoveScreen({1000, 100});
    h.ReleaseScreen();
    EXPECT_EQ(live.clicks, 1);
    // Outside every widget.
    h.TapScreen({20, 1900});
    EXPECT_EQ(live.clicks, 1);
    EXPECT_FALSE(ui::IsPointerOverBlockingWidget());
}

TEST(WidgetEventTest, ClicksArriveBeforeAnyUpdateOfTheFrame) {
    // A component that reads the click count in its Update sees this frame's click.
    struct Watcher : engine::Component {
        const int* clicks = nullptr;
        int seenInUpdate = -1;
        void Update() override { seenInUpdate = *clicks; }
    };
    DrawFixture fixture;
    CountingButton counted;
    Watcher* watcher = nullptr;
    fixture.Load("order", [&](engine::Scene& scene) {
        watcher = scene.CreateObject("Watcher")->AddComponent<Watcher>();
        watcher->clicks = &counted.clicks;
        AddButton(scene, AddCanvas(scene), counted);
    });
    fixture.harness.TapScreen({540, 960});
    EXPECT_EQ(counted.clicks, 1);
    EXPECT_EQ(watcher->seenInUpdate, 1);
}

TEST(WidgetEventTest, PanelGroupInteractableAndBlockingApplyToEverythingUnderIt) {
    DrawFixture fixture;
    CountingButton inside;
    CountingButton below;
    ui::PanelGroup* outer = nullptr;
    ui::PanelGroup* cover = nullptr;
    fixture.Load("groups", [&](engine::Scene& scene) {
        GameObject* canvas = AddCanvas(scene);
        GameObject* panel =
            AddWidgetObject(scene, canvas, "Panel", ui::Anchor::Top, {0, 100}, {900, 600});
        outer = panel->AddComponent<ui::PanelGroup>();
        GameObject* inner = scene.CreateObject("Inner", panel);  // fills the panel
        AddButton(scene, inner, inside);
        AddButton(scene, canvas, below, {0, 500});
        // A full-screen sheet over the lower button, drawn later (on top).
        GameObject* sheet =
            AddWidgetObject(scene, canvas, "Sheet", ui::Anchor::Bottom, {0, 0}, {1080, 900});
        sheet->AddComponent<ui::Image>()->color = engine::Color::Black().WithAlpha(0.3f);
        cover = sheet->AddComponent<ui::PanelGroup>();
    });
    auto& h = fixture.harness;
    const Vec2 insideCentre{540, 400};
    const Vec2 belowCentre{540, 1460};

    outer->interactable = false;
    h.TapScreen(insideCentre);
    EXPECT_EQ(inside.clicks, 0);
    outer->interactable = true;
    h.TapScreen(insideCentre);
    EXPECT_EQ(inside.clicks, 1);

    // The sheet blocks the touch and the world hears that a widget took it.
    h.PressScreen(belowCentre);
    EXPECT_TRUE(ui::IsPointerOverBlockingWidget());
    h.ReleaseScreen();
    EXPECT_EQ(below.clicks, 0);
    // Not blocking: the touch goes through to the button under it.
    cover->blocksTouches = false;
    h.TapScreen(belowCentre);
    EXPECT_EQ(below.clicks, 1);
    // A blocking group's alpha does not matter: a faded sheet still blocks.
    cover->blocksTouches = true;
    cover->alpha = 0;
    h.TapScreen(belowCentre);
    EXPECT_EQ(below.clicks, 1);
}

TEST(WidgetEventTest, PanelGroupAlphaMultipliesDownTheTreeAndShowsOnScreen) {
    DrawFixture fixture(true, 540, 960);
    GameObject* leaf = nullptr;
    fixture.Load("alpha", [&](engine::Scene& scene) {
        scene.CreateObject("Camera")->AddComponent<engine::Camera>()->backgroundColor =
            engine::Color::Black();
        GameObject* canvas = AddCanvas(scene);
        GameObject* outer = scene.CreateObject("Outer", canvas);
        outer->AddComponent<ui::PanelGroup>()->alpha = 0.5f;
        GameObject* inner = scene.CreateObject("Inner", outer);
        inner->AddComponent<ui::PanelGroup>()->alpha = 0.5f;
        leaf = AddWidgetObject(scene, inner, "White", ui::Anchor::Center, {0, 0}, {400, 400});
        leaf->AddComponent<ui::Image>()->color = engine::Color::White();
    });
    auto nodes = ui::BuildUiLayout(fixture.harness.App());
    const ui::UiNode* node = nullptr;
    for (const auto& n : nodes) {
        if (n.object == leaf) {
            node = &n;
        }
    }
    ASSERT_NE(node, nullptr);
    EXPECT_FLOAT_EQ(node->alpha, 0.25f);

    std::vector<std::uint32_t> pixels;
    int w = 0;
    int h = 0;
    ASSERT_TRUE(engine::Renderer::Current()->ReadFrame(pixels, w, h));
    ASSERT_EQ(w, 540);
    std::uint32_t centre = pixels[static_cast<std::size_t>(480 * w + 270)];
    int red = static_cast<int>((centre >> 16) & 0xff);
    EXPECT_NEAR(red, 64, 2) << "white at a quarter alpha over black";
    std::uint32_t outside = pixels[static_cast<std::size_t>(10 * w + 10)];
    EXPECT_EQ(outside & 0xffffff, 0u);
}

TEST(WidgetEventTest, HitTestsFollowTheObjectsScaleAndPosition) {
    DrawFixture fixture;
    CountingButton counted;
    GameObject* menu = nullptr;
    fixture.Load("scaled", [&](engine::Scene& scene) {
        GameObject* canvas = AddCanvas(scene);
        menu = AddWidgetObject(scene, canvas, "Menu", ui::Anchor::Center, {0, 0}, {1000, 1000});
        AddButton(scene, menu, counted, {300, 0});  // centre (840, 960), 400 x 200
    });
    auto& h = fixture.harness;
    menu->localScale = {0.5f, 0.5f, 1};
    // Scaled about the menu's centre: the button is now centred at (690, 960), 200 x 100.
    h.TapScreen({1000, 960});
    EXPECT_EQ(counted.clicks, 0);
    h.TapScreen({780, 1000});
    EXPECT_EQ(counted.clicks, 1);
    menu->localPosition = {-300, 0, 0};
    h.TapScreen({390, 960});
    EXPECT_EQ(counted.clicks, 2);
}

TEST(WidgetEventTest, SliderToggleAndDropdownTakeTouchesAndReportChanges) {
    DrawFixture fixture;
    ui::Slider* slider = nullptr;
    ui::Toggle* toggle = nullptr;
    ui::Dropdown* dropdown = nullptr;
    fixture.Load("controls", [&](engine::Scene& scene) {
        GameObject* canvas = AddCanvas(scene);
        slider =
            AddWidgetObject(scene, canvas, "Slider", ui::Anchor::TopLeft, {100, 100}, {800, 60})
                ->AddComponent<ui::Slider>();
        toggle =
            AddWidgetObject(scene, canvas, "Toggle", ui::Anchor::TopLeft, {100, 300}, {160, 80})
                ->AddComponent<ui::Toggle>();
        dropdown =
            AddWidgetObject(scene, canvas, "Dropdown", ui::Anchor::TopLeft, {100, 500}, {600, 100})
                ->AddComponent<ui::Dropdown>();
        dropdown->options = {"Letters", "Scientific", "Third"};
    });
    auto& h = fixture.harness;
    std::vector<float> values;
    slider->onValueChanged.Subscribe([&values](float v) { values.push_back(v); });
    h.PressScreen({300, 130});
    EXPECT_NEAR(slider->value(), 0.25f, 1e-3f);
    h.MoveScreen({700, 130});
    EXPECT_NEAR(slider->value(), 0.75f, 1e-3f);
    h.MoveScreen({2000, 130});  // beyond the end: full
    h.ReleaseScreen();
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    EXPECT_EQ(values.size(), 3u);
    slider->interactable = false;
    h.TapScreen({140, 130});
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    slider->SetValue(7);  // shown full
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 1.0f);

    std::vector<bool> switches;
    toggle->onValueChanged.Subscribe([&switches](bool on) { switches.push_back(on); });
    h.TapScreen({180, 340});
    h.TapScreen({180, 340});
    EXPECT_EQ(switches, (std::vector<bool>{true, false}));

    std::vector<int> chosen;
    dropdown->onValueChanged.Subscribe([&chosen](int index) { chosen.push_back(index); });
    h.TapScreen({400, 550});
    EXPECT_TRUE(dropdown->IsExpanded());
    // Rows of the box's height open below it: the third option spans y 800..900.
    h.TapScreen({400, 850});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->value(), 2);
    // An open list swallows a press elsewhere and closes without a change.
    h.TapScreen({400, 550});
    h.TapScreen({180, 340});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(chosen, (std::vector<int>{2}));
    EXPECT_EQ(switches.size(), 2u);
}

TEST(WidgetEventTest, ADropdownNearTheBottomOpensUpwards) {
    DrawFixture fixture;
    ui::Dropdown* dropdown = nullptr;
    fixture.Load("low", [&](engine::Scene& scene) {
        dropdown = AddWidgetObject(scene, AddCanvas(scene), "Dropdown", ui::Anchor::BottomLeft,
                                   {100, 100}, {600, 100})
                       ->AddComponent<ui::Dropdown>();
        dropdown->options = {"One", "Two", "Three"};
    });
    auto& h = fixture.harness;
    // The box spans y 1720..1820; below it there is room for one row only.
    h.TapScreen({400, 1770});
    ASSERT_TRUE(dropdown->IsExpanded());
    // The list spans y 1420..1720: the first option at its top.
    h.TapScreen({400, 1450});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->value(), 0);
    h.TapScreen({400, 1770});
    h.TapScreen({400, 1650});
    EXPECT_EQ(dropdown->value(), 2);
}

TEST(WidgetEventTest, AButtonHiddenWhilePressedLetsGo) {
    DrawFixture fixture;
    CountingButton counted;
    fixture.Load("hide",
                 [&](engine::Scene& scene) { AddButton(scene, AddCanvas(scene), counted); });
    auto& h = fixture.harness;
    h.PressScreen({540, 960});
    EXPECT_TRUE(counted.button->IsPressed());
    counted.button->gameObject()->SetActive(false);
    h.Step(1);
    EXPECT_FALSE(counted.button->IsPressed());
    counted.button->gameObject()->SetActive(true);
    h.ReleaseScreen();
    EXPECT_EQ(counted.clicks, 0);
}

TEST(WidgetEventTest, APointerRestingWithoutAPressIsOverWhatBlocksWhenAsked) {
    // Frames without pointer activity lay nothing out; the answer is worked out on asking.
    DrawFixture fixture;
    GameObject* sheet = nullptr;
    ui::Dropdown* dropdown = nullptr;
    fixture.Load("rest", [&](engine::Scene& scene) {
        GameObject* canvas = AddCanvas(scene);
        sheet = AddWidgetObject(scene, canvas, "Sheet", ui::Anchor::Bottom, {0, 0}, {1080, 900});
        sheet->AddComponent<ui::Image>();
        dropdown = AddWidgetObject(scene, canvas, "Pick", ui::Anchor::Top, {0, 100}, {600, 120})
                       ->AddComponent<ui::Dropdown>();
        dropdown->options = {"a", "b"};
    });
    auto& h = fixture.harness;
    struct Case {
        const char* where;
        std::function<void()> arrange;
        bool blocked;
    };
    const std::vector<Case> cases = {
        {"over the sheet",
         [&] {
             h.App().input().SetPointerPosition({540, 1500});
         },
         true},
        {"above it",
         [&] {
             h.App().input().SetPointerPosition({540, 700});
         },
         false},
        {"above it with the list open", [&] { dropdown->Show(); }, true},
        {"over the sheet, now hidden",
         [&] {
             dropdown->Hide();
             h.App().input().SetPointerPosition({540, 1500});
             sheet->SetActive(false);
         },
         false},
    };
    for (const Case& c : cases) {
        c.arrange();
        h.Step(1);
        EXPECT_EQ(ui::IsPointerOverBlockingWidget(), c.blocked) << c.where;
        EXPECT_EQ(ui::IsPointerOverBlockingWidget(), c.blocked) << c.where << ", asked again";
    }
}

}  // namespace
