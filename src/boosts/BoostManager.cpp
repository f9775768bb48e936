/*
 * Stores each income boost as a start instant and a duration and works out the rest from the clock
 * when asked, so nothing here has to tick. A watched ad extends the boost, online income is
 * multiplied while it runs, and offline income gets an extra share based on the seconds since its
 * start. ApplyOfflineBoosts has to run before RefreshBoosts, because refreshing an expired boost
 * disables it and its share would be lost.
 */
#include "boosts/BoostManager.h"

#include <algorithm>
#include <cmath>

#include "core/LargeNumber.h"
#include "core/Util.h"

namespace delvora {

// --- Boost

BoostManager::Boost::Boost(std::int64_t baseDuration, std::int64_t maxDuration)
    : baseDuration(baseDuration), maxDuration(maxDuration) {
    ClampDuration();
}

void BoostManager::Boost::Enable() {
    startTime = Util::GetTicksNow();
    // With a zero duration the end equals the start, so the boost stays inactive until
    // ExtendDuration adds seconds.
    duration = 0;
    enabled = true;
}

std::int64_t BoostManager::Boost::EndTicks() const {
    return Util::AddTicks(startTime, Util::ConvertSecondsToUnit(duration));
}

bool BoostManager::Boost::IsActive() const {
    return enabled && Util::GetTicksNow() < EndTicks();
}

std::int64_t BoostManager::Boost::GetTimeDiff() const {
    if (!enabled) {
        return 0;
    }
    return Util::ConvertUnitToSeconds(Util::SubtractTicks(Util::GetTicksNow(), startTime));
}

// Both operands are seconds here. The result is negative once an enabled boost has run out, while
// a disabled one reports its whole kept duration.
std::int64_t BoostManager::Boost::GetRemainingSeconds() const {
    return Util::SubtractTicks(duration, GetTimeDiff());
}

void BoostManager::Boost::ExtendDuration(std::int64_t dur) {
    // Restarting first drops the expired duration; otherwise the new seconds would count from the
    // old start and could already be partly over.
    if (!IsActive()) {
        Enable();
    }
    duration = Util::AddTicks(duration, dur);
    ClampDuration();
}

void BoostManager::Boost::ClampDuration() {
    if (GetRemainingSeconds() <= maxDuration) {
        return;
    }
    // Duration and start change together, or the elapsed time would be subtracted from the new
    // maximum. With 110000 seconds left, one more ad makes 124400, which is cut to 115200 counted
    // from now.
    duration = maxDuration;
    startTime = Util::GetTicksNow();
}

void BoostManager::Boost::Refresh() {
    if (!IsActive()) {
        startTime = 0;
        enabled = false;
    }
}

std::string BoostManager::Boost::GetTimeAsString() const {
    return Util::FormatTimeStr(Util::SubtractTicks(EndTicks(), Util::GetTicksNow()), true);
}

SavegameBoost BoostManager::Boost::GetSavegame() const {
    SavegameBoost record;
    record.startTime = startTime;
    record.enabled = enabled;
    record.duration = duration;
    return record;
}

void BoostManager::Boost::SetSavegame(const SavegameBoost& savegame) {
    startTime = savegame.startTime;
    enabled = savegame.enabled;
    duration = savegame.duration;
}

// --- BoostManager

BoostManager::BoostManager() {
    // The list points into this object, and a boost's position in it is its id in the savegame, so
    // changing the order would mix up saved records.
    allBoosts.push_back(&adBoost);
}

float BoostManager::GetBoostMultiplier() const {
    // The sum starts at 0, not 1, so that one running boost gives exactly 2; the max below
    // supplies the 1 when none runs.
    float multiplier = 0;
    for (const Boost* boost : allBoosts) {
        if (boost->IsActive()) {
            multiplier += boost->GetMultiplier();
        }
    }
    return std::max(1.0f, multiplier);
}

void BoostManager::ApplyOnlineBoosts(LargeNumber& lnNum) const {
    const float multiplier = GetBoostMultiplier();
    if (multiplier > 1) {
        lnNum.Mul(multiplier);
    }
}

void BoostManager::ApplyOfflineBoosts(LargeNumber& lnIdleIncome, double idleSeconds,
                                      const LargeNumber& lnIdleMoneyPerSecond) const {
    // A time away that is not a number pays no boosted share (and must not reach the mantissa).
    if (!std::isfinite(idleSeconds)) {
        return;
    }
    for (const Boost* boost : allBoosts) {
        const std::int64_t diff = boost->GetTimeDiff();
        if (diff <= 0) {
            continue;
        }
        double boostedSeconds =
            std::min(static_cast<double>(diff), static_cast<double>(boost->GetDuration()));
        boostedSeconds = std::min(boostedSeconds, idleSeconds);
        if (boostedSeconds <= 0) {
            continue;
        }
        // The multiplication works on a copy, since the rate belongs to the caller and the next
        // boost needs it unchanged.
        LargeNumber extra;
        extra.Set(lnIdleMoneyPerSecond);
        extra.Mul(boostedSeconds);
        lnIdleIncome.Add(extra);
    }
}

void BoostManager::RefreshBoosts() {
    for (Boost* boost : allBoosts) {
        boost->Refresh();
    }
}

void BoostManager::NewAdBoost() {
    adBoost.ExtendDuration(SingleAdBoost);
}

std::vector<SavegameBoost> BoostManager::GetSavegame() const {
    std::vector<SavegameBoost> records;
    for (std::size_t i = 0; i < allBoosts.size(); ++i) {
        SavegameBoost record = allBoosts[i]->GetSavegame();
        record.id = static_cast<std::int32_t>(i);
        records.push_back(record);
    }
    return records;
}

void BoostManager::SetSavegame(const std::vector<SavegameBoost>& bb) {
    for (const SavegameBoost& record : bb) {
        if (record.id >= 0 && static_cast<std::size_t>(record.id) < allBoosts.size()) {
            allBoosts[static_cast<std::size_t>(record.id)]->SetSavegame(record);
        }
    }
}

}  // namespace delvora
