#include <string>

#include "WorkplaceMenuFixture.h"
#include "engine/Application.h"
#include "ui/MenuOptions.h"

// At every interface size and window shape the top bar stays on the screen and an open menu
// stays on the screen and clear of the top bar, which is drawn over it.
namespace {

using engine::PixelRect;

constexpr float kTolerancePx = 1;

class InterfaceScaleTest : public WorkplaceMenuTest {
protected:
    void SetUp() override {}

    PixelRect RectOf(const engine::GameObject* object) {
        engine::widgets::UiNode node;
        EXPECT_TRUE(FindNode(object, node)) << object->name();
        return node.ScreenRect();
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
                game->PopMenu();
                WaitClosed(menu);
            }
        }
    }
}

}  // namespace
