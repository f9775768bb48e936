#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/testing/Harness.h"
#include "game/GameManager.h"
#include "game/Savegame.h"
#include "mine/Elevator.h"
#include "mine/Shaft.h"
#include "mine/ShaftManager.h"
#include "mine/Warehouse.h"
#include "scenes/CoalMineScene.h"

// A full mine (50 shafts at level 100, every workplace managed) plays an hour of game time on the
// harness's fixed fake clock, and its save text every ten minutes must be exactly the recorded
// one. Faster code must not change a single outcome.
//
// The balance the recording was made with: today the game's own data file. When the game is
// retuned, point this at a frozen copy of the old balance under tests/data/ instead of recording
// anew, so that the test keeps guarding the simulation rather than the numbers.
//
// To record (only when the rules themselves change): DELVORA_RECORD_GOLDEN=1.
namespace {

const std::filesystem::path kBalanceFile = std::filesystem::path(DELVORA_TEST_DATA_DIR) / ".." /
                                           ".." / "assets" / "data" / "coal_mine.json";
const std::filesystem::path kRecording =
    std::filesystem::path(DELVORA_TEST_DATA_DIR) / "full_mine_hour.saves";

constexpr int kShafts = 50;
constexpr int kLevel = 100;
constexpr int kCheckpoints = 6;
constexpr double kSecondsBetweenCheckpoints = 600;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> PlayFullMineForAnHour() {
    unsetenv("DELVORA_DEBUG_MONEY");
    engine::testing::Harness harness;
    harness.App().scenes().AddToBuildOrder({"FullMine", [](engine::Scene& scene) {
                                                delvora::scenes::BuildCoalMineSceneWithBalance(
                                                    scene, kBalanceFile);
                                            }});
    harness.LoadScene("FullMine");
    delvora::GameManager* game = delvora::GameManager::Instance();

    // The managed pre-run of a starting shaft draws a random number of runs: a fixed seed each.
    delvora::ShaftManager* shafts = game->GetShaftManager();
    for (int i = 0; i < delvora::ShaftManager::MaxShafts; ++i) {
        auto engine = std::make_shared<std::minstd_rand>(static_cast<unsigned>(i + 1));
        shafts->GetShaftAt(i)->randomRange = [engine](int minInclusive, int maxExclusive) {
            return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(*engine);
        };
    }

    delvora::SavegameMine mine;
    mine.shafts.resize(kShafts);
    for (delvora::SavegameMineShaft& shaft : mine.shafts) {
        shaft.level = kLevel;
        shaft.manager = true;
    }
    shafts->SetSavegame(mine);
    delvora::SavegameElevator elevator;
    elevator.level = kLevel;
    elevator.manager = true;
    game->GetElevator()->SetSavegame(elevator);
    delvora::SavegameWarehouse warehouse;
    warehouse.level = kLevel;
    warehouse.manager = true;
    game->GetWarehouse()->SetSavegame(warehouse);

    std::vector<std::string> saves;
    for (int i = 0; i < kCheckpoints; ++i) {
        harness.RunFor(kSecondsBetweenCheckpoints);
        game->WriteSavegame(true);
        std::string text = ReadFile(harness.DataDir() / "savegame.dlv");
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
            text.pop_back();
        }
        saves.push_back(std::move(text));
    }
    return saves;
}

TEST(FullMineHourTest, PlaysExactlyAsRecorded) {
    const std::vector<std::string> saves = PlayFullMineForAnHour();
    ASSERT_EQ(saves.size(), static_cast<std::size_t>(kCheckpoints));
    for (const std::string& save : saves) {
        ASSERT_FALSE(save.empty());
        ASSERT_EQ(save.find('\n'), std::string::npos) << "one save per line";
    }
    // The purse grows between checkpoints: the recording is of a mine at work.
    ASSERT_NE(saves.front(), saves.back());

    if (std::getenv("DELVORA_RECORD_GOLDEN") != nullptr) {
        std::ofstream out(kRecording, std::ios::binary | std::ios::trunc);
        for (const std::string& save : saves) {
            out << save << '\n';
        }
        ASSERT_TRUE(out.good()) << "cannot write " << kRecording;
        GTEST_SKIP() << "recorded " << kRecording;
    }

    std::istringstream recording(ReadFile(kRecording));
    std::vector<std::string> expected;
    for (std::string line; std::getline(recording, line);) {
        expected.push_back(line);
    }
    ASSERT_EQ(expected.size(), saves.size()) << "missing or short recording " << kRecording;
    for (std::size_t i = 0; i < saves.size(); ++i) {
        EXPECT_EQ(saves[i], expected[i]) << "after " << (i + 1) * 10 << " minutes";
    }
}

}  // namespace
