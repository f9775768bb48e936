/*
 * Copies the current save out to a file, or makes a given file the current save, and reports the
 * outcome as a success flag with a sentence for the player. Both directions pass on the loaded
 * text itself instead of writing the parsed save anew. Import checks the incoming file before it
 * looks at the present save, then backs that one up, and overwrites it last.
 */
#include "app/SaveTransfer.h"

#include <exception>
#include <optional>

#include "engine/DataFolder.h"
#include "game/GameManager.h"
#include "game/SavegameError.h"
#include "game/SavegameFile.h"

namespace delvora {

namespace {

namespace fs = std::filesystem;

// The number follows directly: a save called "x" is kept as "x.backup-1", then as "x.backup-2".
constexpr std::string_view kBackupSuffix = ".backup-";

SavegameFile SaveIn(const fs::path& dataDir) {
    return SavegameFile(engine::DataFolder(dataDir).Join(GameManager::SavegameName));
}

// Backups are never replaced: each import keeps what it replaced under a new number.
fs::path FreeBackupPath(const SavegameFile& save) {
    // Takes the first free number, so with backups 1 and 3 present the next is 2, and a higher
    // number need not be a newer backup. This form of exists returns false on an error instead of
    // throwing, which also ends the loop.
    for (int n = 1;; ++n) {
        fs::path candidate = save.MainPath();
        candidate += std::string(kBackupSuffix) + std::to_string(n);
        std::error_code error;
        if (!fs::exists(candidate, error)) {
            return candidate;  // on an error the write that follows reports it
        }
    }
}

}  // namespace

SaveTransfer::Result SaveTransfer::Export(const fs::path& dataDir, const fs::path& file) {
    const SavegameFile save = SaveIn(dataDir);
    const SavegameFile::LoadResult best = save.ReadBest();
    // An older copy beside one that cannot be read may not be the save the player means.
    if (!best.unreadable.empty()) {
        // Names just the first unreadable file, even if there are more.
        return {false, best.unreadable.front().string() + " cannot be read; nothing was exported"};
    }
    const std::optional<SavegameFile::Loaded>& current = best.loaded;
    if (!current) {
        return {false, "there is no valid save in " + save.MainPath().parent_path().string() +
                           " to export"};
    }
    try {
        engine::DataFolder::WriteFileAtomically(file, current->text);
    } catch (const std::exception& e) {
        return {false, std::string("the save was not exported: ") + e.what()};
    }
    return {true, "exported the save to " + file.string()};
}

SaveTransfer::Result SaveTransfer::Import(const fs::path& dataDir, const fs::path& file,
                                          std::string_view mineName) {
    std::optional<SavegameFile::Loaded> incoming;
    try {
        incoming = SavegameFile::ReadFile(file);
    } catch (const SavegameError& e) {
        return {false, file.string() + " is not a save the game can load (" + e.what() +
                           "); nothing was changed"};
    }
    // A save of other mines only would start this one anew and look like a lost game.
    if (incoming->savegame.FindMine(mineName) == nullptr) {
        return {false, file.string() + " holds no record of the mine " + std::string(mineName) +
                           "; nothing was changed"};
    }
    const SavegameFile save = SaveIn(dataDir);
    // Stands unless a backup is written below; it ends up in the success message.
    std::string kept = "there was no save before";
    try {
        const SavegameFile::LoadResult result = save.Load();
        // Refused even if another copy did load, because the backup would hold only that copy and
        // the unreadable one would be lost.
        if (!result.unreadable.empty()) {
            return {false, result.unreadable.front().string() +
                               " cannot be read, so it cannot be kept; nothing was changed"};
        }
        if (const std::optional<SavegameFile::Loaded>& current = result.loaded) {
            const fs::path backup = FreeBackupPath(save);
            // Must come before the save is overwritten: if the backup cannot be written, the
            // exception skips save.Write and the present save stays in place.
            engine::DataFolder::WriteFileAtomically(backup, current->text);
            kept = "the save it replaces is kept as " + backup.string();
        }
        // If this fails, the backup just made is not removed, and the next import picks a further
        // number.
        save.Write(incoming->text);
    } catch (const std::exception& e) {
        return {false, std::string("importing failed: ") + e.what()};
    }
    return {true, "imported " + file.string() + "; " + kept};
}

}  // namespace delvora
