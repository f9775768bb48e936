#pragma once

#include <cstdint>

namespace delvora {

// A menu counts as open in Open and Opening.
enum class MenuState : std::int32_t {
    Open = 0,
    Closed = 1,
    Opening = 2,  // fading in and growing
    Closing = 3,  // fading out and shrinking
};

}  // namespace delvora
