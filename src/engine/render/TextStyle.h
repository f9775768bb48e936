#pragma once

namespace engine {

enum class TextAlign { Left, Center, Right };

}  // namespace engine
