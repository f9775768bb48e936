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
