#include <gtest/gtest.h>

#include "DrawFixture.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/UiLayout.h"
#include "engine/widgets/VerticalLayout.h"

namespace {

namespace ui = engine::widgets;
using engine::GameObject;

engine::PixelRect RectOf(engine::Application& app, const GameObject* object) {
    for (const ui::UiNode& node : ui::BuildUiLayout(app)) {
        if (node.object == object) {
            return node.ScreenRect();
        }
    }
    ADD_FAILURE() << "no node for " << object->name();
    return {};
}

void ExpectRect(engine::PixelRect r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 0.01f);
    EXPECT_NEAR(r.y, y, 0.01f);
    EXPECT_NEAR(r.w, w, 0.01f);
    EXPECT_NEAR(r.h, h, 0.01f);
}

TEST(LayoutTest, AnchorsAndMarginsPlaceWidgetsInTheCanvas) {
    DrawFixture fixture(false, 540, 960);  // half the reference: 0.5 screen px per reference px
    GameObject* top = nullptr;
    GameObject* bottomRight = nullptr;
    GameObject* stretched = nullptr;
    GameObject* bar = nullptr;
    fixture.Load("anchors", [&](engine::Scene& scene) {
        GameObject* canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<ui::Canvas>();
        top = scene.CreateObject("Top", canvas);
        top->AddComponent<ui::RectTransform>()->Place(ui::Anchor::Top, {0, 40}, {400, 100});
        bottomRight = scene.CreateObject("Corner", canvas);
        bottomRight->AddComponent<ui::RectTransform>()->Place(ui::Anchor::BottomRight, {20, 30},
                                                              {200, 100});
        stretched = scene.CreateObject("Sheet", canvas);
        stretched->AddComponent<ui::RectTransform>()->Stretch(10, 20, 30, 40);
        bar = scene.CreateObject("Bar", canvas);
        bar->AddComponent<ui::RectTransform>()->StretchWidth(ui::Anchor::Top, 0, 0, 0, 160);
    });
    auto& app = fixture.harness.App();
    ExpectRect(RectOf(app, top), 170, 20, 200, 50);
    ExpectRect(RectOf(app, bottomRight), 430, 895, 100, 50);
    ExpectRect(RectOf(app, stretched), 5, 10, 520, 930);
    ExpectRect(RectOf(app, bar), 0, 0, 540, 80);

    // A wider window: the canvas grows sideways, the bar spans it, the corner follows it.
    dynamic_cast<engine::HeadlessPlatform&>(app.platform()).SetSize(1080, 960);
    ExpectRect(RectOf(app, bar), 0, 0, 1080, 80);
    ExpectRect(RectOf(app, bottomRight), 970, 895, 100, 50);
}

TEST(LayoutTest, InterfaceScaleEnlargesWidgetsAndFitRoomKeepsThemWhole) {
    DrawFixture fixture(false, 540, 960);
    ui::Canvas* canvas = nullptr;
    GameObject* plain = nullptr;
    GameObject* bar = nullptr;
    GameObject* panel = nullptr;
    GameObject* corner = nullptr;
    fixture.Load("scaled", [&](engine::Scene& scene) {
        GameObject* root = scene.CreateObject("Canvas");
        canvas = root->AddComponent<ui::Canvas>();
        plain = scene.CreateObject("Plain", root);
        plain->AddComponent<ui::RectTransform>()->Place(ui::Anchor::Top, {0, 40}, {400, 100});
        bar = scene.CreateObject("Bar", root);
        auto* barRect = bar->AddComponent<ui::RectTransform>();
        barRect->StretchWidth(ui::Anchor::Top, 0, 0, 0, 160);
        barRect->fitRoom = {1080, 0};
        panel = scene.CreateObject("Panel", root);
        auto* panelRect = panel->AddComponent<ui::RectTransform>();
        panelRect->Place(ui::Anchor::Center, {0, 0}, {900, 1400});
        panelRect->fitRoom = {980, 1480};
        corner = scene.CreateObject("Corner", panel);
        corner->AddComponent<ui::RectTransform>()->Place(ui::Anchor::TopLeft, {0, 0}, {100, 100});
    });
    auto& app = fixture.harness.App();
    // As laid out: the fit rooms are smaller than the canvas and change nothing.
    ExpectRect(RectOf(app, bar), 0, 0, 540, 80);
    ExpectRect(RectOf(app, panel), 45, 130, 450, 700);
    ExpectRect(RectOf(app, corner), 45, 130, 50, 50);

    canvas->interfaceScale = 2;
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1);
    ExpectRect(RectOf(app, plain), 70, 40, 400, 100);
    // Laid out 1080 wide and shrunk onto the 540 the canvas has, still at the top.
    ExpectRect(RectOf(app, bar), 0, 0, 540, 80);
    // Shrunk about the centre until its room fits the narrow axis; its children go with it.
    const float fit = 540.0f / 980.0f;
    ExpectRect(RectOf(app, panel), 270 - 450 * fit, 480 - 700 * fit, 900 * fit, 1400 * fit);
    ExpectRect(RectOf(app, corner), 270 - 450 * fit, 480 - 700 * fit, 100 * fit, 100 * fit);
}

TEST(LayoutTest, VerticalLayoutStacksActiveChildrenInOrderIncludingClonedRows) {
    DrawFixture fixture;
    GameObject* list = nullptr;
    GameObject* first = nullptr;
    GameObject* hidden = nullptr;
    GameObject* last = nullptr;
    fixture.Load("rows", [&](engine::Scene& scene) {
        GameObject* canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<ui::Canvas>();
        list = scene.CreateObject("List", canvas);
        list->AddComponent<ui::RectTransform>()->Place(ui::Anchor::TopLeft, {100, 200},
                                                       {800, 1000});
        auto* layout = list->AddComponent<ui::VerticalLayout>();
        layout->spacing = 10;
        layout->paddingTop = 5;
        layout->paddingLeft = 20;
        layout->paddingRight = 20;
        auto row = [&scene, list](const char* name, float height) {
            GameObject* object = scene.CreateFromPrefab(
                name,
                [height](GameObject& root) {
                    root.AddComponent<ui::RectTransform>()->sizeDelta = {0, height};
                },
                list);
            return object;
        };
        first = row("First", 100);
        hidden = row("Hidden", 300);
        hidden->SetActive(false);
        last = row("Last", 50);
    });
    auto& app = fixture.harness.App();
    ExpectRect(RectOf(app, first), 120, 205, 760, 100);
    ExpectRect(RectOf(app, last), 120, 315, 760, 50);
    GameObject* clone = engine::Instantiate(*first, list);
    ExpectRect(RectOf(app, clone), 120, 375, 760, 100);
    hidden->SetActive(true);
    ExpectRect(RectOf(app, last), 120, 625, 760, 50);
}

}  // namespace
