#include <SDL.h>

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/SaveTransfer.h"
#include "app/Settings.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/SceneRegistry.h"
#include "engine/SystemInfo.h"
#include "engine/render/Renderer.h"
#include "scenes/MineBuilders.h"

namespace {

constexpr int kExitUsage = 2;

engine::ApplicationOptions MakeApplicationOptions(const delvora::CommandLine& options) {
    engine::ApplicationOptions app;
    app.adFillRate = delvora::Settings::Active().GetAdFillRate();
    if (options.headless) {
        app.drawing =
            options.screenshot.empty() ? engine::DrawingMode::None : engine::DrawingMode::Offscreen;
        // Headless runs move the wall clock with the frames, so game time and real time agree.
        app.clock = std::make_unique<engine::FakeWallClock>(engine::SystemWallClock().UtcTicks());
        app.advanceClockWithFrames = true;
    }
    app.width = options.windowWidth;
    app.height = options.windowHeight;
    app.dataDir = options.dataDir;
    return app;
}

// --export-save and --import-save do their work and end; the game does not start.
int TransferSave(const delvora::CommandLine& options) {
    const delvora::SaveTransfer::Result result =
        options.exportSave.empty()
            ? delvora::SaveTransfer::Import(options.dataDir, options.importSave,
                                            delvora::scenes::kCoalMineName)
            : delvora::SaveTransfer::Export(options.dataDir, options.exportSave);
    std::fprintf(result.ok ? stdout : stderr, "delvora: %s\n", result.message.c_str());
    return result.ok ? 0 : 1;
}

int RunGame(const delvora::CommandLine& options) {
    engine::Application app(MakeApplicationOptions(options));
    engine::RegisterBuildScenes(app.scenes());
    if (!options.scene.empty()) {
        if (app.scenes().BuildIndexOf(options.scene) < 0) {
            std::fprintf(stderr, "delvora: there is no scene '%s'\n", options.scene.c_str());
            return kExitUsage;
        }
        app.scenes().LoadScene(options.scene);
    } else {
        app.scenes().LoadScene(0);
    }
    app.scenes().ApplyPendingSwitch();
    if (options.headless) {
        app.Run(options.frames, options.seconds);
    } else {
        app.Run();
    }
    if (!options.screenshot.empty()) {
        engine::Renderer* renderer = app.GetSubsystem<engine::Renderer>();
        if (renderer == nullptr || !renderer->WriteScreenshot(options.screenshot)) {
            std::fprintf(stderr, "delvora: the screenshot '%s' was not written\n",
                         options.screenshot.c_str());
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    delvora::CommandLineResult parsed = delvora::ParseCommandLine(arguments);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "delvora: %s\nTry 'delvora --help'.\n", parsed.error.c_str());
        return kExitUsage;
    }
    const delvora::CommandLine& options = parsed.options;
    if (options.showHelp) {
        std::fputs(delvora::CommandLineUsage().c_str(), stdout);
        return 0;
    }
    if (options.showVersion) {
        std::printf("delvora %s\n", DELVORA_VERSION);
        return 0;
    }
    if (!options.exportSave.empty() && !options.importSave.empty()) {
        std::fprintf(stderr, "delvora: --export-save and --import-save go one at a time\n");
        return kExitUsage;
    }
    if (!options.exportSave.empty() || !options.importSave.empty()) {
        return TransferSave(options);
    }
    if (!options.language.empty() && !engine::SystemInfo::SetLanguageOverride(options.language)) {
        std::fprintf(stderr, "delvora: '%s' is not a language code (try en, de, es, ru or ar)\n",
                     options.language.c_str());
        return kExitUsage;
    }
    try {
        std::optional<std::filesystem::path> settingsFile;
        if (!options.settingsFile.empty()) {
            settingsFile = options.settingsFile;
        }
        delvora::Settings::SetActive(
            delvora::Settings::Load(settingsFile, options.settingOverrides));
    } catch (const delvora::SettingsError& e) {
        std::fprintf(stderr, "delvora: %s\n", e.what());
        return kExitUsage;
    }
    try {
        return RunGame(options);
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
        return 1;
    }
}
