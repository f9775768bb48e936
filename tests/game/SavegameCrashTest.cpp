// Kills the real game with SIGKILL at random moments, many of them while it writes its save, and
// checks after every kill that the data folder still holds a complete save that the next start
// takes up: no torn file, no step back, never a new game, never an error.
//
// DELVORA_CRASH_KILLS sets the number of kills (300 by default, 100 in a sanitized build),
// DELVORA_CRASH_SEED repeats a run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/LargeNumber.h"
#include "game/SaveTestSupport.h"
#include "game/SavegameError.h"
#include "game/SavegameFile.h"
#include "game/SavegameJson.h"

extern char** environ;

namespace delvora {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

#if defined(__SANITIZE_ADDRESS__)
// A sanitized game takes over a second to start; the release build makes the full count.
constexpr int kDefaultKills = 100;
#else
constexpr int kDefaultKills = 300;
#endif
constexpr int kLanes = 4;  // games running side by side, each on its own folder
// Log lines that mean a start lost the save or a save failed.
constexpr const char* kBadLines[] = {"no savegame", "damaged", "No valid savegame", "Error saving"};

// The files a write fills before renaming them over the twin and the main file.
constexpr const char* kScratchNames[] = {"savegame.dlv.tmp.writing", "savegame.dlv.writing"};

int EnvironmentInt(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::atoi(text) : fallback;
}

// A managed mine with money, so that a fall back to a new game (a purse of 10) shows, and
// money flows while the game runs.
std::string SeedSave() {
    Savegame s;
    SavegameMine mine;
    mine.mineName = "CoalMine";
    mine.money = "1e6";
    mine.warehouse.level = 100;
    mine.warehouse.manager = true;
    mine.elevator = {100, "5e4", "0e0", true, {}};
    mine.shafts = {{100, "1e3", true, {}}, {50, "0e0", true, {}}};
    s.mines = {mine};
    return SavegameJson::Write(s);
}

double Magnitude(const std::string& money) {
    const LargeNumber n = LargeNumber::Parse(money);
    return n.IsZero() ? -1e300 : std::log10(n.Get()) + n.GetExp();
}

struct FileId {
    ino_t inode = 0;
    std::int64_t mtimeNs = 0;
    bool operator==(const FileId&) const = default;
};

std::optional<FileId> IdOf(const fs::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return FileId{info.st_ino, info.st_mtim.tv_sec * 1'000'000'000LL + info.st_mtim.tv_nsec};
}

struct Tally {
    int kills = 0;
    int cleanExits = 0;    // the game finished its quit before the kill came
    int insideWrite = 0;   // a scratch file was being written
    int betweenFiles = 0;  // the twin was replaced, the main file not yet
    std::vector<std::string> failures;
};

// One game after another on one folder.
class Lane {
public:
    Lane(fs::path root, std::uint32_t seed) : root(std::move(root)), rng(seed) {
        fs::create_directories(DataDir());
        SavegameFile(SavePath()).Write(SeedSave());
        lastMagnitude = Magnitude("1e6");
    }

    void Run(int kills, Tally& tally) {
        while (tally.kills < kills && tally.failures.size() < 5) {
            RunOnce(tally);
        }
    }

private:
    fs::path DataDir() const { return root / "data"; }
    fs::path SavePath() const { return DataDir() / "savegame.dlv"; }
    fs::path LogPath() const { return root / "run.log"; }

    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }

    pid_t Spawn() {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, LogPath().c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        std::vector<std::string> args = {DELVORA_EXECUTABLE, "--headless", "--data-dir",
                                         DataDir().string(), "--scene",    "CoalMine"};
        std::vector<char*> argv;
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        pid_t pid = -1;
        const int error =
            posix_spawn(&pid, DELVORA_EXECUTABLE, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        return error == 0 ? pid : -1;
    }

    std::string Log() const {
        std::ifstream in(LogPath(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Until the game has started the mine (and loaded the save), or gave up.
    bool WaitUntilPlaying(pid_t pid) {
        const auto deadline = Clock::now() + std::chrono::seconds(30);
        while (Clock::now() < deadline) {
            if (Log().find("Loading savegame") != std::string::npos) {
                return true;
            }
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                reaped = status;
                return false;
            }
            std::this_thread::sleep_for(milliseconds(1));
        }
        return false;
    }

    // Until a new scratch file of that name is there, or a while has passed.
    void WaitForScratch(const char* name) const {
        const std::optional<FileId> before = IdOf(DataDir() / name);
        const auto deadline = Clock::now() + std::chrono::seconds(2);
        while (Clock::now() < deadline) {
            const std::optional<FileId> now = IdOf(DataDir() / name);
            if (now && now != before) {
                return;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
    }

    void RunOnce(Tally& tally) {
        reaped.reset();
        const std::optional<FileId> twinBefore = IdOf(DataDir() / "savegame.dlv.tmp");
        const pid_t pid = Spawn();
        if (pid < 0) {
            tally.failures.push_back("cannot start " + std::string(DELVORA_EXECUTABLE));
            return;
        }
        // Most kills follow a quit request, which makes the game save at once: the kill then
        // lands in or around that write. The others come at any moment of a start or a run
        // long enough for the periodic write.
        const int mode = Uniform(0, 9);
        if (mode == 0) {
            std::this_thread::sleep_for(milliseconds(Uniform(0, 3500)));
        } else if (mode <= 2) {
            std::this_thread::sleep_for(milliseconds(Uniform(0, 300)));
        } else if (WaitUntilPlaying(pid)) {
            // A quit in the first frame writes nothing: the save it would write was just loaded.
            std::this_thread::sleep_for(milliseconds(Uniform(settleMs / 2, settleMs)));
            kill(pid, SIGTERM);
            // Half of these wait for the write itself to begin, whatever the build's speed.
            if (Uniform(0, 1) == 0) {
                WaitForScratch(kScratchNames[Uniform(0, 1)]);
                std::this_thread::sleep_for(std::chrono::microseconds(Uniform(0, 3000)));
            } else {
                std::this_thread::sleep_for(std::chrono::microseconds(Uniform(0, 8000)));
            }
        }
        kill(pid, SIGKILL);
        int status = 0;
        if (reaped) {
            status = *reaped;
        } else {
            waitpid(pid, &status, 0);
        }
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) {
            ++tally.kills;
        } else if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
            ++tally.cleanExits;
            // Quit before its first frame was over: give slower builds more time to settle.
            if (IdOf(DataDir() / "savegame.dlv.tmp") == twinBefore) {
                settleMs = std::min(settleMs * 2, 1000);
            }
        } else {
            tally.failures.push_back("the game ended badly (status " + std::to_string(status) +
                                     "):\n" + Log());
            return;
        }
        Check(tally);
    }

    void Check(Tally& tally) {
        const std::string log = Log();
        for (const char* bad : kBadLines) {
            if (log.find(bad) != std::string::npos) {
                tally.failures.push_back(std::string("the game logged \"") + bad + "\":\n" + log);
                return;
            }
        }
        bool insideWrite = false;
        for (int i = 0; i < 2; ++i) {
            const std::optional<FileId> id = IdOf(DataDir() / kScratchNames[i]);
            if (id && id != lastScratch[i]) {
                lastScratch[i] = id;
                insideWrite = true;
            }
        }
        tally.insideWrite += insideWrite ? 1 : 0;
        // Every file there must be a complete save; the twin is the one the next start takes.
        std::optional<SavegameFile::Loaded> twin;
        std::optional<SavegameFile::Loaded> main;
        const SavegameFile file(SavePath());
        try {
            if (fs::exists(file.TwinPath())) {
                twin = SavegameFile::ReadFile(file.TwinPath());
            }
            if (fs::exists(file.MainPath())) {
                main = SavegameFile::ReadFile(file.MainPath());
            }
        } catch (const SavegameError& e) {
            tally.failures.push_back(std::string("a save file is not valid: ") + e.what());
            return;
        }
        const std::optional<SavegameFile::Loaded>& chosen = twin ? twin : main;
        if (!chosen) {
            tally.failures.push_back("both save files are gone");
            return;
        }
        if (twin && main && twin->text != main->text) {
            // Counted once per replaced twin: a later start may die before it writes.
            const std::optional<FileId> twinId = IdOf(file.TwinPath());
            if (twinId != lastTwinCounted) {
                lastTwinCounted = twinId;
                ++tally.betweenFiles;
            }
            if (Magnitude(twin->savegame.mines.at(0).money) <
                Magnitude(main->savegame.mines.at(0).money) - 1e-9) {
                tally.failures.push_back("the twin holds less money than the main file");
            }
        }
        const SavegameMine* mine = chosen->savegame.FindMine("CoalMine");
        if (mine == nullptr) {
            tally.failures.push_back("the save lost the mine's record");
            return;
        }
        // Nothing is spent in these runs: less money means an older state or a new game.
        const double magnitude = Magnitude(mine->money);
        if (magnitude < lastMagnitude - 1e-9) {
            tally.failures.push_back("the purse went back from 10^" +
                                     std::to_string(lastMagnitude) + " to " + mine->money);
        }
        lastMagnitude = magnitude;
    }

    fs::path root;
    std::mt19937 rng;
    std::optional<int> reaped;
    std::optional<FileId> lastScratch[2];
    int settleMs = 20;
    std::optional<FileId> lastTwinCounted;
    double lastMagnitude = 0;
};

TEST(SavegameCrashTest, KilledAtRandomTheGameAlwaysRestartsFromItsLastSave) {
    const int kills = EnvironmentInt("DELVORA_CRASH_KILLS", kDefaultKills);
    const auto seed = static_cast<std::uint32_t>(
        EnvironmentInt("DELVORA_CRASH_SEED", static_cast<int>(std::random_device{}() >> 1)));
    testing::SaveFolder folder;

    std::vector<Tally> tallies(kLanes);
    std::vector<std::thread> lanes;
    for (int i = 0; i < kLanes; ++i) {
        const int share = kills / kLanes + (i < kills % kLanes ? 1 : 0);
        lanes.emplace_back([&, i, share] {
            Lane lane(folder / ("lane" + std::to_string(i)), seed + static_cast<std::uint32_t>(i));
            lane.Run(share, tallies[static_cast<std::size_t>(i)]);
        });
    }
    for (std::thread& lane : lanes) {
        lane.join();
    }

    Tally total;
    for (const Tally& t : tallies) {
        total.kills += t.kills;
        total.cleanExits += t.cleanExits;
        total.insideWrite += t.insideWrite;
        total.betweenFiles += t.betweenFiles;
        total.failures.insert(total.failures.end(), t.failures.begin(), t.failures.end());
    }
    std::printf(
        "seed %u: %d kills, %d inside a file write, %d between the twin and the main "
        "file; %d clean quits\n",
        seed, total.kills, total.insideWrite, total.betweenFiles, total.cleanExits);
    RecordProperty("kills", total.kills);
    RecordProperty("killsInsideWrite", total.insideWrite);
    RecordProperty("killsBetweenFiles", total.betweenFiles);
    for (const std::string& failure : total.failures) {
        ADD_FAILURE() << "seed " << seed << ": " << failure;
    }
    EXPECT_GE(total.kills, kills);
}

}  // namespace
}  // namespace delvora
