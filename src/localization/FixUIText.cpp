#include "localization/FixUIText.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "localization/LabelText.h"
#include "localization/RightToLeftText.h"

namespace delvora {

void FixUIText::Start() {
    if (!LabelText::SetScreenText(*gameObject(),
                                  RightToLeftText::Shape(text, tashkeel, hinduNumbers))) {
        engine::Log::Error("FixUIText on " + gameObject()->name() + " has no text widget");
    }
}

}  // namespace delvora
