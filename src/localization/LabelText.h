#pragma once

#include <string>

namespace engine {
class GameObject;
}

namespace delvora {

// Writes a text into the text widgets of an object: the screen-space widget text and the
// world-space text renderer. Each returns false when the object has no such widget.
class LabelText {
public:
    static bool SetScreenText(engine::GameObject& object, const std::string& text);
    static bool SetWorldText(engine::GameObject& object, const std::string& text);
};

}  // namespace delvora
