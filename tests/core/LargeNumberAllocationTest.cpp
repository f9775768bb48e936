// The hot operations of LargeNumber must not touch the heap: affordability checks and money labels
// run every frame. This file counts allocations through a replaced global operator new, which
// then serves the whole core_tests binary.

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>

#include "core/LargeNumber.h"

namespace {
long allocationCount = 0;
}  // namespace

void* operator new(std::size_t size) {
    ++allocationCount;
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace delvora {
namespace {

TEST(LargeNumberAllocationTest, HotOperationsAllocateNothing) {
    {
        const long start = allocationCount;
        std::string probe(100, 'x');
        volatile char used = probe[50];
        (void)used;
        ASSERT_GT(allocationCount, start) << "the counting operator new is not in use";
    }
    LargeNumber purse(1.5, 6);
    const LargeNumber price(999.996, 3);
    const LargeNumber lookalike(1.50001, 6);
    LargeNumber::Parse("1e0");  // the first use builds the tables
    const long before = allocationCount;

    purse.Add(price);
    purse.Mul(LargeNumber(2, 0));
    purse.Add(1234.5);
    purse.Mul(3600);
    EXPECT_TRUE(purse.Take(price));
    EXPECT_TRUE(purse.IsLargerOrEqual(lookalike));
    EXPECT_TRUE(lookalike.IsLargerOrEqual(LargeNumber(1.5, 6)));  // decided by the display rule
    const NumberText shown = price.GetAsString();
    const NumberText stored = purse.GetAsExpStr();
    const LargeNumber back = LargeNumber::Parse(stored.view());
    LargeNumber::SetNumberFormat(NumberFormat::Scientific);
    const NumberText scientific = price.GetAsString();
    LargeNumber::SetNumberFormat(NumberFormat::LetterCode);

    EXPECT_EQ(allocationCount, before);
    EXPECT_EQ(shown, "1000 K");
    EXPECT_EQ(scientific, "1000e3");
    EXPECT_EQ(back.GetAsString(), purse.GetAsString());
}

}  // namespace
}  // namespace delvora
