/*
 * Checks that music, sound, number format and interface scale are stored at once, take effect in
 * the mine and survive a restart, and that the system language picks a text table. Changes mostly
 * go through GameManager or the options menu; tests then read them back through GameOptions, from
 * the preferences file, or from what the scene shows. Restart tests run two harnesses one after
 * the other on the same data folder.
 */
#include "game/GameOptions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/LargeNumber.h"
#include "engine/Preferences.h"
#include "engine/SystemInfo.h"
#include "engine/audio/MusicSource.h"
#include "engine/testing/Harness.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Dropdown.h"
#include "engine/widgets/Text.h"
#include "game/GameLogic.h"
#include "game/GameManager.h"
#include "ui/MenuOptions.h"

namespace delvora {
namespace {

// The interface scale every screen canvas of the mine is drawn at; -1 when they differ.
float MineCanvasScale() {
    // Zero means no canvas seen yet, so a scene without canvases also gives 0.
    float scale = 0;
    for (auto* canvas : engine::FindObjectsOfType<engine::widgets::Canvas>()) {
        // Exact comparison is fine: the scales tested, such as 1.5 and 1.75, have exact float
        // values.
        if (scale != 0 && canvas->interfaceScale != scale) {
            return -1;
        }
        scale = canvas->interfaceScale;
    }
    return scale;
}

std::string MoneyText() {
    auto* logic = engine::FindObjectOfType<GameLogic>();
    // An absent label gives an empty text, so the comparison in the test fails instead of the test
    // crashing.
    return logic != nullptr && logic->txtMoney != nullptr ? logic->txtMoney->text() : "";
}

class GameOptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness.LoadScene("CoalMine");
        manager = GameManager::Instance();
        ASSERT_NE(manager, nullptr);
    }
    // The override is static and would otherwise outlive the harness and reach later tests.
    void TearDown() override { engine::SystemInfo::ClearLanguageOverride(); }

    engine::Preferences& Store() { return harness.App().preferences(); }
    // What a fresh start would read back from disk.
    engine::Preferences Reloaded() { return engine::Preferences(Store().file()); }

    engine::testing::Harness harness;
    GameManager* manager = nullptr;
    // Bound while the fixture is constructed, before SetUp loads the scene, so GetGameOptions must
    // work without a manager. It is declared after the harness and so is bound once that exists.
    GameOptions& options = GameManager::GetGameOptions();
};

TEST_F(GameOptionsTest, FreshInstallHasMusicSoundAndLetterCodes) {
    EXPECT_FALSE(Store().HasKey(GameOptions::Option_Music));
    EXPECT_FALSE(Store().HasKey(GameOptions::Option_Sound));
    EXPECT_FALSE(Store().HasKey(GameOptions::Option_Number_Format));
    // The keys are absent, so these are the defaults given on reading, not stored values.
    EXPECT_TRUE(options.GetMusic());
    EXPECT_TRUE(options.GetSound());
    EXPECT_EQ(options.GetNumberFormat(), NumberFormat::LetterCode);
    EXPECT_TRUE(manager->musicAudioSrc->isPlaying());
    EXPECT_EQ(LargeNumber::GetNumberFormat(), NumberFormat::LetterCode);
}

TEST_F(GameOptionsTest, EveryChangeIsOnDiskAtOnce) {
    manager->ToggleMusic(false);
    manager->ToggleSound(false);
    manager->SetNumberFormat(1);

    // A second Preferences object on the same file sees only what was really written. The default
    // of -1 tells a missing key from a stored 0.
    engine::Preferences disk = Reloaded();
    EXPECT_EQ(disk.GetInt("o_music", -1), 0);
    EXPECT_EQ(disk.GetInt("o_sound", -1), 0);
    EXPECT_EQ(disk.GetInt("o_num_format", -1), 1);
    EXPECT_FALSE(options.GetMusic());
    EXPECT_FALSE(options.GetSound());
    EXPECT_EQ(options.GetNumberFormat(), NumberFormat::Scientific);

    manager->ToggleMusic(true);
    EXPECT_EQ(Reloaded().GetInt("o_music", -1), 1);
    EXPECT_TRUE(options.GetMusic());
}

TEST_F(GameOptionsTest, QueriesReadTheStoreEveryTime) {
    // Written past the manager, so a value cached by the options would show up as a stale answer.
    Store().SetInt("o_sound", 0);
    EXPECT_FALSE(options.GetSound());
    // Only 1 counts as on.
    Store().SetInt("o_music", 2);
    EXPECT_FALSE(options.GetMusic());
    // An unknown format comes back as stored and displays as letter codes.
    Store().SetInt("o_num_format", 7);
    EXPECT_EQ(static_cast<int>(options.GetNumberFormat()), 7);
    // The query hands back the raw 7; the fallback to letter codes shows once the format is
    // applied to LargeNumber.
    manager->ApplyGameOptions();
    EXPECT_EQ(LargeNumber(1.5, 3).GetAsString(), "1.5 K");
}

TEST_F(GameOptionsTest, MusicSwitchesAtOnce) {
    manager->ToggleMusic(false);
    EXPECT_FALSE(manager->musicAudioSrc->isPlaying());
    manager->ToggleMusic(true);
    EXPECT_TRUE(manager->musicAudioSrc->isPlaying());
}

TEST_F(GameOptionsTest, ScientificFormatRedrawsThePurseOnTheNextPass) {
    manager->Earn(LargeNumber(1490, 0), false, false);
    harness.Step();
    ASSERT_EQ(MoneyText(), "1.5 K");

    // No money moves here, so the format change itself has to mark the purse for redrawing.
    manager->SetNumberFormat(static_cast<int>(NumberFormat::Scientific));
    harness.Step();

    EXPECT_EQ(MoneyText(), "1.5e3");
    manager->SetNumberFormat(static_cast<int>(NumberFormat::LetterCode));
    harness.Step();
    EXPECT_EQ(MoneyText(), "1.5 K");
}

TEST_F(GameOptionsTest, InterfaceScaleFromTheMenuAppliesAtOnceAndIsStored) {
    EXPECT_EQ(options.GetInterfaceScale(), 100);
    EXPECT_EQ(MineCanvasScale(), 1.0f);
    auto* menu = engine::FindObjectOfType<MenuOptions>();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->dropdownInterfaceScale, nullptr);
    EXPECT_EQ(menu->dropdownInterfaceScale->value(), 0);

    // Entry 2 is 150 percent. The file and the canvases are checked without a Step, so both must
    // be done inside the call.
    menu->dropdownInterfaceScale->SetValue(2);

    EXPECT_EQ(Reloaded().GetInt(GameOptions::Option_Interface_Scale, -1), 150);
    EXPECT_EQ(MineCanvasScale(), 1.5f);
    menu->dropdownInterfaceScale->SetValue(0);
    EXPECT_EQ(MineCanvasScale(), 1.0f);
}

TEST_F(GameOptionsTest, InterfaceScaleOffTheListReadsAsTheNearestOffered) {
    // 130 is 5 from 125 and 20 from 150, so it reads as 125; 138 is 13 from 125 but 12 from 150,
    // so it reads as 150. Values beyond either end read as that end, up to the largest int.
    const std::pair<int, int> cases[] = {{100, 100}, {130, 125}, {138, 150},  {200, 200},
                                         {0, 100},   {-40, 100}, {1000, 200}, {2147483647, 200}};
    for (const auto& [stored, read] : cases) {
        Store().SetInt(GameOptions::Option_Interface_Scale, stored);
        EXPECT_EQ(options.GetInterfaceScale(), read) << stored;
    }
    // The setter rounds before storing: 160 is nearer to 150 than to 175, and 150 is what reaches
    // the file.
    manager->SetInterfaceScale(160);
    EXPECT_EQ(Reloaded().GetInt(GameOptions::Option_Interface_Scale, -1), 150);
}

TEST(GameOptionsRestartTest, StoredFormatAppliesFromTheStart) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "delvora-options-XXXXXX").string();
    // mkdtemp replaces the six X in place, so it needs a writable string, which afterwards holds
    // the folder's real path.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    engine::testing::HarnessOptions options;
    options.dataDir = pattern;
    {
        // The inner block ends this harness before the second one opens the same folder.
        engine::testing::Harness first(options);
        first.LoadScene("CoalMine");
        GameManager::Instance()->SetNumberFormat(1);
    }
    {
        engine::testing::Harness second(options);
        second.LoadScene("CoalMine");
        // With the starting 10 this makes 1500, which would read "1.5 K" in letter codes.
        GameManager::Instance()->Earn(LargeNumber(1490, 0), false, false);
        second.Step();
        EXPECT_EQ(MoneyText(), "1.5e3");
    }
    std::filesystem::remove_all(pattern);
}

TEST(GameOptionsRestartTest, StoredInterfaceScaleAppliesFromTheStart) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "delvora-options-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    engine::testing::HarnessOptions options;
    options.dataDir = pattern;
    {
        engine::testing::Harness first(options);
        first.LoadScene("CoalMine");
        GameManager::Instance()->SetInterfaceScale(175);
    }
    {
        engine::testing::Harness second(options);
        second.LoadScene("CoalMine");
        // Read without a Step, so loading the scene must already have applied the stored scale.
        EXPECT_EQ(MineCanvasScale(), 1.75f);
        auto* menu = engine::FindObjectOfType<MenuOptions>();
        ASSERT_NE(menu, nullptr);
        // The menu has to show the stored choice too: entry 3 is 175 percent.
        EXPECT_EQ(menu->dropdownInterfaceScale->value(), 3);
    }
    std::filesystem::remove_all(pattern);
}

struct LanguageCase {
    const char* systemLanguage;
    const char* table;
};

class GameLanguageTest : public GameOptionsTest,
                         public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(GameLanguageTest, SystemLanguagePicksTheTable) {
    // The scene is already loaded by now, so GetLanguage must look at the system language when
    // called and not keep one from the start.
    ASSERT_TRUE(engine::SystemInfo::SetLanguageOverride(GetParam().systemLanguage));
    EXPECT_EQ(options.GetLanguage(), GetParam().table);
}

// Covers a code with a region, ru_RU, which still finds its table, and two languages, fr and ar,
// that fall back to the English one.
INSTANTIATE_TEST_SUITE_P(
    Languages, GameLanguageTest,
    ::testing::Values(LanguageCase{"de", "loc_de"}, LanguageCase{"ru_RU", "loc_ru"},
                      LanguageCase{"es", "loc_es"}, LanguageCase{"en", "loc_en"},
                      LanguageCase{"fr", "loc_en"}, LanguageCase{"ar", "loc_en"}));

}  // namespace
}  // namespace delvora
