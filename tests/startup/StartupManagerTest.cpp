/*
 * Checks that the start-up component keeps waiting while its text table is absent and stops once
 * the table can be read. Both halves build the same scene over one temporary folder, which is
 * empty for the first engine and holds an English table for the second.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/EngineFixture.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "localization/LocalizationManager.h"
#include "startup/StartupManager.h"

namespace delvora {
namespace {

// A scene with a text manager reading from folder, and the start-up component after it.
StartupManager* BuildScene(EngineFixture& engine, const std::filesystem::path& folder) {
    StartupManager* startup = nullptr;
    // The pointer is set inside the callback, so it is valid only once Load has run it.
    engine.Load("start", [&](engine::Scene& scene) {
        scene.CreateObject("Texts")->AddComponent<LocalizationManager>()->tableFolder = folder;
        startup = scene.CreateObject("Startup")->AddComponent<StartupManager>();
    });
    return startup;
}

TEST(StartupManager, WaitsForTheTableAndEndsOnceItIsLoaded) {
    engine::Log::SetQuiet(true);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "delvora-startup-tables";
    // The folder's name is fixed, so a table left by an interrupted run would end the first wait.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    {
        // No table at all: the wait never ends, and the frames go on regardless.
        EngineFixture engine;
        StartupManager* startup = BuildScene(engine, folder);
        engine.Step(10);
        EXPECT_TRUE(startup->IsWaiting());
    }
    // The stream is a temporary, closed at the end of the statement, so the table is complete on
    // disk before the second engine looks for it.
    std::ofstream(folder / "loc_en.xml")
        << "<Localization><Language><Text name=\"Loading\">Loading</Text></Language>"
           "</Localization>";
    {
        EngineFixture engine;
        StartupManager* startup = BuildScene(engine, folder);
        engine.Step(1);
        EXPECT_FALSE(startup->IsWaiting());
        EXPECT_EQ(LocalizationManager::instance()->GetLocalizedValue("Loading"), "Loading");
    }
    std::filesystem::remove_all(folder);
    engine::Log::SetQuiet(false);
}

}  // namespace
}  // namespace delvora
