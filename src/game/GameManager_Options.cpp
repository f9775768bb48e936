#include "engine/Application.h"
#include "engine/audio/MusicSource.h"
#include "engine/widgets/Canvas.h"
#include "game/GameManager.h"

namespace delvora {

void GameManager::ApplyGameOptions() {
    // The display form takes the number format from here, not from the store on every number.
    LargeNumber::SetNumberFormat(gameOptions.GetNumberFormat());
    if (musicAudioSrc != nullptr) {
        musicAudioSrc->SetPlaying(gameOptions.GetMusic());
    }
    // Every screen canvas of the mine, the menus' included; the world's buttons keep their size.
    const float scale = static_cast<float>(gameOptions.GetInterfaceScale()) / 100.0f;
    for (engine::widgets::Canvas* canvas : engine::FindObjectsOfType<engine::widgets::Canvas>()) {
        if (canvas->gameObject()->scene() == gameObject()->scene()) {
            canvas->interfaceScale = scale;
        }
    }
    UpdateTopLimit();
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

void GameManager::SetInterfaceScale(int percent) {
    gameOptions.SetInterfaceScale(percent);
    ApplyGameOptions();
}

}  // namespace delvora
