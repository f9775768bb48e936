/*
 * Gives localization tests a temporary folder for tables, an engine they can start when they need
 * it, and a record of what was logged. A test writes its tables first, then starts a scene or
 * takes a bare manager that reads from the folder, and finally checks the answers and the log. The
 * log sink points into the fixture, so it is taken out before the fixture goes away.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/Log.h"
#include "engine/SystemInfo.h"
#include "localization/LocalizationManager.h"

namespace delvora {

// Wraps entries in the one Language element that the reader looks into, so a test spells out just
// the entries.
inline std::string Table(const std::string& entries) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Localization>\n  <Language>\n" + entries +
           "\n  </Language>\n</Localization>\n";
}

// A folder of tables, a headless application and the log lines of the test.
class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "delvora-loc-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, which is why the pattern is a writable
        // string and not a temporary.
        folder = mkdtemp(pattern.data());
        engine::Log::SetQuiet(true);
        engine::Log::SetSink([this](engine::Log::Level level, std::string_view text) {
            log.push_back({level, std::string(text)});
        });
    }
    void TearDown() override {
        // The sink holds this fixture, so it goes before the engine is torn down. The folder goes
        // last, when no manager is left that reads from it.
        engine::Log::SetSink(nullptr);
        engine::Log::SetQuiet(false);
        engine.reset();
        std::filesystem::remove_all(folder);
    }

    void Write(const std::string& name, const std::string& text,
               const std::filesystem::path& in = {}) {
        // An empty path stands for the test's own folder. The name comes without its extension, as
        // it does when a table is loaded.
        const auto dir = in.empty() ? folder : in;
        std::filesystem::create_directories(dir);
        std::ofstream(dir / (name + ".xml"), std::ios::binary) << text;
    }

    // A manager on an inactive object, so it is never set up and loads only when told to.
    LocalizationManager& BareManager() {
        // Each call replaces the engine, so a manager obtained by an earlier call must not be used
        // afterwards.
        engine.reset();
        engine = std::make_unique<EngineFixture>();
        engine::Scene& scene = engine->Load("Test", [](engine::Scene&) {});
        engine::GameObject* object = scene.CreateObject("Texts");
        object->SetActive(false);
        bare = object->AddComponent<LocalizationManager>();
        bare->tableFolder = folder;
        return *bare;
    }

    int Count(const std::string& line) const {
        int n = 0;
        for (auto& entry : log) {
            // The comparison adds 1 for an exact match of the whole line and 0 otherwise.
            n += entry.second == line;
        }
        return n;
    }
    bool Logged(engine::Log::Level level) const {
        for (auto& entry : log) {
            if (entry.first == level) {
                return true;
            }
        }
        return false;
    }

    std::filesystem::path folder;
    std::unique_ptr<EngineFixture> engine;
    LocalizationManager* bare = nullptr;
    std::vector<std::pair<engine::Log::Level, std::string>> log;
};

}  // namespace delvora
