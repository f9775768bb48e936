#include <cstdio>
#include <map>
#include <string>

#include "RewardMenuFixture.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/widgets/PanelGroup.h"
#include "engine/widgets/Text.h"
#include "game/GameLogic.h"
#include "ui/MenuBoost.h"
#include "ui/MenuHireManager.h"
#include "ui/MenuOptions.h"
#include "ui/MenuWorldmap.h"

// At every interface size and window shape the top bar stays on the screen and an open menu
// stays on the screen and clear of the top bar, which is drawn over it.
namespace {

using engine::PixelRect;

constexpr float kTolerancePx = 1;

class InterfaceScaleTest : public RewardMenuTest {
protected:
    void SetUp() override {}

    PixelRect RectOf(const engine::GameObject* object) {
        engine::widgets::UiNode node;
        EXPECT_TRUE(FindNode(object, node)) << object->name();
        return node.ScreenRect();
    }
    // The glyphs' height on screen: rasterised at the canvas scale, then stretched by the scale
    // a widget is shrunk by to fit its room.
    float DrawnSize(const engine::widgets::Text* text) {
        engine::widgets::UiNode node;
        EXPECT_TRUE(FindNode(text->gameObject(), node)) << text->gameObject()->name();
        return static_cast<float>(text->LastPixelSize()) * node.scale.y / node.canvasScale;
    }
    static bool OnScreen(const PixelRect& r, int width, int height) {
        return r.x >= -kTolerancePx && r.y >= -kTolerancePx &&
               r.x + r.w <= static_cast<float>(width) + kTolerancePx &&
               r.y + r.h <= static_cast<float>(height) + kTolerancePx;
    }
};

TEST_F(InterfaceScaleTest, MenusAndTopBarStayOnScreenAndApart) {
    struct Window {
        int width;
        int height;
    };
    for (const Window window : {Window{540, 960}, Window{1600, 900}, Window{1080, 1080}}) {
        engine::testing::HarnessOptions options;
        options.width = window.width;
        options.height = window.height;
        Boot(options);
        auto* optionsMenu = engine::FindObjectOfType<delvora::MenuOptions>();
        ASSERT_NE(optionsMenu, nullptr);
        const engine::GameObject* bar = nullptr;
        for (auto* object : engine::FindObjectsOfType<engine::widgets::Image>()) {
            if (object->gameObject()->name() == "TopBar") {
                bar = object->gameObject();
            }
        }
        ASSERT_NE(bar, nullptr);
        for (const int percent : delvora::GameOptions::kInterfaceScales) {
            game->SetInterfaceScale(percent);
            const std::string where = std::to_string(window.width) + "x" +
                                      std::to_string(window.height) + " at " +
                                      std::to_string(percent) + " %";
            for (delvora::Menu* menu : {static_cast<delvora::Menu*>(shaftMenu),
                                        static_cast<delvora::Menu*>(optionsMenu)}) {
                if (menu == shaftMenu) {
                    OpenShaftMenu(0);
                } else {
                    menu->Show();
                    WaitOpen(menu);
                }
                const PixelRect top = RectOf(bar);
                const PixelRect frame = RectOf(menu->gameObject());
                EXPECT_TRUE(OnScreen(top, window.width, window.height)) << where;
                EXPECT_TRUE(OnScreen(frame, window.width, window.height))
                    << where << " " << menu->gameObject()->name();
                EXPECT_GE(frame.y, top.y + top.h - kTolerancePx)
                    << where << " " << menu->gameObject()->name() << " runs under the top bar";
                // The bar's second row, where it has one, makes way for the menu.
                const engine::GameObject* row = bar->Find("Controls");
                engine::widgets::UiNode rowNode;
                ASSERT_TRUE(FindNode(row, rowNode));
                const PixelRect second = rowNode.ScreenRect();
                if (second.y >= top.y + top.h - kTolerancePx) {
                    EXPECT_LT(rowNode.alpha, 0.05f) << where;
                    EXPECT_FALSE(rowNode.interactable) << where;
                }
                game->PopMenu();
                WaitClosed(menu);
            }
        }
    }
}

// On a phone the interface really grows with the size the player picks: the purse and the top
// bar's buttons by the whole factor, the menus by as much as the screen's room allows them
// (their layouts already fill most of a tall screen at 100 %).
TEST_F(InterfaceScaleTest, TextAndButtonsGrowWithTheChosenSizeOnAPhone) {
    std::map<int, std::map<std::string, float>> measured;
    for (const int percent : {100, 150, 200}) {
        engine::testing::HarnessOptions options;
        options.offscreenDrawing = true;
        options.width = 540;
        options.height = 960;
        Boot(options);
        FindMenus();
        game->SetInterfaceScale(percent);
        SetPurse(delvora::LargeNumber(2.5, 6));
        harness->Step(2);
        std::map<std::string, float>& sizes = measured[percent];
        sizes["purse"] = DrawnSize(game->GetLogic()->txtMoney);
        engine::widgets::UiNode node;
        engine::GameObject* hud =
            harness->App().scenes().GetActiveScene()->FindRootObject("HudCanvas");
        ASSERT_TRUE(FindNode(FindDescendant(*hud, "OptionsButton"), node));
        sizes["options button"] = node.ScreenRect().h;

        // Opened, drawn, measured by its title and closed again.
        auto open = [&](delvora::Menu* menu, const char* what) {
            if (menu != idleMenu) {
                menu->Show();
            }
            WaitOpen(menu);
            harness->Step(2);
            const auto* title = menu->gameObject()->Find("TitleBar")->Find("Title");
            sizes[what] = DrawnSize(title->GetComponent<engine::widgets::Text>());
        };
        auto close = [&](delvora::Menu* menu) {
            game->PopMenu();
            WaitClosed(menu);
        };
        OpenShaftMenu(0);
        open(shaftMenu, "upgrade menu title");
        sizes["upgrade menu level"] = DrawnSize(shaftMenu->txtLevel);
        ASSERT_TRUE(FindNode(shaftMenu->btnUpgrade->gameObject(), node));
        sizes["upgrade button"] = node.ScreenRect().h;
        close(shaftMenu);
        auto* optionsMenu = engine::FindObjectOfType<delvora::MenuOptions>();
        open(optionsMenu, "options menu title");
        close(optionsMenu);
        auto* worldmap = engine::FindObjectOfType<delvora::MenuWorldmap>();
        open(worldmap, "world map title");
        close(worldmap);
        hireMenu->InitMenu(game->GetElevator());
        open(hireMenu, "hire menu title");
        ASSERT_TRUE(FindNode(hireMenu->btnHire->gameObject(), node));
        sizes["hire button"] = node.ScreenRect().h;
        close(hireMenu);
        open(boostMenu, "boost menu title");
        close(boostMenu);
        Automate();
        Away(3 * 3600);
        open(idleMenu, "idle menu title");
        sizes["idle menu time"] = DrawnSize(idleMenu->txtIdleTime);
    }
    // The least growth against 100 %, at 150 % and 200 %. Shrunk back to fit, as a layout made
    // for a wide canvas is, the menus reach about 1.1.
    struct Case {
        const char* what;
        float at150;
        float at200;
    };
    const Case cases[] = {
        {"purse", 1.45f, 1.9f},
        {"options button", 1.45f, 1.9f},
        {"upgrade menu title", 1.25f, 1.18f},
        {"upgrade menu level", 1.25f, 1.18f},
        {"upgrade button", 1.25f, 1.18f},
        {"options menu title", 1.18f, 1.12f},
        {"world map title", 1.35f, 1.28f},
        // Long enough to fill its bar at 100 %, the title shrinks a little in the narrower one.
        {"hire menu title", 1.2f, 1.15f},
        {"hire button", 1.3f, 1.28f},
        {"boost menu title", 1.35f, 1.32f},
        {"idle menu title", 1.35f, 1.32f},
        {"idle menu time", 1.35f, 1.32f},
    };
    for (const Case& c : cases) {
        const float base = measured[100][c.what];
        ASSERT_GT(base, 0) << c.what;
        const float grown150 = measured[150][c.what] / base;
        const float grown200 = measured[200][c.what] / base;
        std::printf("%s: %.2f at 150 %%, %.2f at 200 %%\n", c.what, grown150, grown200);
        EXPECT_GE(grown150, c.at150) << c.what;
        EXPECT_GE(grown200, c.at200) << c.what;
    }
}

// The world at the top of the mine stays in sight below a taller bar: the camera may rise by
// what the bar covers beyond its height at 100 %, and comes back down with it.
TEST_F(InterfaceScaleTest, TheSurfaceStaysInSightBelowATallerTopBar) {
    engine::testing::HarnessOptions options;
    options.width = 540;
    options.height = 960;
    Boot(options);
    engine::GameObject* bar =
        harness->App().scenes().GetActiveScene()->FindRootObject("HudCanvas")->Find("TopBar");
    auto barBottom = [&] {
        float bottom = 0;
        for (const engine::widgets::UiNode& node : engine::widgets::BuildUiLayout(harness->App())) {
            if (node.object == bar || node.object->parent() == bar) {
                bottom = std::max(bottom, node.ScreenRect().y + node.ScreenRect().h);
            }
        }
        return bottom;
    };
    const engine::Camera* camera = engine::Camera::main();
    // The world just below the bar as the game starts at 100 %.
    const engine::Vec3 firstInSight = camera->ScreenToWorldPoint({270, barBottom(), 0});
    for (const int percent : {150, 200, 100}) {
        game->SetInterfaceScale(percent);
        harness->Step(1);
        const engine::Vec3 at = camera->WorldToScreenPoint(firstInSight);
        EXPECT_NEAR(at.y, barBottom(), kTolerancePx) << percent;
        // Scrolled to the top again by the player, it stays there.
        game->ScrollCameraUp();
        harness->RunFor(1.0);
        EXPECT_NEAR(camera->WorldToScreenPoint(firstInSight).y, barBottom(), kTolerancePx)
            << percent;
    }
    EXPECT_NEAR(camera->transform()->GetPosition().y, 0, 1e-4f);
}

}  // namespace
