/*
 * Locates the asset directory at run time. Root prefers the environment override; without one it
 * hands the executable's directory to FindFrom, which probes the candidates in order and stops at
 * the first that qualifies. Failure travels up as an empty path rather than an exception or a
 * null. Nothing is cached, so each Root call reads the environment again.
 */
#include "engine/AssetFolder.h"

#include <SDL.h>

#include <cstdlib>
#include <system_error>

#include "engine/Log.h"

namespace engine {

std::filesystem::path AssetFolder::Root() {
    if (const char* overridden = std::getenv("DELVORA_ASSET_DIR");
        overridden != nullptr && *overridden != '\0') {
        // Returned as given, without the HoldsAssets test; the search below does not run.
        return overridden;
    }
    const std::filesystem::path executableDir = ExecutableDir();
    std::filesystem::path found = FindFrom(executableDir);
    if (found.empty()) {
        Log::Error("No game assets found beside " + executableDir.string() +
                   " (set DELVORA_ASSET_DIR to the assets folder)");
    }
    return found;
}

std::vector<std::filesystem::path> AssetFolder::CandidatesFor(
    const std::filesystem::path& executableDir) {
    return {executableDir / "assets", executableDir / ".." / "assets",
            executableDir / ".." / ".." / "assets",
            executableDir / ".." / "share" / "delvora" / "assets"};
}

std::filesystem::path AssetFolder::FindFrom(const std::filesystem::path& executableDir) {
    // An empty base would turn the candidates into relative paths, looked up in the working
    // directory.
    if (executableDir.empty()) {
        return {};
    }
    for (const std::filesystem::path& candidate : CandidatesFor(executableDir)) {
        if (HoldsAssets(candidate)) {
            // Purely textual: /opt/game/bin/../assets becomes /opt/game/assets, with symlinks left
            // unresolved.
            return candidate.lexically_normal();
        }
    }
    return {};
}

bool AssetFolder::HoldsAssets(const std::filesystem::path& folder) {
    // The tables and the data are copied by every build; a folder that merely shares the name
    // ("assets" of some other program) lacks them.
    std::error_code error;
    // With the error argument, a missing or unreadable folder gives false instead of throwing.
    return std::filesystem::is_directory(folder / "loc", error) &&
           std::filesystem::is_directory(folder / "data", error);
}

std::filesystem::path AssetFolder::ExecutableDir() {
    if (char* base = SDL_GetBasePath(); base != nullptr) {
        std::filesystem::path dir(base);
        // SDL leaves this string to the caller to free; dir already holds its own copy.
        SDL_free(base);
        return dir;
    }
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path();
}

}  // namespace engine
