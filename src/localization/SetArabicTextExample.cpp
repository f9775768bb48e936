/*
 * Puts one string on a screen label twice, as stored and then shaped, so the two can be compared
 * by eye.
 */
#include "localization/SetArabicTextExample.h"

#include "engine/ArabicShaper.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "localization/LabelText.h"

namespace delvora {

void SetArabicTextExample::Start() {
    // Both flags are false: diacritics are dropped and digits stay 0-9.
    const std::string shown = "This sentence (wrong display):\n" + text +
                              "\n\nWill appear correctly as:\n" +
                              engine::ArabicShaper::Shape(text, false, false);
    if (!LabelText::SetScreenText(*gameObject(), shown)) {
        engine::Log::Error("SetArabicTextExample on " + gameObject()->name() +
                           " has no text widget");
    }
}

}  // namespace delvora
