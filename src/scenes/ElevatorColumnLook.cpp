#include "scenes/ElevatorColumnLook.h"

#include "engine/render/SpriteRenderer.h"
#include "mine/ShaftManager.h"

namespace delvora::scenes {

void ElevatorColumnLook::Update() {
    const float height = kTileHeightUnits * static_cast<float>(shafts->GetShaftCount() + 1);
    column->size.y = height;
}

}  // namespace delvora::scenes
