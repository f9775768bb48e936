// LargeNumber's hot operations on a fixed mix of amounts from 1 to 1e300, beside the floor of
// plain doubles. A third of the pairs show the same text, a third are close, a third lie 15 or more
// orders apart.

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "core/LargeNumber.h"

namespace {

using delvora::LargeNumber;

constexpr std::size_t kPairs = 4096;  // a power of two, for cheap wrapping

struct Mix {
    std::vector<LargeNumber> a, b;
    std::vector<double> plainA, plainB;
    std::vector<double> factors;
    std::vector<std::string> stored;
};

const Mix& GetMix() {
    static const Mix mix = [] {
        Mix m;
        std::mt19937 rng(12345);
        std::uniform_real_distribution<double> orders(0, 300);
        std::uniform_real_distribution<double> unit(0, 1);
        for (std::size_t i = 0; i < kPairs; ++i) {
            const double magnitude = orders(rng);
            const LargeNumber a(std::pow(10.0, magnitude), 0);
            double otherMagnitude = magnitude;
            switch (i % 3) {
                case 0:  // equal on screen
                    otherMagnitude += 1e-7 * unit(rng);
                    break;
                case 1:  // close
                    otherMagnitude += unit(rng) - 0.5;
                    break;
                default:  // 15 or more orders apart, either way round
                    otherMagnitude += (unit(rng) < 0.5 ? -1 : 1) * (15 + 10 * unit(rng));
                    break;
            }
            otherMagnitude = std::clamp(otherMagnitude, 0.0, 300.0);
            const LargeNumber b(std::pow(10.0, otherMagnitude), 0);
            m.a.push_back(a);
            m.b.push_back(b);
            m.plainA.push_back(std::pow(10.0, magnitude));
            m.plainB.push_back(std::pow(10.0, otherMagnitude));
            m.factors.push_back(0.5 + 3 * unit(rng));
            m.stored.push_back(a.GetAsExpStr());
        }
        return m;
    }();
    return mix;
}

void BM_Add(benchmark::State& state) {
    const Mix& mix = GetMix();
    std::size_t i = 0;
    for (auto _ : state) {
        LargeNumber x = mix.a[i];
        x.Add(mix.b[i]);
        benchmark::DoNotOptimize(x);
        i = (i + 1) & (kPairs - 1);
    }
}
BENCHMARK(BM_Add);

void BM_AddDouble(benchmark::State& state) {
    const Mix& mix = GetMix();
    std::size_t i = 0;
    for (auto _ : state) {
        LargeNumber x = mix.a[i];
        x.Add(mix.factors[i] * 1000);
        benchmark::DoNotOptimize(x);
        i = (i + 1) & (kPairs - 1);
    }
}
BENCHMARK(BM_AddDouble);

void BM_Mul(benchmark::State& state) {
    const Mix& mix = GetMix();
    std::size_t i = 0;
    for (auto _ : state) {
        LargeNumber x = mix.a[i];
        x.Mul(mix.b[i]);
        benchmark::DoNotOptimize(x);
        i = (i + 1) & (kPairs - 1);
    }
}
BENCHMARK(BM_Mul);

void BM_MulDouble(benchmark::State& state) {
    const Mix& mix = GetMix();
    std::size_t i = 0;
    for (auto _ : state) {
        LargeNumber x = mix.a[i];
        x.Mul(mix.factors[i]);
        benchmark::DoNotOptimize(x);
        i = (i + 1) & (kPairs - 1);
    }
}
BENCHMARK(BM_MulDouble);

void BM_Take(benchmark::State& state) {
    const Mix& mix = GetMix();
    std::size_t i = 0;
    for (auto _ : state) {
        LargeNumber x = mix.a[i];
        benchmark::DoNotOptimize(x.Take(mix.b[i]));
        benchmark::DoNotOptimize(x);
        i = (i + 1) & (kPairs - 1);
    }
}
BENCHMARK(BM_Take);

void BM_IsLargerOrEqual(benchmark::State& state) {
    const Mix& mix = GetMix();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(mix.a[i].IsLargerOrEqual(mix.b[i]));
        i = (i + 1) & (kPairs - 1);
    }
}
BENCHMARK(BM_IsLargerOrEqual);

void BM_GetAsString(benchmark::State& state) {
    const Mix& mix = GetMix();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(mix.a[i].GetAsString());
        i = (i + 1) & (kPairs - 1);
    }
}
BENCHMARK(BM_GetAsString);

void BM_GetAsExpStr(benchmark::State& state) {
    const Mix& mix = GetMix();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(mix.a[i].GetAsExpStr());
        i = (i + 1) & (kPairs - 1);
    }
}
BENCHMARK(BM_GetAsExpStr);

void BM_Parse(benchmark::State& state) {
    const Mix& mix = GetMix();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(LargeNumber::Parse(mix.stored[i]));
        i = (i + 1) & (kPairs - 1);
    }
}
BENCHMARK(BM_Parse);

// The floor: what plain doubles cost for the same work.
void BM_Floor_DoubleAdd(benchmark::State& state) {
    const Mix& mix = GetMix();
    std::size_t i = 0;
    for (auto _ : state) {
        double x = mix.plainA[i];
        benchmark::DoNotOptimize(x += mix.plainB[i]);
        i = (i + 1) & (kPairs - 1);
    }
}
BENCHMARK(BM_Floor_DoubleAdd);

void BM_Floor_DoubleCompare(benchmark::State& state) {
    const Mix& mix = GetMix();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(mix.plainA[i] >= mix.plainB[i]);
        i = (i + 1) & (kPairs - 1);
    }
}
BENCHMARK(BM_Floor_DoubleCompare);

void BM_Floor_ToChars(benchmark::State& state) {
    const Mix& mix = GetMix();
    std::size_t i = 0;
    char buffer[32];
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::to_chars(buffer, buffer + sizeof buffer, mix.plainA[i]));
        benchmark::ClobberMemory();
        i = (i + 1) & (kPairs - 1);
    }
}
BENCHMARK(BM_Floor_ToChars);

}  // namespace

BENCHMARK_MAIN();
