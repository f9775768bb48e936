// The manager's place in the run: found on first use, set up once, kept across scene loads.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Application.h"
#include "engine/ArabicShaper.h"
#include "engine/SystemInfo.h"
#include "localization/LocalizationFixture.h"
#include "localization/LocalizedText.h"

namespace delvora {
namespace {

// Asks for a text while its object is being set up, before any manager has set itself up.
class EarlyReader : public engine::Component {
public:
    void Awake() override {
        LocalizationManager* manager = LocalizationManager::instance();
        // The marker keeps a null manager from being dereferenced and shows up in the failure
        // message as something other than a table text.
        seen = manager != nullptr ? manager->GetLocalizedValue("K") : "no manager";
    }
    std::string seen;
};

class ManagerLifecycle : public LocalizationTest {
protected:
    // The same text in every table the system language can pick, so the device's language
    // does not matter here.
    void WriteAllTables(const std::string& value, const std::filesystem::path& in) {
        std::string entry = "<Text name=\"K\">";
        entry.append(value).append("</Text>");
        // loc_ar is left out because the device's language alone does not select it; that takes an
        // explicit override.
        for (const std::string name : {"loc_en", "loc_de", "loc_es", "loc_ru"}) {
            Write(name, Table(entry), in);
        }
    }
    LocalizationManager* AddManager(engine::Scene& scene, const std::filesystem::path& tables) {
        auto* manager = scene.CreateObject("Texts")->AddComponent<LocalizationManager>();
        // The folder can be set after AddComponent because components wake up once the scene
        // builder has returned. Until then the manager has not looked for a table.
        manager->tableFolder = tables;
        return manager;
    }
    static void AddLabel(engine::Scene& scene, std::string key) {
        scene.CreateObject("Label")->AddComponent<LocalizedText>()->key = std::move(key);
    }
    // Needs a running engine, so a test has to create one first.
    engine::SceneManager& Scenes() { return engine->app->scenes(); }
};

TEST_F(ManagerLifecycle, AccessorBeforeSetUpFindsTheManagerAndLoadsOnce) {
    WriteAllTables("early", folder);
    engine = std::make_unique<EngineFixture>();
    EarlyReader* reader = nullptr;
    LocalizationManager* manager = nullptr;
    engine->Load("First", [&](engine::Scene& scene) {
        // The reader is created before the manager so that it wakes first. Its call to instance()
        // then has to find a manager that is not set up yet and make it load.
        reader = scene.CreateObject("Reader")->AddComponent<EarlyReader>();
        manager = AddManager(scene, folder);
    });

    EXPECT_EQ(reader->seen, "early");
    EXPECT_EQ(LocalizationManager::instance(), manager);
    EXPECT_TRUE(manager->GetIsReady());
    // One line, not two: the manager's own set-up must notice that the early access has already
    // loaded the table.
    EXPECT_EQ(Count("Data loaded, dictionary contains: 1 entries"), 1);
    // Being in the persistent scene is what carries the manager over later scene loads.
    EXPECT_EQ(manager->gameObject()->scene(), &Scenes().persistentScene());
}

TEST_F(ManagerLifecycle, LaterManagerRemovesItselfAndTheFirstKeepsServing) {
    // Two folders with different values for the same key show which manager is answering.
    const auto firstTables = folder / "first";
    const auto secondTables = folder / "second";
    WriteAllTables("first", firstTables);
    WriteAllTables("second", secondTables);
    engine = std::make_unique<EngineFixture>();
    LocalizationManager* first = nullptr;
    engine->Load("First", [&](engine::Scene& scene) { first = AddManager(scene, firstTables); });
    engine->Step();
    engine->Load("Second", [&](engine::Scene& scene) { AddManager(scene, secondTables); });
    // The step gives the second manager's removal time to take effect before the objects are
    // counted.
    engine->Step();

    EXPECT_EQ(Scenes().GetActiveScene()->name(), "Second");
    EXPECT_EQ(LocalizationManager::instance(), first);
    EXPECT_EQ(first->GetLocalizedValue("K"), "first");
    EXPECT_EQ(engine::FindObjectsOfType<LocalizationManager>().size(), 1u);
    // The count is still 1, so the second manager gave way without reading its own table.
    EXPECT_EQ(Count("Data loaded, dictionary contains: 1 entries"), 1);
}

TEST_F(ManagerLifecycle, WithoutAManagerTheAccessorAnswersNull) {
    engine = std::make_unique<EngineFixture>();
    engine->Load("Empty", [](engine::Scene&) {});
    EXPECT_EQ(LocalizationManager::instance(), nullptr);
}

TEST_F(ManagerLifecycle, DestroyedManagerIsNoLongerTheInstance) {
    WriteAllTables("v", folder);
    engine = std::make_unique<EngineFixture>();
    LocalizationManager* manager = nullptr;
    engine->Load("First", [&](engine::Scene& scene) { manager = AddManager(scene, folder); });
    ASSERT_EQ(LocalizationManager::instance(), manager);
    engine::Destroy(manager->gameObject());
    // Destroyed objects go away with the frame, so the accessor is asked after a step.
    engine->Step();
    EXPECT_EQ(LocalizationManager::instance(), nullptr);
}

TEST_F(ManagerLifecycle, LabelWithoutManagerOrWidgetReportsIt) {
    engine = std::make_unique<EngineFixture>();
    // The label looks for its manager when it starts, which happens during the step below and not
    // while the scene is built.
    engine->Load("NoManager", [&](engine::Scene& scene) { AddLabel(scene, "Options_Title"); });
    engine->Step();
    // ASSERT also guarantees that the log has an entry, without which log.back() would be
    // undefined. The message has to name the key so that the label can be found in its scene.
    ASSERT_TRUE(Logged(engine::Log::Level::Error));
    EXPECT_NE(log.back().second.find("Options_Title"), std::string::npos) << log.back().second;

    WriteAllTables("v", folder);
    // Without clearing, the error of the first half would satisfy the check of the second.
    log.clear();
    engine.reset();
    engine = std::make_unique<EngineFixture>();
    engine->Load("NoWidget", [&](engine::Scene& scene) {
        AddManager(scene, folder);
        // This label's object carries neither a screen nor a world text widget, so the text is
        // found but has nowhere to go.
        AddLabel(scene, "K");
    });
    engine->Step();
    ASSERT_TRUE(Logged(engine::Log::Level::Error));
    EXPECT_NE(log.back().second.find("no text widget"), std::string::npos) << log.back().second;
}

}  // namespace
}  // namespace delvora

namespace delvora {
namespace {

// Each table says which it is, so the loaded one can be read back.
class LanguageAtStart : public ManagerLifecycle {
protected:
    void SetUp() override {
        // The base creates the folder, so it has to run before any table is written.
        ManagerLifecycle::SetUp();
        for (const std::string name : {"loc_en", "loc_de", "loc_es", "loc_ru", "loc_ar"}) {
            std::string entry = "<Text name=\"Table\">";
            entry.append(name).append("</Text>");
            Write(name, Table(entry));
        }
        // These variables decide the locale on a POSIX system. They are saved and removed so that
        // the machine running the tests has no say in the result.
        for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            if (const char* value = std::getenv(variable)) {
                // The value is copied into a string before unsetenv, after which the pointer from
                // getenv may no longer be valid.
                savedEnvironment.emplace_back(variable, value);
            }
            unsetenv(variable);
        }
    }
    void TearDown() override {
        engine::SystemInfo::ClearLanguageOverride();
        // The tests set LC_ALL themselves. If it was not set before, the loop below has nothing to
        // put back, so it is removed first.
        unsetenv("LC_ALL");
        for (auto& [variable, value] : savedEnvironment) {
            setenv(variable.c_str(), value.c_str(), 1);
        }
        ManagerLifecycle::TearDown();
    }

    // The table a manager set up at scene start loads, and whether it reads right to left.
    std::pair<std::string, bool> Started() {
        // A manager chooses its table once, at set-up, so each language needs a fresh engine and a
        // fresh manager.
        engine.reset();
        engine = std::make_unique<EngineFixture>();
        LocalizationManager* manager = nullptr;
        engine->Load("Start", [&](engine::Scene& scene) { manager = AddManager(scene, folder); });
        return {manager->GetLocalizedValue("Table"), manager->IsRTL()};
    }

    std::vector<std::pair<std::string, std::string>> savedEnvironment;
};

TEST_F(LanguageAtStart, DeviceLanguageSelectsTheTable) {
    // A language without a table of its own falls back to English. So does a device set to Arabic:
    // "ar_EG.UTF-8" gives loc_en, read left to right.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"en_GB.UTF-8", "loc_en"}, {"fr_FR.UTF-8", "loc_en"}, {"ja_JP.UTF-8", "loc_en"},
        {"de_DE.UTF-8", "loc_de"}, {"ru_RU.UTF-8", "loc_ru"}, {"es_ES.UTF-8", "loc_es"},
        {"ar_EG.UTF-8", "loc_en"},
    };
    for (const auto& [locale, table] : cases) {
        setenv("LC_ALL", locale.c_str(), 1);
        EXPECT_EQ(Started(), std::make_pair(table, false)) << locale;
    }
}

TEST_F(LanguageAtStart, ExplicitArabicLoadsTheRightToLeftTable) {
    // The device says German throughout, so every result below shows that the override wins over
    // it.
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    ASSERT_TRUE(engine::SystemInfo::SetLanguageOverride("ar"));
    // The Arabic table's answers are shaped even when the stored text is Latin, so the expected
    // name goes through the same shaper.
    EXPECT_EQ(Started(), std::make_pair(engine::ArabicShaper::Shape("loc_ar", false, true), true));
    ASSERT_TRUE(engine::SystemInfo::SetLanguageOverride("es"));
    EXPECT_EQ(Started(), std::make_pair(std::string("loc_es"), false));
    // An override without a table falls back to English, not to the device's German.
    ASSERT_TRUE(engine::SystemInfo::SetLanguageOverride("fr"));
    EXPECT_EQ(Started(), std::make_pair(std::string("loc_en"), false));
}

}  // namespace
}  // namespace delvora
