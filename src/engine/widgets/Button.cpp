/*
 * A completed click raises onClick, which runs the subscribed actions.
 */
#include "engine/widgets/Button.h"

namespace engine::widgets {

void Button::OnClick() {
    onClick.Raise();
}

}  // namespace engine::widgets
