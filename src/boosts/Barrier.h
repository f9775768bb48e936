#pragma once

#include <cstdint>
#include <optional>

#include "core/LargeNumber.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Task.h"
#include "engine/ads/RewardedVideoAd.h"
#include "game/IFrameUpdate.h"
#include "game/IMoneyUpdate.h"
#include "game/Savegame.h"

namespace engine {
class GameObject;
class TextRenderer;
}  // namespace engine

namespace delvora {

class UIButton;
class UIProgressBar;
class Workplace;

// A barrier under a shaft that locks the mine below it; being active is being locked. The player
// buys it once the shaft above is open, waits out its lock timer (ads take time off) and opens
// it. The timer runs on the wall clock, so it keeps running while the game is closed.
class Barrier : public engine::Component, public IMoneyUpdate, public IFrameUpdate {
public:
    static constexpr int MaxAdCount = 2;  // ads allowed in one chain
    static constexpr std::int64_t DefaultLockSeconds = 3600;
    static constexpr std::int64_t AdWaitSeconds = 3600;
    static constexpr std::int64_t AdTimeReductionSeconds = 1800;

    Barrier();
    ~Barrier() override;

    // Set by the scene.
    UIProgressBar* progressTime = nullptr;
    UIButton* btnBuyUnlock = nullptr;
    UIButton* btnUnlock = nullptr;
    UIButton* btnTimeReduction = nullptr;
    engine::TextRenderer* txtBuyCost = nullptr;
    engine::TextRenderer* txtUnlockTime = nullptr;
    engine::TextRenderer* txtAdTime = nullptr;
    engine::GameObject* explo = nullptr;  // a child until the barrier opens
    // On the model only; the shaft manager numbers its copies.
    int shaftNum = 0;  // the shaft the barrier sits under, counted from 0

    void Init(int sNum, std::int64_t bTimeSeconds);
    void SetLockTime(std::int64_t timeInSeconds);

    void RefreshUnlockButton();
    void OnWorkplaceUpdate(Workplace* w);
    void OnMoneyUpdate(const LargeNumber& money) override;
    void OnFrameUpdate() override;

    // Locked (true) shows the barrier; open (false) hides it with all its controls.
    void SetLockState(bool b);
    bool IsLocked() const;
    bool CanUnlock() const;
    // The hour after the last ad has not passed yet.
    bool IsAdTimeExceeded() const;

    // Button actions.
    void BuyUnlock();
    void Unlock();
    void TimeReduction();

    // Launches the lock timer once; later calls do nothing.
    void StartUnlockTimer();
    void HandleRewardBasedVideoRewarded(const engine::AdReward& reward);

    SavegameBarrier GetSavegame() const;
    void SetSavegame(const SavegameBarrier& record);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    std::int64_t GetLockTime() const { return LockTime; }
    const LargeNumber& GetCost() const { return lnCost; }
    std::int64_t GetLockStartTime() const { return lockStartTime; }
    int GetAdCounter() const { return adCounter; }
    std::int64_t GetAdLastTime() const { return adLastTime; }
    bool IsTimerStarted() const { return coLock.has_value(); }

private:
    engine::Task CoLock();
    void ShowTimerControls();
    void ShowUnlockButton();
    void RefreshTimerTexts(std::int64_t now);
    bool IsAdChainFull() const;

    std::int64_t LockTime;           // ticks
    std::int64_t lockStartTime = 0;  // ticks; moved earlier by each ad
    // Never cleared: once set, the timer counts as started for the rest of the barrier's life.
    std::optional<engine::TaskHandle> coLock;
    LargeNumber lnCost{100, 0};
    int adCounter = 0;
    std::int64_t adLastTime = 0;  // ticks
    const std::int64_t AdWaitInterval;
    const std::int64_t AdTimeReduction;

    engine::Event<engine::AdReward>::Token rewardToken = 0;
};

}  // namespace delvora
