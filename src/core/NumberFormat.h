#pragma once

#include <cstdint>

namespace delvora {

// How amounts of 1000 and more are written: "1.5 K" or "1.5e3". Stored as its integer in the
// options, so values other than these two can reach the display; they count as letter codes.
enum class NumberFormat : std::int32_t {
    LetterCode = 0,
    Scientific = 1,
};

}  // namespace delvora
