/*
 * Shapes the scene's text with the engine's ArabicShaper in Start and sets it on the screen
 * widget, logging an error if none exists.
 */
#include "localization/FixUIText.h"

#include "engine/ArabicShaper.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "localization/LabelText.h"

namespace delvora {

void FixUIText::Start() {
    if (!LabelText::SetScreenText(*gameObject(),
                                  engine::ArabicShaper::Shape(text, tashkeel, hinduNumbers))) {
        engine::Log::Error("FixUIText on " + gameObject()->name() + " has no text widget");
    }
}

}  // namespace delvora
