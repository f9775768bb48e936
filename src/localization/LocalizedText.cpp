/*
 * Looks the key up through the run's LocalizationManager and writes the result to the object's
 * text widgets; a missing manager or widget is logged, not thrown.
 */
#include "localization/LocalizedText.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "localization/LabelText.h"
#include "localization/LocalizationManager.h"

namespace delvora {

void LocalizedText::Start() {
    UpdateLocalization();
}

void LocalizedText::UpdateLocalization() {
    LocalizationManager* manager = LocalizationManager::instance();
    if (manager == nullptr) {
        engine::Log::Error("No LocalizationManager for the label \"" + key + "\" on " +
                           gameObject()->name());
        return;
    }
    const std::string value = manager->GetLocalizedValue(key);
    // Both calls run before the test: joined directly by ||, a successful screen text would skip
    // the world text.
    const bool screen = LabelText::SetScreenText(*gameObject(), value);
    const bool world = LabelText::SetWorldText(*gameObject(), value);
    if (!screen && !world) {
        engine::Log::Error("The label \"" + key + "\" on " + gameObject()->name() +
                           " has no text widget");
    }
}

}  // namespace delvora
