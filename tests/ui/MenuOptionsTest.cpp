/*
 * Drives the options menu and the world map in a booted game by taps and keys, and checks that a
 * change reaches the game options, the widgets and the texts on screen. Two plain tests at the
 * start check the link texts without a scene. The fixture looks up its menus after a boot and has
 * to do so again after the next one, because the pointers belong to the scene. Tests that change
 * the process-wide settings or the language put them back.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "WorkplaceMenuFixture.h"
#include "app/Settings.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/SystemInfo.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/widgets/Dropdown.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Toggle.h"
#include "game/GameLogic.h"
#include "game/Savegame.h"
#include "support/StubOpener.h"
#include "ui/DesktopShortcuts.h"
#include "ui/MenuOptions.h"
#include "ui/MenuWorldmap.h"

namespace {

using delvora::MenuOptions;
using delvora::testing_support::StubOpener;

// In a mailto link a plus sign stands for itself, so a blank must become %20 and a real plus %2B.
// Other characters are escaped byte by byte in UTF-8: "ü" is C3 BC and gives %C3%BC.
TEST(MenuOptionsLinkTest, MailSubjectsKeepSpacesAsPercent20AndAPlusEscaped) {
    struct Case {
        const char* text;
        const char* escaped;
    };
    const Case cases[] = {
        {"Delvora", "Delvora"},       {"Delvora Support", "Delvora%20Support"},
        {"1 + 1", "1%20%2B%201"},     {"a&b?c=d#e", "a%26b%3Fc%3Dd%23e"},
        {"Grüße", "Gr%C3%BC%C3%9Fe"}, {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MenuOptions::MyEscapeURL(c.text), c.escaped) << c.text;
    }
    // Only the subject and body are escaped, the address keeps its @. An empty body still leaves
    // "&body=" at the end.
    EXPECT_EQ(MenuOptions::MailLink("help@mine.invalid", "Delvora Mine +", ""),
              "mailto:help@mine.invalid?subject=Delvora%20Mine%20%2B&body=");
}

TEST(MenuOptionsLinkTest, StoreLinkIsTheMarketUnlessAWebPageIsSet) {
    // The active settings are shared by the whole process, so they are kept and restored at the
    // end. Only EXPECT checks stand in between, so a failed one does not skip the restore.
    const delvora::Settings saved = delvora::Settings::Active();
    delvora::Settings settings;
    settings.Set("applicationId", "com.example.mine");
    delvora::Settings::SetActive(settings);
    EXPECT_EQ(MenuOptions::StoreLink(), "market://details?id=com.example.mine");
    settings.Set("storeWebPage", "https://store.example/details?id=");
    delvora::Settings::SetActive(settings);
    EXPECT_EQ(MenuOptions::StoreLink(), "https://store.example/details?id=com.example.mine");
    // The web page setting refuses a market link when it is set, not later when the link is built.
    EXPECT_THROW(settings.Set("storeWebPage", "market://details?id="), delvora::SettingsError);
    delvora::Settings::SetActive(saved);
}

class MenuOptionsTest : public WorkplaceMenuTest {
protected:
    void SetUp() override {
        WorkplaceMenuTest::SetUp();
        FindMenus();
    }
    // Must run after a boot, as it searches the loaded scene. A failed ASSERT leaves only this
    // function: during SetUp that keeps the test body from running, but a body that calls it goes
    // on.
    void FindMenus() {
        options = engine::FindObjectOfType<MenuOptions>();
        worldmap = engine::FindObjectOfType<delvora::MenuWorldmap>();
        logic = engine::FindObjectOfType<delvora::GameLogic>();
        ASSERT_NE(options, nullptr);
        ASSERT_NE(worldmap, nullptr);
        ASSERT_NE(logic, nullptr);
    }
    // Starts the game again on the folder in dataDir, which the test must have set before. The old
    // menu pointers end with the old scene, hence the new lookup.
    void Reboot() {
        engine::testing::HarnessOptions again;
        again.dataDir = dataDir;
        Boot(again);
        FindMenus();
    }

    // Searches under the HUD canvas only and gives null if the canvas or the button is absent, so
    // callers check the result before tapping.
    engine::GameObject* TopBarButton(const char* name) {
        engine::GameObject* canvas =
            harness->App().scenes().GetActiveScene()->FindRootObject("HudCanvas");
        return canvas != nullptr ? FindDescendant(*canvas, name) : nullptr;
    }
    void OpenOptions() {
        engine::GameObject* button = TopBarButton("OptionsButton");
        ASSERT_NE(button, nullptr);
        TapWidget(button);
        WaitOpen(options);
    }
    // Opens the drop-down and taps its row for the index.
    void ChooseFormat(int index) {
        engine::widgets::Dropdown* dropdown = options->dropdownNumberFormat;
        Tap(dropdown);
        ASSERT_TRUE(dropdown->IsExpanded());
        engine::widgets::UiNode node;
        ASSERT_TRUE(FindNode(dropdown->gameObject(), node));
        const engine::PixelRect box = node.ScreenRect();
        // Finds the row by asking the drop-down what lies at a point, so no row height is assumed
        // here. The probe goes down the middle in steps of 2, over 8 times the box's height: for a
        // box 40 high that is up to 160 probes.
        for (float y = box.y; y < box.y + 8 * box.h; y += 2) {
            const engine::Vec2 at{box.x + box.w / 2, y};
            if (dropdown->OptionAt(node, at) == index) {
                harness->TapScreen(at);
                return;
            }
        }
        FAIL() << "no row for option " << index;
    }
    // A running total, so tests take a reading beforehand and compare the difference.
    int Requests(const char* sound) { return engine::SoundPlayer::Get()->RequestCount(sound); }
    void PressKey(engine::Key key) {
        harness->App().input().PressKey(key);
        harness->Step(1);
    }

    MenuOptions* options = nullptr;
    delvora::MenuWorldmap* worldmap = nullptr;
    delvora::GameLogic* logic = nullptr;
    std::filesystem::path dataDir;
};

TEST_F(MenuOptionsTest, ScientificRedrawsThePurseAndTheOpenPriceOnTheNextFrame) {
    SetPurse(delvora::LargeNumber(1.5, 3));
    OpenShaftMenu(0);
    shaftMenu->SetUpgradeStep_x50();  // a price of thousands
    harness->Step(1);
    // 1.5 x 10^3 reads "1.5 K" with letter codes and "1.5e3" in scientific form. Both texts must
    // start with letters, or the change below could not be seen.
    ASSERT_EQ(logic->txtMoney->text(), "1.5 K");
    ASSERT_NE(shaftMenu->txtUpgradeCost->text().find(" K"), std::string::npos);
    const std::string letterPrice = shaftMenu->txtUpgradeCost->text();

    // The key works over an open upgrade menu, where the options button is out of reach.
    PressKey(engine::Key::N);
    EXPECT_EQ(delvora::GameManager::GetGameOptions().GetNumberFormat(),
              delvora::NumberFormat::Scientific);
    EXPECT_EQ(logic->txtMoney->text(), "1.5e3");
    EXPECT_NE(shaftMenu->txtUpgradeCost->text(), letterPrice);
    EXPECT_NE(shaftMenu->txtUpgradeCost->text().find("e3"), std::string::npos);
    EXPECT_EQ(options->dropdownNumberFormat->value(), 1);

    // And back through the menu's own drop-down.
    game->PopMenu();
    WaitClosed(shaftMenu);
    OpenOptions();
    ChooseFormat(0);
    EXPECT_EQ(logic->txtMoney->text(), "1.5 K");
}

TEST_F(MenuOptionsTest, SoundOffSilencesTheMenusOwnOpenAndCloseSounds) {
    const int opened = Requests("Menu_Open");
    OpenOptions();
    EXPECT_EQ(Requests("Menu_Open"), opened + 1);

    Tap(options->toggleSound);
    EXPECT_FALSE(options->toggleSound->isOn());
    EXPECT_FALSE(delvora::GameManager::GetGameOptions().GetSound());
    // Read after sound was switched off, so that closing the menu is the only thing that could
    // raise it.
    const int closed = Requests("Menu_Close");
    TapClose(options);
    WaitClosed(options);
    EXPECT_EQ(Requests("Menu_Close"), closed);
    OpenOptions();
    EXPECT_EQ(Requests("Menu_Open"), opened + 1);
}

TEST_F(MenuOptionsTest, OptionsSurviveARestartAndFillTheWidgets) {
    dataDir = harness->DataDir();
    // Keep the folder past this harness: the next one must read what this one stored.
    const std::filesystem::path kept = dataDir.string() + "_kept";
    OpenOptions();
    Tap(options->toggleMusic);
    Tap(options->toggleSound);
    ChooseFormat(1);
    ASSERT_FALSE(delvora::GameManager::GetGameOptions().GetMusic());
    // Copied while the first game is still running, so the options must have been written when
    // they were changed, not at shutdown.
    std::filesystem::copy(dataDir, kept, std::filesystem::copy_options::recursive);
    dataDir = kept;

    Reboot();
    EXPECT_FALSE(options->toggleMusic->isOn());
    EXPECT_FALSE(options->toggleSound->isOn());
    EXPECT_EQ(options->dropdownNumberFormat->value(), 1);
    EXPECT_FALSE(delvora::GameManager::GetGameOptions().GetSound());
    EXPECT_EQ(delvora::GameManager::GetGameOptions().GetNumberFormat(),
              delvora::NumberFormat::Scientific);
    // Ends the game before its data folder is deleted under it.
    harness.reset();
    std::filesystem::remove_all(kept);
}

TEST_F(MenuOptionsTest, KeysGoThroughTheSameSwitches) {
    PressKey(engine::Key::M);
    EXPECT_FALSE(options->toggleMusic->isOn());
    EXPECT_FALSE(delvora::GameManager::GetGameOptions().GetMusic());
    PressKey(engine::Key::S);
    EXPECT_FALSE(options->toggleSound->isOn());
    PressKey(engine::Key::M);
    EXPECT_TRUE(delvora::GameManager::GetGameOptions().GetMusic());

    auto* keys = engine::FindObjectOfType<delvora::DesktopShortcuts>();
    ASSERT_NE(keys, nullptr);
    ASSERT_NE(keys->menuKeys, nullptr);
    PressKey(engine::Key::F1);
    EXPECT_TRUE(keys->menuKeys->IsMenuOpen());
    PressKey(engine::Key::Escape);
    EXPECT_FALSE(keys->menuKeys->IsMenuOpen());
    EXPECT_FALSE(game->HasOpenMenus());
}

TEST_F(MenuOptionsTest, MapButtonOpensTheWorldMapWithTheCoalMineCurrent) {
    engine::GameObject* button = TopBarButton("WorldmapButton");
    ASSERT_NE(button, nullptr);
    TapWidget(button);
    harness->Step(1);
    // If this fails, the message tells a tap that opened a different menu from one that opened
    // nothing.
    ASSERT_TRUE(worldmap->IsMenuOpen()) << (game->HasOpenMenus() ? "another menu" : "none");
    WaitOpen(worldmap);
    engine::GameObject* first = worldmap->gameObject()->Find("Mine0");
    engine::GameObject* second = worldmap->gameObject()->Find("Mine1");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->Find("State")->GetComponent<engine::widgets::Text>()->text(), "You are here");
    EXPECT_EQ(second->Find("State")->GetComponent<engine::widgets::Text>()->text(), "Locked");
    TapClose(worldmap);
    WaitClosed(worldmap);
    EXPECT_FALSE(game->HasOpenMenus());
}

TEST_F(MenuOptionsTest, TheLinkButtonsHandTheSystemExactlyTheirLinks) {
    const delvora::Settings saved = delvora::Settings::Active();
    // Collects the links in place of the system. Await(n) returns the whole list so far, and
    // waiting after each tap keeps the links in tapping order for the comparison at the end.
    StubOpener opener;
    OpenOptions();
    TapWidget(options->gameObject()->Find("Support"));
    ASSERT_EQ(opener.Await(1).size(), 1u);
    TapWidget(options->gameObject()->Find("Rate"));
    ASSERT_EQ(opener.Await(2).size(), 2u);
    TapWidget(options->gameObject()->Find("Community"));
    ASSERT_EQ(opener.Await(3).size(), 3u);

    // The ASSERT checks, which could leave the test early, come before the settings are swapped;
    // from here on the restore is reached.
    delvora::Settings web = saved;
    web.Set("storeWebPage", "https://store.example/details?id=");
    delvora::Settings::SetActive(web);
    TapWidget(options->gameObject()->Find("Rate"));
    const std::vector<std::string> links = opener.Await(4);
    delvora::Settings::SetActive(saved);

    const std::string id = saved.GetApplicationId();
    const std::vector<std::string> expected = {
        "mailto:" + saved.GetSupportEmail() + "?subject=Delvora&body=",
        "market://details?id=" + id,
        saved.GetCommunityPage(),
        "https://store.example/details?id=" + id,
    };
    EXPECT_EQ(links, expected);
}

}  // namespace

namespace {

TEST_F(MenuOptionsTest, TheBottomOfTheFiftiethShaftPointsToTheWorldMap) {
    auto* shaftManager = engine::FindObjectOfType<delvora::ShaftManager>();
    ASSERT_NE(shaftManager, nullptr);
    ASSERT_NE(shaftManager->worldmapSign, nullptr);
    EXPECT_FALSE(shaftManager->worldmapSign->activeSelf());

    delvora::SavegameMine mine;
    mine.shafts.resize(delvora::ShaftManager::MaxShafts);
    shaftManager->SetSavegame(mine);
    harness->Step(1);
    // With MaxShafts shafts loaded the count is one less, which is also the index of the deepest
    // shaft as used with GetShaftAt below.
    ASSERT_EQ(shaftManager->GetShaftCount(), delvora::ShaftManager::MaxShafts - 1);
    engine::GameObject* sign = shaftManager->worldmapSign;
    ASSERT_TRUE(sign->activeInHierarchy());
    EXPECT_FALSE(shaftManager->newShaftButton->activeSelf());
    // Below the deepest shaft.
    EXPECT_LT(sign->GetPosition().y, shaftManager->GetShaftAt(delvora::ShaftManager::MaxShafts - 1)
                                         ->gameObject()
                                         ->GetPosition()
                                         .y);

    const engine::Vec3 camera = engine::Camera::main()->transform()->GetPosition();
    // The sign lies far below the starting view, so the camera goes to its height first, keeping x
    // and z; a tap in the world needs its target on screen.
    game->OnCameraMove.Raise({camera.x, sign->GetPosition().y, camera.z});
    harness->Step(1);
    ASSERT_TRUE(harness->TapWorld(sign->GetPosition()));
    WaitOpen(worldmap);
}

}  // namespace

namespace {

TEST_F(MenuOptionsTest, TheNumberFormatEntriesAreInThePlayersLanguage) {
    EXPECT_EQ(options->dropdownNumberFormat->options,
              (std::vector<std::string>{"Letter codes", "Scientific"}));
    // Set before the boot, because the entries get their language while the game starts. It is
    // cleared right after, as it would otherwise carry over into later tests; the entries already
    // made stay German.
    ASSERT_TRUE(engine::SystemInfo::SetLanguageOverride("de"));
    Boot({});
    FindMenus();
    engine::SystemInfo::ClearLanguageOverride();
    EXPECT_EQ(options->dropdownNumberFormat->options,
              (std::vector<std::string>{"Buchstabenkürzel", "Wissenschaftlich"}));
}

}  // namespace
