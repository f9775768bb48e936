/*
 * Resizes the elevator column and its tap area to the shaft count every frame.
 */
#include "scenes/ElevatorColumnLook.h"

#include "engine/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "mine/ShaftManager.h"

namespace delvora::scenes {

void ElevatorColumnLook::Update() {
    const float height = kTileHeightUnits * static_cast<float>(shafts->GetShaftCount() + 1);
    column->size.y = height;
    if (tapArea != nullptr) {
        tapArea->size.y = height;
        // With 4 shafts the height is 15 and the offset -7.5.
        tapArea->offset.y = -height / 2;
    }
}

}  // namespace delvora::scenes
