#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/Savegame.h"

namespace delvora {

class LargeNumber;

// The ad boost: income doubled for a number of seconds counted from a start instant on the wall
// clock, so it keeps running while the game is closed. Owned by the GameManager.
class BoostManager {
public:
    static constexpr std::int32_t SingleAdBoost = 14400;  // seconds one watched ad adds
    static constexpr std::int64_t kAdBoostBaseSeconds = SingleAdBoost;
    static constexpr std::int64_t kAdBoostMaxSeconds = 8 * SingleAdBoost;  // eight ads' worth

    class Boost {
    public:
        Boost(std::int64_t baseDuration, std::int64_t maxDuration);

        // Restarts now with no time left.
        void Enable();
        bool IsActive() const;
        // Whole seconds since the start; 0 when not enabled.
        std::int64_t GetTimeDiff() const;
        std::int64_t GetRemainingSeconds() const;
        std::int64_t GetDuration() const { return duration; }
        std::int64_t GetBaseDuration() const { return baseDuration; }
        std::int64_t GetMaxDuration() const { return maxDuration; }
        std::int64_t GetStartTime() const { return startTime; }
        bool IsEnabled() const { return enabled; }
        float GetMultiplier() const { return 2.0f; }
        // Adds seconds to what remains (a boost that is not running restarts now first).
        void ExtendDuration(std::int64_t dur);
        // More than maxDuration remaining restarts the boost now with exactly maxDuration.
        void ClampDuration();
        // A boost that is not running is reset; its duration is kept.
        void Refresh();
        // The countdown text, with the extra second countdowns show.
        std::string GetTimeAsString() const;
        SavegameBoost GetSavegame() const;
        void SetSavegame(const SavegameBoost& savegame);

    private:
        std::int64_t EndTicks() const;

        bool enabled = false;
        std::int64_t startTime = 0;  // ticks
        std::int64_t duration = 0;   // seconds from startTime
        std::int64_t baseDuration;   // seconds
        std::int64_t maxDuration;    // seconds
    };

    BoostManager();
    BoostManager(const BoostManager&) = delete;
    BoostManager& operator=(const BoostManager&) = delete;

    // 2 for each running boost, at least 1.
    float GetBoostMultiplier() const;
    void ApplyOnlineBoosts(LargeNumber& lnNum) const;
    // Adds the boosted share of idle earnings: each boost's seconds since its start, up to its
    // duration and to the time away, paid once more at the idle rate.
    void ApplyOfflineBoosts(LargeNumber& lnIdleIncome, double idleSeconds,
                            const LargeNumber& lnIdleMoneyPerSecond) const;
    void RefreshBoosts();
    void NewAdBoost();
    Boost& GetAdBoost() { return adBoost; }
    const Boost& GetAdBoost() const { return adBoost; }
    std::vector<SavegameBoost> GetSavegame() const;
    // Records whose id is no position of the list are ignored.
    void SetSavegame(const std::vector<SavegameBoost>& bb);

private:
    Boost adBoost{kAdBoostBaseSeconds, kAdBoostMaxSeconds};
    std::vector<Boost*> allBoosts;  // adBoost at 0
};

}  // namespace delvora
