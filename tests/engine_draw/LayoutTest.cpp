/*
 * Builds small widget trees and compares the resulting screen rectangles with values worked out by
 * hand. The reference canvas is 1080 x 1920, so a 540 x 960 window shows each reference pixel as
 * half a screen pixel, and an interface scale multiplies that factor. The layout is computed anew
 * for each rectangle asked for, so a test can change the window, the scale or a widget's active
 * flag and check the effect without stepping a frame.
 */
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

// Searches the freshly built layout for the object's node. An object without a node fails the test
// and gives an empty rectangle, so the test carries on and its later checks still report.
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
        // Centred on the top edge and halved: 200 wide at (540 - 200) / 2 = 170, and 40 down
        // becomes 20.
        top->AddComponent<ui::RectTransform>()->Place(ui::Anchor::Top, {0, 40}, {400, 100});
        bottomRight = scene.CreateObject("Corner", canvas);
        // Offsets from a corner point inwards: 540 - 10 - 100 = 430 across and 960 - 15 - 50 = 895
        // down.
        bottomRight->AddComponent<ui::RectTransform>()->Place(ui::Anchor::BottomRight, {20, 30},
                                                              {200, 100});
        stretched = scene.CreateObject("Sheet", canvas);
        // The margins go left, top, right, bottom: the width is 540 - 5 - 15 = 520 and the height
        // 960 - 10 - 20 = 930.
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
    // The height is unchanged and so is the factor of 0.5; only the right edge has moved, giving
    // 1080 - 10 - 100 = 970.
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
        // Needs the full reference width. The zero leaves the height out of the fitting.
        barRect->fitRoom = {1080, 0};
        panel = scene.CreateObject("Panel", root);
        auto* panelRect = panel->AddComponent<ui::RectTransform>();
        panelRect->Place(ui::Anchor::Center, {0, 0}, {900, 1400});
        panelRect->fitRoom = {900, 1400};
        // The first pair is the margin at the left and top, the second the one at the right and
        // bottom.
        panelRect->fitMarginMin = {40, 100};
        panelRect->fitMarginMax = {40, 20};
        corner = scene.CreateObject("Corner", panel);
        corner->AddComponent<ui::RectTransform>()->Place(ui::Anchor::TopLeft, {0, 0}, {100, 100});
    });
    auto& app = fixture.harness.App();
    // As laid out: the fit rooms are smaller than the canvas and change nothing.
    ExpectRect(RectOf(app, bar), 0, 0, 540, 80);
    // Centred in the whole canvas, since (960 - 700) / 2 = 130. The uneven margins have no say
    // while the panel fits.
    ExpectRect(RectOf(app, panel), 45, 130, 450, 700);
    ExpectRect(RectOf(app, corner), 45, 130, 50, 50);

    canvas->interfaceScale = 2;
    // 0.5 from the window times 2 from the interface scale; the canvas is now only 540 x 960
    // reference pixels.
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1);
    // Has no fit room, so it simply doubles in size and in its distance from the top.
    ExpectRect(RectOf(app, plain), 70, 40, 400, 100);
    // Laid out 1080 wide and shrunk onto the 540 the canvas has, still at the top.
    ExpectRect(RectOf(app, bar), 0, 0, 540, 80);
    // Shrunk until it fits inside the margins on the narrow axis, centred in the area they
    // leave (y 100 to 940); its children go with it.
    const float fit = (540.0f - 80) / 900;
    // The width allows 460 / 900 = 0.511 and the height 840 / 1400 = 0.6, so the width decides.
    // The middle of the free area is y = (100 + 940) / 2 = 520, and half of the shrunk 1400 lies
    // above it, which puts the top near 162.
    const float top = 520 - 700 * fit;
    ExpectRect(RectOf(app, panel), 270 - 450 * fit, top, 900 * fit, 1400 * fit);
    ExpectRect(RectOf(app, corner), 270 - 450 * fit, top, 100 * fit, 100 * fit);
}

// A compact placement takes over only in a parent narrower than its threshold, and what is
// inside follows the parent it then has: a row that becomes two rows, its cells stacked.
TEST(LayoutTest, CompactPlacementReflowsANarrowParentAndLeavesAWideOneAlone) {
    DrawFixture fixture(false, 540, 960);
    ui::Canvas* canvas = nullptr;
    GameObject* second = nullptr;
    GameObject* cell = nullptr;
    GameObject* stacked = nullptr;
    fixture.Load("compact", [&](engine::Scene& scene) {
        GameObject* root = scene.CreateObject("Canvas");
        canvas = root->AddComponent<ui::Canvas>();
        second = scene.CreateObject("SecondRow", root);
        auto* rowRect = second->AddComponent<ui::RectTransform>();
        rowRect->StretchWidth(ui::Anchor::Top, 0, 0, 0, 160);
        // Compact returns a second placement that is filled in with the same calls as the first.
        // This one moves the row 160 down and makes it 120 high.
        rowRect->Compact(1080).StretchWidth(ui::Anchor::Top, 0, 0, 160, 120);
        cell = scene.CreateObject("Cell", second);
        auto* cellRect = cell->AddComponent<ui::RectTransform>();
        cellRect->Place(ui::Anchor::TopLeft, {600, 20}, {200, 100});
        // Tests the row's width, not the window's. The row spans the canvas, so both switch at the
        // same scale here.
        cellRect->Compact(1080).Place(ui::Anchor::TopRight, {10, 10}, {200, 100});
        // A threshold of its own: narrower than 1080 but not than 600 stays as it is.
        stacked = scene.CreateObject("Stacked", second);
        auto* stackedRect = stacked->AddComponent<ui::RectTransform>();
        stackedRect->Place(ui::Anchor::TopLeft, {0, 0}, {50, 50});
        // Spans from half the parent's width to its full width: in a parent 540 wide it starts at
        // 270 and is 270 wide.
        stackedRect->Compact(600).SpanWidth(0.5f, 1, ui::Anchor::Top, 0, 0, 0, 50);
    });
    auto& app = fixture.harness.App();
    struct Case {
        float scale;
        engine::PixelRect row, cell, stacked;  // screen pixels
    };
    // 540 x 960 shows 1080 reference pixels at 1x, 720 at 1.5x and 540 at 2x.
    const Case cases[] = {
        {1, {0, 0, 540, 80}, {300, 10, 100, 50}, {0, 0, 25, 25}},
        {1.5f, {0, 120, 540, 90}, {382.5f, 127.5f, 150, 75}, {0, 120, 37.5f, 37.5f}},
        {2, {0, 160, 540, 120}, {330, 170, 200, 100}, {270, 160, 270, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        canvas->interfaceScale = c.scale;
        ExpectRect(RectOf(app, second), c.row.x, c.row.y, c.row.w, c.row.h);
        ExpectRect(RectOf(app, cell), c.cell.x, c.cell.y, c.cell.w, c.cell.h);
        ExpectRect(RectOf(app, stacked), c.stacked.x, c.stacked.y, c.stacked.w, c.stacked.h);
    }
    // A wide window keeps the wide placement at any scale.
    dynamic_cast<engine::HeadlessPlatform&>(app.platform()).SetSize(1600, 900);
    canvas->interfaceScale = 2;
    // The height sets the window's factor: 900 / 1920 * 2 = 0.9375. The canvas is then about 1707
    // reference pixels wide, well above both thresholds.
    const float s = 900.0f / 1920 * 2;
    ExpectRect(RectOf(app, second), 0, 0, 1600, 160 * s);
    ExpectRect(RectOf(app, cell), 600 * s, 20 * s, 200 * s, 100 * s);
}

TEST(LayoutTest, VerticalLayoutStacksActiveChildrenInOrderIncludingClonedRows) {
    // The window has the reference size, so reference and screen pixels are the same here.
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
        // Copies the list pointer, so this has to come after the list is created. The scene is
        // captured by reference and is used only during the build.
        auto row = [&scene, list](const char* name, float height) {
            GameObject* object = scene.CreateFromPrefab(
                name,
                [height](GameObject& root) {
                    // A row gives only its height; the layout sets the width, 800 - 20 - 20 = 760.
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
    // 205 + 100 + 10 = 315: the hidden row takes neither its height nor a gap.
    ExpectRect(RectOf(app, last), 120, 315, 760, 50);
    GameObject* clone = engine::Instantiate(*first, list);
    // The clone goes behind the existing rows and keeps the original's height: 315 + 50 + 10 =
    // 375.
    ExpectRect(RectOf(app, clone), 120, 375, 760, 100);
    hidden->SetActive(true);
    // The row comes back at its old place between the others, not at the end, and pushes the last
    // one down by 300 + 10.
    ExpectRect(RectOf(app, last), 120, 625, 760, 50);
}

}  // namespace
