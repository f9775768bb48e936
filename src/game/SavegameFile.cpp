#include "game/SavegameFile.h"

#include <algorithm>
#include <charconv>
#include <system_error>
#include <utility>

#include "boosts/BoostManager.h"
#include "core/LargeNumber.h"
#include "core/Util.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "game/SavegameError.h"
#include "game/SavegameJson.h"
#include "game/SavegameReadError.h"
#include "mine/Elevator.h"
#include "mine/Shaft.h"
#include "mine/Warehouse.h"

namespace delvora {

namespace {

namespace fs = std::filesystem;

// Instants are ticks since year 1; the clock ends with the year 9999.
constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;
constexpr std::int64_t kMaxSeconds = kMaxTicks / Util::ConvFactor;
constexpr std::int64_t kLastEffectState = 2;  // Active 0, Cooldown 1, Ready 2

// --- value checks: what the workplaces, boosts and barriers could not restore

class Checker {
public:
    explicit Checker(std::string where) : where(std::move(where)) {}

    Checker At(const std::string& member) const { return Checker(where + "." + member); }
    Checker At(const std::string& list, std::size_t i) const {
        return Checker(where + "." + list + "[" + std::to_string(i) + "]");
    }

    void Range(const char* name, std::int64_t value, std::int64_t low, std::int64_t high) const {
        if (value < low || value > high) {
            throw SavegameError(where + "." + name + " " + std::to_string(value) + " is outside " +
                                std::to_string(low) + " to " + std::to_string(high));
        }
    }

    void Ticks(const char* name, std::int64_t value) const { Range(name, value, 0, kMaxTicks); }

    // Texts without an "e" read as zero, which would quietly empty a purse or a storage.
    void Amount(const char* name, const std::string& text) const {
        if (text.find('e') == std::string::npos) {
            throw SavegameError(where + "." + name + " \"" + text.substr(0, 64) +
                                "\" is not an amount");
        }
        try {
            (void)LargeNumber::Parse(text);
        } catch (const LargeNumberParseError& e) {
            throw SavegameError(where + "." + name + ": " + e.what());
        }
    }

    void Effects(const std::vector<SavegameWorkplaceEffect>& effects) const {
        for (std::size_t i = 0; i < effects.size(); ++i) {
            const Checker c = At("effects", i);
            c.Ticks("startTime", effects[i].startTime);
            c.Range("state", effects[i].state, 0, kLastEffectState);
        }
    }

private:
    std::string where;
};

void CheckMine(const SavegameMine& mine, const Checker& c) {
    c.Amount("money", mine.money);
    c.Ticks("lastCollectTimestamp", mine.lastCollectTimestamp);

    const Checker warehouse = c.At("warehouse");
    warehouse.Range("level", mine.warehouse.level, 1, Warehouse::kMaxLevel);
    warehouse.Effects(mine.warehouse.effects);

    const Checker elevator = c.At("elevator");
    elevator.Range("level", mine.elevator.level, 1, Elevator::kMaxLevel);
    elevator.Amount("storedMoneyBuilding", mine.elevator.storedMoneyBuilding);
    elevator.Amount("storedMoneyElevator", mine.elevator.storedMoneyElevator);
    elevator.Effects(mine.elevator.effects);

    for (std::size_t i = 0; i < mine.shafts.size(); ++i) {
        const Checker shaft = c.At("shafts", i);
        shaft.Range("level", mine.shafts[i].level, 1, Shaft::kMaxLevel);
        shaft.Amount("storedMoney", mine.shafts[i].storedMoney);
        shaft.Effects(mine.shafts[i].effects);
    }
    for (std::size_t i = 0; i < mine.barriers.size(); ++i) {
        const Checker barrier = c.At("barriers", i);
        barrier.Ticks("startTime", mine.barriers[i].startTime);
        barrier.Range("adCounter", mine.barriers[i].adCounter, 0, INT32_MAX);
        barrier.Ticks("adLastTime", mine.barriers[i].adLastTime);
    }
    for (std::size_t i = 0; i < mine.boosts.size(); ++i) {
        const Checker boost = c.At("boosts", i);
        boost.Ticks("startTime", mine.boosts[i].startTime);
        boost.Range("duration", mine.boosts[i].duration, 0, kMaxSeconds);
    }
}

// The game runs one effect per workplace at a time; a list of several (an older build added
// one per restore) would make every copy act.
void KeepLastEffect(std::vector<SavegameWorkplaceEffect>& effects, const std::string& where) {
    if (effects.size() <= 1) {
        return;
    }
    engine::Log::Warning("Savegame: " + where + " held " + std::to_string(effects.size()) +
                         " effect records; kept the last");
    effects.erase(effects.begin(), effects.end() - 1);
}

// A boost never runs longer than its cap from the moment of the save.
void ClampBoost(SavegameBoost& boost, std::int64_t savedAt, const std::string& where) {
    constexpr std::int64_t kMax = BoostManager::kAdBoostMaxSeconds;
    // Both terms are checked to lie within the clock's range, so none of this overflows.
    const std::int64_t end = boost.startTime + boost.duration * Util::ConvFactor;
    if (!boost.enabled || end - savedAt <= kMax * Util::ConvFactor) {
        return;
    }
    engine::Log::Warning("Savegame: " + where + " had " +
                         std::to_string((end - savedAt) / Util::ConvFactor) +
                         " s left at the save's time; clamped to " + std::to_string(kMax) + " s");
    boost.startTime = savedAt;
    boost.duration = kMax;
}

void NormaliseMine(SavegameMine& mine, std::int64_t savedAt, const std::string& where) {
    KeepLastEffect(mine.warehouse.effects, where + ".warehouse");
    KeepLastEffect(mine.elevator.effects, where + ".elevator");
    for (std::size_t i = 0; i < mine.shafts.size(); ++i) {
        KeepLastEffect(mine.shafts[i].effects, where + ".shafts[" + std::to_string(i) + "]");
    }
    for (std::size_t i = 0; i < mine.boosts.size(); ++i) {
        ClampBoost(mine.boosts[i], savedAt, where + ".boosts[" + std::to_string(i) + "]");
    }
}

// Absent, unreadable, or read and judged.
struct FileState {
    bool present = false;
    bool unreadable = false;
    std::optional<SavegameFile::Loaded> loaded;
    std::string problem;  // why a present file is not valid
};

FileState Inspect(const fs::path& path) {
    FileState state;
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error && error != std::errc::no_such_file_or_directory &&
        error != std::errc::not_a_directory) {
        // Whether it is there at all is unknown: as good as there and unreadable.
        state.present = state.unreadable = true;
        state.problem = error.message();
        return state;
    }
    if (!fs::exists(status)) {
        return state;
    }
    state.present = true;
    try {
        state.loaded = SavegameFile::ReadFile(path);
    } catch (const SavegameReadError& e) {
        state.unreadable = true;
        state.problem = e.what();
    } catch (const SavegameError& e) {
        state.problem = e.what();
    }
    return state;
}

void AddMines(const FileState& state, std::set<std::string>& names) {
    if (state.loaded) {
        for (const SavegameMine& mine : state.loaded->savegame.mines) {
            names.insert(mine.mineName);
        }
    }
}

std::string FileName(const fs::path& path) {
    return path.filename().string();
}

}  // namespace

SavegameFile::SavegameFile(std::filesystem::path mainPath) : mainPath(std::move(mainPath)) {}

std::filesystem::path SavegameFile::TwinPath() const {
    fs::path twin = mainPath;
    twin += std::string(kTwinSuffix);
    return twin;
}

std::filesystem::path SavegameFile::KeptAsidePath(int n) const {
    fs::path kept = mainPath;
    kept += std::string(kKeptAsideSuffix) + std::to_string(n);
    return kept;
}

void SavegameFile::Write(std::string_view text) const {
    // The twin goes first: until the main file is replaced too, the twin is the newer one and the
    // one the loader prefers; a death before the twin's rename leaves both files as they were.
    engine::DataFolder::WriteFileAtomically(TwinPath(), text);
    engine::DataFolder::WriteFileAtomically(mainPath, text);
}

SavegameFile::LoadResult SavegameFile::Load() const {
    FileState twin = Inspect(TwinPath());
    FileState main = Inspect(mainPath);
    std::set<std::string> currentMines;
    AddMines(twin, currentMines);
    AddMines(main, currentMines);
    LoadResult result;
    const std::pair<FileState*, fs::path> files[] = {{&twin, TwinPath()}, {&main, mainPath}};
    for (const auto& [state, path] : files) {
        if (!state->present || state->loaded) {
            continue;
        }
        if (state->unreadable) {
            // Its bytes may be a good save: moving it or writing over it could lose it for good.
            result.unreadable.push_back(path);
            engine::Log::Warning("Savegame " + FileName(path) + " cannot be read (" +
                                 state->problem + "); it is left as it is");
            continue;
        }
        // Kept under another name, so that no later save overwrites what may still be rescued.
        try {
            const fs::path kept = KeepAside(path, currentMines);
            engine::Log::Warning("Savegame " + FileName(path) + " is damaged (" + state->problem +
                                 "); kept as " + FileName(kept));
        } catch (const std::exception& e) {
            // Still under its own name, so it is guarded like an unreadable one.
            result.unreadable.push_back(path);
            engine::Log::Warning("Savegame " + FileName(path) + " is damaged (" + state->problem +
                                 ") and could not be kept aside (" + e.what() +
                                 "); it is left as it is");
        }
    }
    if (twin.loaded) {
        result.loaded = std::move(twin.loaded);
    } else if (main.loaded) {
        result.loaded = std::move(main.loaded);
    } else if ((twin.present || main.present) && result.unreadable.empty()) {
        engine::Log::Warning("No valid savegame found; starting a new game");
    }
    return result;
}

SavegameFile::LoadResult SavegameFile::ReadBest() const {
    FileState twin = Inspect(TwinPath());
    FileState main = Inspect(mainPath);
    LoadResult result;
    if (twin.unreadable) {
        result.unreadable.push_back(TwinPath());
    }
    if (main.unreadable) {
        result.unreadable.push_back(mainPath);
    }
    result.loaded = twin.loaded ? std::move(twin.loaded) : std::move(main.loaded);
    return result;
}

void SavegameFile::Wipe() const {
    std::error_code error;
    fs::remove(mainPath, error);
    if (error) {
        throw std::runtime_error("Cannot delete " + mainPath.string() + ": " + error.message());
    }
    fs::remove(TwinPath(), error);
    if (error) {
        throw std::runtime_error("Cannot delete " + TwinPath().string() + ": " + error.message());
    }
}

Savegame SavegameFile::Parse(std::string_view text) {
    Savegame savegame = SavegameJson::Read(text);
    Checker("meta").Ticks("timestamp", savegame.meta.timestamp);
    for (std::size_t i = 0; i < savegame.mines.size(); ++i) {
        CheckMine(savegame.mines[i], Checker("mines[" + std::to_string(i) + "]"));
    }
    // Records this build never writes are brought to what it would have written.
    for (std::size_t i = 0; i < savegame.mines.size(); ++i) {
        NormaliseMine(savegame.mines[i], savegame.meta.timestamp,
                      "mines[" + std::to_string(i) + "]");
    }
    return savegame;
}

SavegameFile::Loaded SavegameFile::ReadFile(const std::filesystem::path& path) {
    using engine::DataFolder;
    DataFolder::BoundedRead read = DataFolder::ReadFileBounded(path, kMaxFileBytes);
    switch (read.status) {
        case DataFolder::ReadStatus::Missing:
            throw SavegameReadError("cannot read " + path.string() + ": it does not exist");
        case DataFolder::ReadStatus::Unreadable:
            throw SavegameReadError("cannot read " + path.string() + ": " + read.error);
        case DataFolder::ReadStatus::TooLarge:
            throw SavegameError(path.string() + " is too large for a save (over " +
                                std::to_string(kMaxFileBytes) + " bytes)");
        case DataFolder::ReadStatus::Read:
            break;
    }
    if (read.text.empty()) {
        throw SavegameError(path.string() + " is empty");
    }
    Savegame savegame = Parse(read.text);
    return Loaded{std::move(savegame), std::move(read.text), path};
}

std::set<std::string> SavegameFile::MentionedMines(std::string_view text) {
    constexpr std::string_view kMember = "\"mineName\"";
    std::set<std::string> names;
    for (std::size_t at = text.find(kMember); at != std::string_view::npos;
         at = text.find(kMember, at + 1)) {
        std::size_t i = at + kMember.size();
        while (i < text.size() && (text[i] == ' ' || text[i] == '\n' || text[i] == '\r' ||
                                   text[i] == '\t' || text[i] == ':')) {
            ++i;
        }
        if (i >= text.size() || text[i] != '"') {
            continue;
        }
        const std::size_t close = text.find('"', i + 1);
        // A name cut off by the damage is still a mine that may be lost.
        names.emplace(text.substr(
            i + 1, close == std::string_view::npos ? std::string_view::npos : close - i - 1));
    }
    return names;
}

std::filesystem::path SavegameFile::KeepAside(const std::filesystem::path& path,
                                              const std::set<std::string>& currentMines) const {
    // The copies there are, oldest last.
    std::vector<std::pair<int, fs::path>> copies;
    const std::string prefix = FileName(mainPath) + std::string(kKeptAsideSuffix);
    std::error_code error;
    for (fs::directory_iterator
             it(mainPath.parent_path().empty() ? "." : mainPath.parent_path(), error),
         end;
         !error && it != end; it.increment(error)) {
        const std::string name = FileName(it->path());
        if (!name.starts_with(prefix)) {
            continue;
        }
        int n = 0;
        const char* digits = name.c_str() + prefix.size();
        const auto [ptr, ec] = std::from_chars(digits, name.c_str() + name.size(), n);
        if (ec == std::errc() && *ptr == '\0' && n >= 1) {
            copies.emplace_back(n, KeptAsidePath(n));
        }
    }
    std::sort(copies.begin(), copies.end());

    // Past the count, a copy goes only when every mine it mentions is in the current files; one
    // that cannot be read may hold anything and stays.
    std::vector<fs::path> survivors;
    for (std::size_t i = 0; i < copies.size(); ++i) {
        const fs::path& copy = copies[i].second;
        bool drop = i + 1 >= static_cast<std::size_t>(kKeptAsideCount);
        if (drop) {
            const auto read = engine::DataFolder::ReadFileBounded(copy, kMaxFileBytes);
            if (read.status == engine::DataFolder::ReadStatus::Read) {
                for (const std::string& mine : MentionedMines(read.text)) {
                    drop = drop && currentMines.contains(mine);
                }
            } else {
                drop = false;
            }
        }
        if (drop) {
            fs::remove(copy, error);
            if (!error) {
                continue;
            }
        }
        survivors.push_back(copy);
    }
    // Numbers only grow by one and the list is ascending, so renaming from the end never lands
    // on a copy not yet moved.
    for (std::size_t i = survivors.size(); i-- > 0;) {
        const fs::path target = KeptAsidePath(static_cast<int>(i) + 2);
        if (survivors[i] != target) {
            fs::rename(survivors[i], target, error);
            if (error) {
                throw std::runtime_error(error.message());
            }
        }
    }
    fs::rename(path, KeptAsidePath(1), error);
    if (error) {
        throw std::runtime_error(error.message());
    }
    return KeptAsidePath(1);
}

}  // namespace delvora
