#include "localization/LabelText.h"

#include "engine/GameObject.h"

// FIXME: switch the bindings on once the text widgets' sources are in the engine (their headers
// are, but nothing links against them yet).
#if 0
#include "engine/render/TextRenderer.h"
#include "engine/widgets/Text.h"
#define DELVORA_HAS_SCREEN_TEXT 1
#define DELVORA_HAS_WORLD_TEXT 1
#endif

namespace delvora {
namespace {

template <typename Widget>
[[maybe_unused]] bool Write(engine::GameObject& object, const std::string& text) {
    Widget* widget = object.GetComponent<Widget>();
    if (widget == nullptr) {
        return false;
    }
    if constexpr (requires { widget->SetText(text); }) {
        widget->SetText(text);
    } else {
        widget->text = text;
    }
    return true;
}

}  // namespace

bool LabelText::SetScreenText(engine::GameObject& object, const std::string& text) {
#ifdef DELVORA_HAS_SCREEN_TEXT
    return Write<engine::widgets::Text>(object, text);
#else
    (void)object;
    (void)text;
    return false;
#endif
}

bool LabelText::SetWorldText(engine::GameObject& object, const std::string& text) {
#ifdef DELVORA_HAS_WORLD_TEXT
    return Write<engine::TextRenderer>(object, text);
#else
    (void)object;
    (void)text;
    return false;
#endif
}

}  // namespace delvora
