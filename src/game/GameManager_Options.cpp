#include "engine/audio/MusicSource.h"
#include "game/GameManager.h"

namespace delvora {

void GameManager::ApplyGameOptions() {
    // The display form takes the number format from here, not from the store on every number.
    LargeNumber::SetNumberFormat(gameOptions.GetNumberFormat());
    if (musicAudioSrc != nullptr) {
        musicAudioSrc->SetPlaying(gameOptions.GetMusic());
    }
}

void GameManager::ToggleMusic(bool musicActive) {
    gameOptions.SetMusic(musicActive);
    ApplyGameOptions();
}

void GameManager::ToggleSound(bool soundActive) {
    gameOptions.SetSound(soundActive);
    ApplyGameOptions();
}

void GameManager::SetNumberFormat(int newFormat) {
    gameOptions.SetNumberFormat(static_cast<NumberFormat>(newFormat));
    ApplyGameOptions();
    // Every money listener redraws its amounts in the new format on the next pass.
    moneyChanged = true;
}

}  // namespace delvora
