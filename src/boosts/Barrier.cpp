#include "boosts/Barrier.h"

#include "core/Util.h"
#include "engine/GameObject.h"

namespace delvora {

namespace {
constexpr std::int64_t kDefaultLockSeconds = 3600;
}  // namespace

Barrier::Barrier() {
    SetLockTime(kDefaultLockSeconds);
}

void Barrier::Init(int sNum, std::int64_t bTimeSeconds) {
    shaftNum = sNum;
    SetLockTime(bTimeSeconds);
    lnCost = LargeNumber(100, sNum);
}

void Barrier::SetLockTime(std::int64_t timeInSeconds) {
    LockTime = Util::ConvertSecondsToUnit(timeInSeconds);
}

void Barrier::SetLockState(bool b) {
    gameObject()->SetActive(b);
}

bool Barrier::IsLocked() const {
    return gameObject()->activeSelf();
}

}  // namespace delvora
