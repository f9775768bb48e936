#include <cstdio>
#include <map>
#include <string>

#include "RewardMenuFixture.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/widgets/PanelGroup.h"
#include "engine/widgets/Text.h"
#include "game/GameLogic.h"
#include "ui/MenuOptions.h"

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
    struct Sizes {
        float purse, options, upgradeLevel, upgradeButton, optionsTitle, idleTime;
    };
    std::map<int, Sizes> measured;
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
        Sizes& sizes = measured[percent];
        sizes.purse = DrawnSize(game->GetLogic()->txtMoney);
        engine::widgets::UiNode node;
        engine::GameObject* hud =
            harness->App().scenes().GetActiveScene()->FindRootObject("HudCanvas");
        ASSERT_TRUE(FindNode(FindDescendant(*hud, "OptionsButton"), node));
        sizes.options = node.ScreenRect().h;

        OpenShaftMenu(0);
        harness->Step(2);
        sizes.upgradeLevel = DrawnSize(shaftMenu->txtLevel);
        ASSERT_TRUE(FindNode(shaftMenu->btnUpgrade->gameObject(), node));
        sizes.upgradeButton = node.ScreenRect().h;
        game->PopMenu();
        WaitClosed(shaftMenu);

        auto* optionsMenu = engine::FindObjectOfType<delvora::MenuOptions>();
        optionsMenu->Show();
        WaitOpen(optionsMenu);
        harness->Step(2);
        const auto* title = optionsMenu->gameObject()->Find("TitleBar")->Find("Title");
        sizes.optionsTitle = DrawnSize(title->GetComponent<engine::widgets::Text>());
        game->PopMenu();
        WaitClosed(optionsMenu);

        Automate();
        Away(3 * 3600);
        WaitOpen(idleMenu);
        harness->Step(2);
        sizes.idleTime = DrawnSize(idleMenu->txtIdleTime);
    }
    // The least growth against 100 %, at 150 % and 200 %: shrunk back to fit, as a layout made
    // for a wide canvas is, the menus reach about 1.1.
    struct Case {
        const char* what;
        float Sizes::*size;
        float at150;
        float at200;
    };
    const Case cases[] = {
        {"purse", &Sizes::purse, 1.45f, 1.9f},
        {"options button", &Sizes::options, 1.45f, 1.9f},
        {"upgrade menu level", &Sizes::upgradeLevel, 1.25f, 1.18f},
        {"upgrade button", &Sizes::upgradeButton, 1.28f, 1.2f},
        {"options menu title", &Sizes::optionsTitle, 1.15f, 1.1f},
        {"idle menu time", &Sizes::idleTime, 1.4f, 1.35f},
    };
    for (const Case& c : cases) {
        const float base = measured[100].*c.size;
        ASSERT_GT(base, 0) << c.what;
        const float grown150 = measured[150].*c.size / base;
        const float grown200 = measured[200].*c.size / base;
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
