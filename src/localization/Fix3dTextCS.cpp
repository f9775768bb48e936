/*
 * Shapes the scene's text in Start and puts it on the object's world-space renderer, or logs an
 * error naming the object without one.
 */
#include "localization/Fix3dTextCS.h"

#include "engine/ArabicShaper.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "localization/LabelText.h"

namespace delvora {

void Fix3dTextCS::Start() {
    if (!LabelText::SetWorldText(*gameObject(),
                                 engine::ArabicShaper::Shape(text, tashkeel, hinduNumbers))) {
        engine::Log::Error("Fix3dTextCS on " + gameObject()->name() + " has no text widget");
    }
}

}  // namespace delvora
