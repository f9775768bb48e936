/*
 * Runs the scene's text through RightToLeftText::Shape in Start and sets it on the screen widget;
 * a missing widget is only logged.
 */
#include "localization/FixGUITextCS.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "localization/LabelText.h"
#include "localization/RightToLeftText.h"

namespace delvora {

void FixGUITextCS::Start() {
    if (!LabelText::SetScreenText(*gameObject(),
                                  RightToLeftText::Shape(text, tashkeel, hinduNumbers))) {
        engine::Log::Error("FixGUITextCS on " + gameObject()->name() + " has no text widget");
    }
}

}  // namespace delvora
