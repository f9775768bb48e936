// LargeNumber's hot operations on a fixed mix of amounts from 1 to 1e300, beside the floor of
// plain doubles. A third of the pairs show the same text, a third are close, a third lie 15 or more
// orders apart.
//
// Two figures per operation. "throughput" (the plain names): every iteration works on its own
// pair, so the processor overlaps consecutive operations, as when the game adds up the shafts'
// outputs into separate totals or checks many prices in one frame. "latency" (the _Latency names):
// each iteration picks its pair through the result of the one before, so operations run strictly
// one after the other; BM_Floor_DoubleAdd_Latency shows what that chain costs by itself (a load
// and some index arithmetic). BM_AddSum50 is a running total over 50 amounts, a chain as well.

#include <benchmark/benchmark.h>

#include <bit>
#include <cstdint>

#include <charconv>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "core/LargeNumber.h"

namespace {

using delvora::LargeNumber;

constexpr std::size_t kPairs = 4096;  // a power of two, for cheap wrapping

// The next index, made to wait for `result`: mantissas are never negative and the mix has no
// negative exponent, so both shifted-out sign bits are 0, but the compiler cannot know that.
std::size_t NextIndexAfter(std::size_t i, const LargeNumber& result) {
    const std::uint64_t signs = (std::bit_cast<std::uint64_t>(result.Get()) >> 63) |
                                (static_cast<std::uint32_t>(result.GetExp()) >> 31);
    return (i + 1 + signs) & (kPairs - 1);
}

std::size_t NextIndexAfter(std::size_t i, bool result) {
    int bit = result;
    benchmark::DoNotOptimize(bit);  // from here on any int to the compiler
    return (i + 1 + static_cast<std::size_t>(bit & 2)) & (kPairs - 1);
}

std::size_t NextIndexAfter(std::size_t i, const delvora::NumberText& text) {
    return (i + 1 + (text.size() >> 7)) & (kPairs - 1);  // never over 47 characters
}

std::size_t NextIndexAfter(std::size_t i, double result) {
    return (i + 1 + (std::bit_cast<std::uint64_t>(result) >> 63)) & (kPairs - 1);
}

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
    state.SetLabel("throughput");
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
    state.SetLabel("throughput");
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
    state.SetLabel("throughput");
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
    state.SetLabel("throughput");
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
    state.SetLabel("throughput");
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
    state.SetLabel("throughput");
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(mix.a[i].IsLargerOrEqual(mix.b[i]));
        i = (i + 1) & (kPairs - 1);
    }
}
BENCHMARK(BM_IsLargerOrEqual);

void BM_GetAsString(benchmark::State& state) {
    const Mix& mix = GetMix();
    state.SetLabel("throughput");
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(mix.a[i].GetAsString());
        i = (i + 1) & (kPairs - 1);
    }
}
BENCHMARK(BM_GetAsString);

void BM_GetAsExpStr(benchmark::State& state) {
    const Mix& mix = GetMix();
    state.SetLabel("throughput");
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(mix.a[i].GetAsExpStr());
        i = (i + 1) & (kPairs - 1);
    }
}
BENCHMARK(BM_GetAsExpStr);

void BM_Parse(benchmark::State& state) {
    const Mix& mix = GetMix();
    state.SetLabel("throughput");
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
    state.SetLabel("throughput");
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
    state.SetLabel("throughput");
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(mix.plainA[i] >= mix.plainB[i]);
        i = (i + 1) & (kPairs - 1);
    }
}
BENCHMARK(BM_Floor_DoubleCompare);

void BM_Floor_ToChars(benchmark::State& state) {
    const Mix& mix = GetMix();
    state.SetLabel("throughput");
    std::size_t i = 0;
    char buffer[32];
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::to_chars(buffer, buffer + sizeof buffer, mix.plainA[i]));
        benchmark::ClobberMemory();
        i = (i + 1) & (kPairs - 1);
    }
}
BENCHMARK(BM_Floor_ToChars);

// Latency: the same operations, each waiting for the one before.
void BM_Add_Latency(benchmark::State& state) {
    const Mix& mix = GetMix();
    std::size_t i = 0;
    for (auto _ : state) {
        LargeNumber x = mix.a[i];
        x.Add(mix.b[i]);
        i = NextIndexAfter(i, x);
    }
    benchmark::DoNotOptimize(i);
    state.SetLabel("latency");
}
BENCHMARK(BM_Add_Latency);

void BM_AddDouble_Latency(benchmark::State& state) {
    const Mix& mix = GetMix();
    std::size_t i = 0;
    for (auto _ : state) {
        LargeNumber x = mix.a[i];
        x.Add(mix.factors[i] * 1000);
        i = NextIndexAfter(i, x);
    }
    benchmark::DoNotOptimize(i);
    state.SetLabel("latency");
}
BENCHMARK(BM_AddDouble_Latency);

void BM_Mul_Latency(benchmark::State& state) {
    const Mix& mix = GetMix();
    std::size_t i = 0;
    for (auto _ : state) {
        LargeNumber x = mix.a[i];
        x.Mul(mix.b[i]);
        i = NextIndexAfter(i, x);
    }
    benchmark::DoNotOptimize(i);
    state.SetLabel("latency");
}
BENCHMARK(BM_Mul_Latency);

void BM_MulDouble_Latency(benchmark::State& state) {
    const Mix& mix = GetMix();
    std::size_t i = 0;
    for (auto _ : state) {
        LargeNumber x = mix.a[i];
        x.Mul(mix.factors[i]);
        i = NextIndexAfter(i, x);
    }
    benchmark::DoNotOptimize(i);
    state.SetLabel("latency");
}
BENCHMARK(BM_MulDouble_Latency);

void BM_Take_Latency(benchmark::State& state) {
    const Mix& mix = GetMix();
    std::size_t i = 0;
    for (auto _ : state) {
        LargeNumber x = mix.a[i];
        x.Take(mix.b[i]);
        i = NextIndexAfter(i, x);
    }
    benchmark::DoNotOptimize(i);
    state.SetLabel("latency");
}
BENCHMARK(BM_Take_Latency);

void BM_IsLargerOrEqual_Latency(benchmark::State& state) {
    const Mix& mix = GetMix();
    std::size_t i = 0;
    for (auto _ : state) {
        i = NextIndexAfter(i, mix.a[i].IsLargerOrEqual(mix.b[i]));
    }
    benchmark::DoNotOptimize(i);
    state.SetLabel("latency");
}
BENCHMARK(BM_IsLargerOrEqual_Latency);

void BM_GetAsString_Latency(benchmark::State& state) {
    const Mix& mix = GetMix();
    std::size_t i = 0;
    for (auto _ : state) {
        i = NextIndexAfter(i, mix.a[i].GetAsString());
    }
    benchmark::DoNotOptimize(i);
    state.SetLabel("latency");
}
BENCHMARK(BM_GetAsString_Latency);

void BM_GetAsExpStr_Latency(benchmark::State& state) {
    const Mix& mix = GetMix();
    std::size_t i = 0;
    for (auto _ : state) {
        i = NextIndexAfter(i, mix.a[i].GetAsExpStr());
    }
    benchmark::DoNotOptimize(i);
    state.SetLabel("latency");
}
BENCHMARK(BM_GetAsExpStr_Latency);

void BM_Parse_Latency(benchmark::State& state) {
    const Mix& mix = GetMix();
    std::size_t i = 0;
    for (auto _ : state) {
        i = NextIndexAfter(i, LargeNumber::Parse(mix.stored[i]));
    }
    benchmark::DoNotOptimize(i);
    state.SetLabel("latency");
}
BENCHMARK(BM_Parse_Latency);

// A running total of 50 amounts, as the income overview sums the shafts: each addition waits for
// the one before. Time per addition.
void BM_AddSum50(benchmark::State& state) {
    const Mix& mix = GetMix();
    constexpr std::size_t kShafts = 50;
    std::size_t start = 0;
    for (auto _ : state) {
        LargeNumber total;
        for (std::size_t k = 0; k < kShafts; ++k) {
            total.Add(mix.a[(start + k) & (kPairs - 1)]);
        }
        benchmark::DoNotOptimize(total);
        start = (start + kShafts) & (kPairs - 1);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kShafts));
    state.SetLabel("latency, per 50 additions");
}
BENCHMARK(BM_AddSum50);

void BM_Floor_DoubleAdd_Latency(benchmark::State& state) {
    const Mix& mix = GetMix();
    std::size_t i = 0;
    for (auto _ : state) {
        double x = mix.plainA[i];
        x += mix.plainB[i];
        i = NextIndexAfter(i, x);
    }
    benchmark::DoNotOptimize(i);
    state.SetLabel("latency");
}
BENCHMARK(BM_Floor_DoubleAdd_Latency);

}  // namespace

BENCHMARK_MAIN();
