#pragma once

namespace delvora {

class LargeNumber;

// Told once per frame pass, at most, after the purse changed; lnNewMoney is the purse itself.
class IMoneyUpdate {
public:
    virtual ~IMoneyUpdate() = default;
    virtual void OnMoneyUpdate(const LargeNumber& lnNewMoney) = 0;
};

}  // namespace delvora
