/*
 * Lets callers upgrade an object by a given step and compare its level with the maximum.
 */
#pragma once

#include "mine/UpgradeStep.h"

namespace delvora {

class IUpgradable {
public:
    virtual ~IUpgradable() = default;
    virtual void UpgradeLevel(UpgradeStep upgradeStep) = 0;
    virtual int GetUpgradeLevel() const = 0;
    virtual int GetMaxUpgradeLevel() const = 0;
};

}  // namespace delvora
