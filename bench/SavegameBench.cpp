// The save of a fully built mine (fifty managed shafts, each with an effect, nine barriers, the
// boost): turning it into text, reading and checking the text as a load does, and writing the
// file pair to disk, where the four flushes to the disk are the cost.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "game/Savegame.h"
#include "game/SavegameFile.h"
#include "game/SavegameJson.h"

namespace {

delvora::Savegame FullMine() {
    delvora::Savegame s;
    s.meta.timestamp = 639028224000000000;
    delvora::SavegameMine mine;
    mine.mineName = "CoalMine";
    mine.money = "123.456789012345e96";
    mine.lastCollectTimestamp = 639028220000000000;
    mine.warehouse = {3000, "", true, {{1, 639028200000000000, 1}}};
    mine.elevator = {3000, "12.5e90", "7.25e90", true, {{0, 639028200000000000, 0}}};
    for (int i = 0; i < 50; ++i) {
        mine.shafts.push_back({900,
                               "345.678901234567e" + std::to_string(3 * i),
                               true,
                               {{i % 3, 639028100000000000 + i, i % 3}}});
    }
    for (int i = 0; i < 9; ++i) {
        mine.barriers.push_back({i > 4, 639027000000000000, 0, i % 3, 639027100000000000});
    }
    mine.boosts = {{0, 639028220000000000, true, 115200}};
    s.mines = {mine};
    return s;
}

void BM_SavegameToText(benchmark::State& state) {
    const delvora::Savegame s = FullMine();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = delvora::SavegameJson::Write(s);
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SavegameToText);

void BM_SavegameReadAndCheck(benchmark::State& state) {
    const std::string text = delvora::SavegameJson::Write(FullMine());
    for (auto _ : state) {
        benchmark::DoNotOptimize(delvora::SavegameFile::Parse(text));
    }
}
BENCHMARK(BM_SavegameReadAndCheck);

// Twin and main file, each written beside, flushed, renamed and its folder flushed.
void BM_SavegameWriteFilePair(benchmark::State& state) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "delvora-save-bench-XXXXXX").string();
    const std::filesystem::path folder = mkdtemp(pattern.data());
    const delvora::SavegameFile file(folder / "savegame.dlv");
    const std::string text = delvora::SavegameJson::Write(FullMine());
    for (auto _ : state) {
        file.Write(text);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SavegameWriteFilePair)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
