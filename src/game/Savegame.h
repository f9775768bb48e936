#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace delvora {

// The records of the save file: plain values, in the member order the file is written in. Each
// workplace, barrier and boost fills and reads its own record.

struct SavegameWorkplaceEffect {
    std::int32_t id = 0;         // index among the workplace's possible effects
    std::int64_t startTime = 0;  // ticks
    std::int32_t state = 0;

    bool operator==(const SavegameWorkplaceEffect&) const = default;
};

struct SavegameWarehouse {
    std::int32_t level = 1;
    std::string storedMoney;  // kept for the file's layout; always empty
    bool manager = false;
    std::vector<SavegameWorkplaceEffect> effects;

    bool operator==(const SavegameWarehouse&) const = default;
};

struct SavegameElevator {
    std::int32_t level = 1;
    std::string storedMoneyBuilding;  // storage form of a LargeNumber
    std::string storedMoneyElevator;
    bool manager = false;
    std::vector<SavegameWorkplaceEffect> effects;

    bool operator==(const SavegameElevator&) const = default;
};

struct SavegameMineShaft {
    std::int32_t level = 1;
    std::string storedMoney;
    bool manager = false;
    std::vector<SavegameWorkplaceEffect> effects;

    bool operator==(const SavegameMineShaft&) const = default;
};

struct SavegameBarrier {
    bool locked = true;
    std::int64_t startTime = 0;  // ticks; 0 = the unlock timer has not started
    std::int32_t state = 0;      // kept for the file's layout; always 0
    std::int32_t adCounter = 0;
    std::int64_t adLastTime = 0;  // ticks

    bool operator==(const SavegameBarrier&) const = default;
};

struct SavegameBoost {
    std::int32_t id = 0;         // position in the boost manager's list
    std::int64_t startTime = 0;  // ticks
    bool enabled = false;
    std::int64_t duration = 0;  // whole seconds from startTime

    bool operator==(const SavegameBoost&) const = default;
};

struct SavegameMine {
    std::string mineName;                   // the record's key
    std::string money;                      // storage form of the purse
    std::int64_t lastCollectTimestamp = 0;  // ticks
    SavegameWarehouse warehouse;
    SavegameElevator elevator;
    std::vector<SavegameMineShaft> shafts;  // top first
    std::vector<SavegameBarrier> barriers;  // in the level's order
    std::vector<SavegameBoost> boosts;

    bool operator==(const SavegameMine&) const = default;
};

struct SavegameMeta {
    std::int32_t version = 1;
    std::int64_t timestamp = 0;  // ticks of the write

    bool operator==(const SavegameMeta&) const = default;
};

struct Savegame {
    SavegameMeta meta;
    std::vector<SavegameMine> mines;  // one per mine played, keyed by mineName

    // The record of the scene's mine (the level's mineName), or none.
    SavegameMine* GetActiveMine();
    // The first record of that name, or none.
    SavegameMine* FindMine(std::string_view mineName);
    const SavegameMine* FindMine(std::string_view mineName) const;

    bool operator==(const Savegame&) const = default;
};

}  // namespace delvora
