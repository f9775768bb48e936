/*
 * Takes the program from its arguments to an exit code, either moving a save in or out or running
 * the game. The order of steps in main matters: the data folder is created and then locked before
 * a save is moved or the game starts, and the settings are installed before RunGame, whose
 * application options read the ad fill rate from them. Failures return 1 or 2.
 */
#include <SDL.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/SaveTransfer.h"
#include "app/Settings.h"
#include "engine/Application.h"
#include "engine/DataFolder.h"
#include "engine/DataFolderLock.h"
#include "engine/Log.h"
#include "engine/SceneRegistry.h"
#include "engine/SystemInfo.h"
#include "engine/render/Renderer.h"
#include "scenes/MineBuilders.h"

namespace {

// Returned for what the user has to correct: arguments, the data folder, settings or the scene
// name.
constexpr int kExitUsage = 2;
// Equals the plain 1 returned for failed transfers and runs, so only the message tells a busy
// folder apart.
constexpr int kExitBusy = 1;

engine::ApplicationOptions MakeApplicationOptions(const delvora::CommandLine& options) {
    engine::ApplicationOptions app;
    app.adFillRate = delvora::Settings::Active().GetAdFillRate();
    if (options.headless) {
        // A screenshot needs drawn pixels, so a headless run draws offscreen when one is asked for
        // and otherwise not at all.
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
    // Exactly one of the two paths is set here, since main refuses both together and calls this
    // only if one is given. An empty exportSave therefore means import.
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
        // A negative index means the name is not registered; testing it first turns a mistyped
        // scene into a usage error.
        if (app.scenes().BuildIndexOf(options.scene) < 0) {
            std::fprintf(stderr, "delvora: there is no scene '%s'\n", options.scene.c_str());
            return kExitUsage;
        }
        app.scenes().LoadScene(options.scene);
    } else {
        app.scenes().LoadScene(0);
    }
    // Carries out the scene switch requested above before Run begins.
    app.scenes().ApplyPendingSwitch();
    if (options.headless) {
        app.Run(options.frames, options.seconds);
    } else {
        app.Run();
    }
    // Comes after Run has returned, while app and its renderer still exist. A missing renderer
    // counts as a failed screenshot, so the exit code is 1 even though the run itself finished.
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

// The folder the game keeps its files in: made if need be, and a folder. Empty on failure, with
// the reason in error.
std::filesystem::path UsableDataFolder(const std::string& requested, std::string& error) {
    const std::filesystem::path root = engine::DataFolder(requested).root();
    std::error_code code;
    std::filesystem::create_directories(root, code);
    // The error code decides, not the return value: create_directories also returns false when the
    // folder already exists.
    if (code) {
        error = code.message();
        return {};
    }
    // An existing path of another kind gives false without setting code, so the reason is a fixed
    // text.
    if (!std::filesystem::is_directory(root, code)) {
        error = "it is not a folder";
        return {};
    }
    return root;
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
    // Help and version are answered before the data folder is touched, so they work even while
    // another game holds it.
    if (options.showHelp) {
        std::fputs(delvora::CommandLineUsage().c_str(), stdout);
        return 0;
    }
    if (options.showVersion) {
        std::printf("delvora %s\n", DELVORA_VERSION);
        return 0;
    }
    // TransferSave would pick the export and silently drop the import if both came through.
    if (!options.exportSave.empty() && !options.importSave.empty()) {
        std::fprintf(stderr, "delvora: --export-save and --import-save go one at a time\n");
        return kExitUsage;
    }
    std::string folderError;
    const std::filesystem::path dataFolder = UsableDataFolder(options.dataDir, folderError);
    if (dataFolder.empty()) {
        // dataFolder is empty on this path, so the folder is resolved again to name it in the
        // message.
        std::fprintf(stderr, "delvora: the data folder '%s' cannot be used: %s\n",
                     engine::DataFolder(options.dataDir).root().c_str(), folderError.c_str());
        return kExitUsage;
    }
    // Held until the process ends: a second game on this folder would share its scratch files.
    const engine::DataFolderLock lock(dataFolder);
    if (lock.state() == engine::DataFolderLock::State::HeldElsewhere) {
        std::fprintf(stderr,
                     "delvora: another Delvora is already running on the data folder '%s'; "
                     "close it first\n",
                     dataFolder.c_str());
        return kExitBusy;
    }
    // Unlike a lock held elsewhere, this is not fatal: the run goes on with a warning.
    if (lock.state() == engine::DataFolderLock::State::Unavailable) {
        engine::Log::Warning("Cannot lock the data folder (" + lock.error() +
                             "); not guarded against a second game");
    }
    // Runs under the lock but ahead of the language and settings steps, so a bad settings file
    // does not stop a save from being moved.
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
        // Load takes any path it is given as a file that must exist, so an empty option has to
        // stay nullopt to reach the user's own file.
        if (!options.settingsFile.empty()) {
            settingsFile = options.settingsFile;
        }
        delvora::Settings::SetActive(
            delvora::Settings::Load(settingsFile, options.settingOverrides));
    } catch (const delvora::SettingsError& e) {
        std::fprintf(stderr, "delvora: %s\n", e.what());
        return kExitUsage;
    }
    // An exception leaving main would end the process, possibly without running destructors.
    // Caught here, the application inside RunGame is destroyed first and the folder lock after it,
    // when main returns.
    try {
        return RunGame(options);
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
        return 1;
    }
}
