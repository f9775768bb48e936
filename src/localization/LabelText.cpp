/*
 * Finds the matching widget on the object and passes the text on unchanged, so any shaping must be
 * done beforehand. A false result is the caller's only sign that nothing was set.
 */
#include "localization/LabelText.h"

#include "engine/GameObject.h"
#include "engine/render/TextRenderer.h"
#include "engine/widgets/Text.h"

namespace delvora {

bool LabelText::SetScreenText(engine::GameObject& object, const std::string& text) {
    auto* label = object.GetComponent<engine::widgets::Text>();
    if (label == nullptr) {
        return false;
    }
    label->SetText(text);
    return true;
}

bool LabelText::SetWorldText(engine::GameObject& object, const std::string& text) {
    auto* label = object.GetComponent<engine::TextRenderer>();
    if (label == nullptr) {
        return false;
    }
    label->SetText(text);
    return true;
}

}  // namespace delvora
