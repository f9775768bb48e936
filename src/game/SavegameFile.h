#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/Savegame.h"

namespace delvora {

// The save file and its twin (the same path with ".tmp" appended) in the data folder. A save
// replaces the twin and then the main file, each atomically, so whatever moment the game dies
// at, at least one of them holds a complete save and the twin is never older than the main file.
// Loading prefers a valid twin, else a valid main file; a file that does not parse or holds
// values the game cannot restore is kept aside ("savegame.dlv.corrupt-1" is the latest) instead
// of being loaded or later overwritten. A file that cannot be read at all is left where it is.
class SavegameFile {
public:
    static constexpr std::string_view kTwinSuffix = ".tmp";
    static constexpr std::string_view kKeptAsideSuffix = ".corrupt-";
    static constexpr int kKeptAsideCount = 3;
    // A save of fifty shafts is a few kilobytes; anything near this is not one of ours.
    static constexpr std::uintmax_t kMaxFileBytes = 16u << 20;

    // What the loader chose.
    struct Loaded {
        Savegame savegame;
        std::string text;  // the file's bytes
        std::filesystem::path source;
    };

    struct LoadResult {
        std::optional<Loaded> loaded;
        // Present but unreadable: nothing may be written over them until they can be read.
        std::vector<std::filesystem::path> unreadable;
    };

    explicit SavegameFile(std::filesystem::path mainPath);

    const std::filesystem::path& MainPath() const { return mainPath; }
    std::filesystem::path TwinPath() const;
    // n = 1 is the latest file kept aside.
    std::filesystem::path KeptAsidePath(int n) const;

    // Twin first, then the main file. Throws std::runtime_error on any failure; a file that was
    // not yet replaced keeps its old complete content.
    void Write(std::string_view text) const;
    // The valid twin, else the valid main file, else none. Every damaged file is kept aside and
    // every unreadable one left in place, each with a log line; when files were there but none
    // was valid or unreadable the log says a new game starts.
    LoadResult Load() const;
    // What Load would choose, touching no file and logging nothing.
    LoadResult ReadBest() const;
    // Deletes both files; a missing file is no error.
    void Wipe() const;

    // The text as the loader takes it: JSON of the save layout whose amounts are numbers in
    // storage form, levels between 1 and the workplace's cap and times within the clock's range.
    // Throws SavegameError naming the first problem.
    static Savegame Parse(std::string_view text);
    // Reads and parses one file; throws SavegameReadError for a missing or unreadable file and
    // SavegameError for one whose bytes are not a save.
    static Loaded ReadFile(const std::filesystem::path& path);
    // The mine names a document mentions, found by their member even in a document that does
    // not parse: what a damaged copy may still hold.
    static std::set<std::string> MentionedMines(std::string_view text);

private:
    // Renames the file to KeptAsidePath(1), moving the older copies up. Copies past the first
    // kKeptAsideCount are dropped, but only those that mention no mine outside currentMines.
    std::filesystem::path KeepAside(const std::filesystem::path& path,
                                    const std::set<std::string>& currentMines) const;

    std::filesystem::path mainPath;
};

}  // namespace delvora
