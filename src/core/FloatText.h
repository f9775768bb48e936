#pragma once

#include <string>

namespace delvora {

// The shortest decimal text that reads back as the same float, without exponent for everyday
// magnitudes: 2 -> "2", 2.5 -> "2.5", 0.1f -> "0.1". Used where a factor is shown to the player.
std::string FloatToText(float value);

}  // namespace delvora
