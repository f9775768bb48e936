#pragma once

#include <cstdint>

namespace delvora {

// How many levels one purchase buys: x1 (0), x10 (1), x50 (2), Max (3). Defined with the
// workplaces; an opaque declaration is all an upgradable needs.
enum class UpgradeStep : std::int32_t;

class IUpgradable {
public:
    virtual ~IUpgradable() = default;
    virtual void UpgradeLevel(UpgradeStep upgradeStep) = 0;
    virtual int GetUpgradeLevel() const = 0;
    virtual int GetMaxUpgradeLevel() const = 0;
};

}  // namespace delvora
