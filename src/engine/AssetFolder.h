#pragma once

#include <filesystem>
#include <vector>

namespace engine {

// Where the built assets (sprites at their densities, language tables, balance data) are. They
// are found from the running executable, so a build folder, an installed copy and a build made
// as part of another project all work without paths compiled in.
class AssetFolder {
public:
    // $DELVORA_ASSET_DIR when set; otherwise the first candidate beside the executable that
    // holds the assets; empty (logged once per call) when none does.
    static std::filesystem::path Root();

    // Searched in order: <dir>/assets, <dir>/../assets, <dir>/../../assets (a build folder and
    // the tools and tests one or two levels below it), <dir>/../share/delvora/assets (installed).
    static std::vector<std::filesystem::path> CandidatesFor(
        const std::filesystem::path& executableDir);
    // The first candidate that holds assets, or empty.
    static std::filesystem::path FindFrom(const std::filesystem::path& executableDir);
    static bool HoldsAssets(const std::filesystem::path& folder);

    // The folder of the running executable; empty when it cannot be told.
    static std::filesystem::path ExecutableDir();
};

}  // namespace engine
