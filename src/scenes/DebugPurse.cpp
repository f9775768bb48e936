/*
 * Reads an amount of money from an environment variable and credits it through the game manager
 * one frame after the component starts. ReadRequestedAmount fills the amount and tells whether
 * there is anything to credit, and Start launches the task that pays it.
 */
#include "scenes/DebugPurse.h"

#include <cstdlib>
#include <exception>
#include <string>

#include "engine/Log.h"
#include "game/GameManager.h"

namespace delvora::scenes {

void DebugPurse::Start() {
    StartTask(CreditNextFrame());
}

engine::Task DebugPurse::CreditNextFrame() {
    co_await engine::NextFrame{};
    if (GameManager* game = GameManager::Instance()) {
        game->Earn(amount, false, true);
        engine::Log::Message(std::string("Debug money credited: ") + amount.GetAsString().str());
    }
}

bool DebugPurse::ReadRequestedAmount(LargeNumber& amount) {
    const char* text = std::getenv(kEnvironmentVariable);
    if (text == nullptr || *text == '\0') {
        return false;
    }
    std::string storageForm = text;
    // A plain number is the storage form with exponent 0.
    if (storageForm.find('e') == std::string::npos) {
        // So 1500 is parsed as 1500e0, while 1.5e3 goes through unchanged.
        storageForm += "e0";
    }
    try {
        amount = LargeNumber::Parse(storageForm);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string(kEnvironmentVariable) + " is not an amount (" + e.what() +
                             "); no debug money");
        return false;
    }
    return !amount.IsZero();
}

}  // namespace delvora::scenes
