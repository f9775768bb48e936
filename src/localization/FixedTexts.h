#pragma once

#include <string>
#include <string_view>

namespace delvora {

// The texts that the game's rules write in English (effect descriptions, "LEVEL 12" in the
// upgrade menus, "Level\n12" on the signs, durations such as "1h 5m ", the simulated ad's
// overlay), shown in the player's language. The rules keep their English bytes; only the label
// is translated, when its text is set. English shows them as written, except the cost effect,
// whose description says the opposite of what it does.
class FixedTexts {
public:
    static std::string ForLabel(std::string_view english);
    // The simulated ad's countdown, "Reward in 5 s".
    static std::string AdCountdown(int secondsLeft);
};

}  // namespace delvora
