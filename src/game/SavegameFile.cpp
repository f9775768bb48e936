#include "game/SavegameFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>
#include <utility>

#include "core/LargeNumber.h"
#include "core/Util.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "game/SavegameError.h"
#include "game/SavegameJson.h"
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

// Absent, or read and judged.
struct FileState {
    bool present = false;
    std::optional<SavegameFile::Loaded> loaded;
    std::string problem;  // why a present file is not valid
};

FileState Inspect(const fs::path& path) {
    FileState state;
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (!fs::exists(status)) {
        return state;
    }
    state.present = true;
    try {
        state.loaded = SavegameFile::ReadFile(path);
    } catch (const SavegameError& e) {
        state.problem = e.what();
    }
    return state;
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

std::optional<SavegameFile::Loaded> SavegameFile::Load() const {
    FileState twin = Inspect(TwinPath());
    FileState main = Inspect(mainPath);
    const std::pair<FileState*, fs::path> files[] = {{&twin, TwinPath()}, {&main, mainPath}};
    for (const auto& [state, path] : files) {
        if (!state->present || state->loaded) {
            continue;
        }
        // Kept under another name, so that no later save overwrites what may still be rescued.
        try {
            const fs::path kept = KeepAside(path);
            engine::Log::Warning("Savegame " + FileName(path) + " is damaged (" + state->problem +
                                 "); kept as " + FileName(kept));
        } catch (const std::exception& e) {
            engine::Log::Warning("Savegame " + FileName(path) + " is damaged (" + state->problem +
                                 ") and could not be kept aside: " + e.what());
        }
    }
    if (twin.loaded) {
        return std::move(twin.loaded);
    }
    if (main.loaded) {
        return std::move(main.loaded);
    }
    if (twin.present || main.present) {
        engine::Log::Warning("No valid savegame found; starting a new game");
    }
    return std::nullopt;
}

std::optional<SavegameFile::Loaded> SavegameFile::ReadBest() const {
    FileState twin = Inspect(TwinPath());
    if (twin.loaded) {
        return std::move(twin.loaded);
    }
    return std::move(Inspect(mainPath).loaded);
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
    for (std::size_t i = 0; i < savegame.mines.size(); ++i) {
        CheckMine(savegame.mines[i], Checker("mines[" + std::to_string(i) + "]"));
    }
    return savegame;
}

SavegameFile::Loaded SavegameFile::ReadFile(const std::filesystem::path& path) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    if (error) {
        throw SavegameError("cannot read " + path.string() + ": " + error.message());
    }
    if (size > kMaxFileBytes) {
        throw SavegameError(path.string() + " is too large for a save (" + std::to_string(size) +
                            " bytes)");
    }
    if (size == 0) {
        throw SavegameError(path.string() + " is empty");
    }
    std::ifstream in(path, std::ios::binary);
    std::string text(size, '\0');
    if (!in || !in.read(text.data(), static_cast<std::streamsize>(size))) {
        throw SavegameError("cannot read " + path.string() + ": " + std::strerror(errno));
    }
    Savegame savegame = Parse(text);
    return Loaded{std::move(savegame), std::move(text), path};
}

std::filesystem::path SavegameFile::KeepAside(const std::filesystem::path& path) const {
    std::error_code error;
    fs::remove(KeptAsidePath(kKeptAsideCount), error);
    for (int n = kKeptAsideCount - 1; n >= 1; --n) {
        if (fs::exists(KeptAsidePath(n), error)) {
            fs::rename(KeptAsidePath(n), KeptAsidePath(n + 1), error);
        }
    }
    fs::rename(path, KeptAsidePath(1), error);
    if (error) {
        throw std::runtime_error(error.message());
    }
    return KeptAsidePath(1);
}

}  // namespace delvora
