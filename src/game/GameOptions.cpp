/*
 * Keeps the player's options as integers in the preference store and converts them back on
 * reading. Reads go through ReadInt and writes through WriteInt, and both ask Store for the
 * running application's preferences. Interface scales are snapped to an offered value in both
 * directions, while the language comes from the device and is not stored.
 */
#include "game/GameOptions.h"

#include <cstdlib>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/SystemInfo.h"
#include "localization/LocalizationManager.h"

namespace delvora {

namespace {
constexpr int kMusicDefault = 1;
constexpr int kSoundDefault = 1;
constexpr int kNumberFormatDefault = 0;
constexpr int kInterfaceScaleDefault = 100;

// Looked up afresh on each call, so no pointer is held past the application; null while none is
// running.
engine::Preferences* Store() {
    engine::Application* app = engine::Application::Current();
    return app != nullptr ? &app->preferences() : nullptr;
}

// Without a store the default is the answer, so the getters need no check of their own.
int ReadInt(const std::string& key, int defaultValue) {
    engine::Preferences* store = Store();
    return store != nullptr ? store->GetInt(key, defaultValue) : defaultValue;
}

// Saved at once so a change survives a crash right after it.
void WriteInt(const std::string& key, int value) {
    engine::Preferences* store = Store();
    if (store == nullptr) {
        engine::Log::Error("Option " + key + " not stored: no application is running");
        return;
    }
    store->SetInt(key, value);
    store->Save();
}

}  // namespace

bool GameOptions::GetMusic() const {
    // Only a stored 1 counts as on; 0, 2 or -1 all read as off.
    return ReadInt(Option_Music, kMusicDefault) == 1;
}

void GameOptions::SetMusic(bool state) {
    WriteInt(Option_Music, state ? 1 : 0);
}

bool GameOptions::GetSound() const {
    return ReadInt(Option_Sound, kSoundDefault) == 1;
}

void GameOptions::SetSound(bool state) {
    WriteInt(Option_Sound, state ? 1 : 0);
}

NumberFormat GameOptions::GetNumberFormat() const {
    return static_cast<NumberFormat>(ReadInt(Option_Number_Format, kNumberFormatDefault));
}

void GameOptions::SetNumberFormat(NumberFormat numberFormat) {
    WriteInt(Option_Number_Format, static_cast<int>(numberFormat));
}

// For 140 the distances shrink from 40 to 15 to 10, so 150 wins; anything below 100 gives 100,
// anything above 200 gives 200.
int GameOptions::NearestInterfaceScale(int percent) {
    int nearest = kInterfaceScales[0];
    for (int offered : kInterfaceScales) {
        // Widened first, since a stored value near the limits of int would overflow the
        // subtraction.
        if (std::abs(static_cast<long long>(offered) - percent) <
            std::abs(static_cast<long long>(nearest) - percent)) {
            nearest = offered;
        }
    }
    return nearest;
}

int GameOptions::GetInterfaceScale() const {
    return NearestInterfaceScale(ReadInt(Option_Interface_Scale, kInterfaceScaleDefault));
}

void GameOptions::SetInterfaceScale(int percent) {
    // Snapped before storing, so 140 is written as 150.
    WriteInt(Option_Interface_Scale, NearestInterfaceScale(percent));
}

std::string GameOptions::GetLanguage() const {
    // One mapping for the options and the text tables. Arabic needs an explicit --lang choice,
    // which only the text tables honour, so a device set to Arabic gets English here.
    return LocalizationManager::TableNameForLanguage(engine::SystemInfo::GetSystemLanguage(),
                                                     false);
}

}  // namespace delvora
