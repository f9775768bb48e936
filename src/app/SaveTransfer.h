#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace delvora {

// Copies of the save for the player to keep or to bring back: out of the data folder and in.
// Both check the save exactly as a start of the game does, so a file that would not load is
// never exported and never imported.
class SaveTransfer {
public:
    struct Result {
        bool ok = false;
        std::string message;  // for the player, either way
    };

    // The save the game would load (empty dataDir = the user's data folder), written to file.
    static Result Export(const std::filesystem::path& dataDir, const std::filesystem::path& file);
    // The file, which must hold a record of mineName, becomes the save (the twin and the main
    // file). The save it replaces is kept as "savegame.dlv.backup-N" (the first free N), and
    // damaged save files are kept aside as a start of the game would; a current file that cannot
    // be read refuses the import.
    static Result Import(const std::filesystem::path& dataDir, const std::filesystem::path& file,
                         std::string_view mineName);
};

}  // namespace delvora
