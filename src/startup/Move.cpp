/*
 * Shifts its object left by frame time; crossing from 8 to -8 takes 64 seconds.
 */
#include "startup/Move.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace delvora {

void Move::Update() {
    engine::Vec3& p = transform()->localPosition;
    p.x -= kUnitsPerSecond * engine::Time::deltaTime();
    if (p.x < kLeftEdgeX) {
        p.x = kRightEdgeX;
    }
}

}  // namespace delvora
