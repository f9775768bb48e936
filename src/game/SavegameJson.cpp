/*
 * Converts a Savegame to compact JSON text and back. Writing uses one helper per record type, each
 * returning a finished object for its parent to nest, with a single dump at the end. Reading
 * parses the whole text first and then walks it with Reader, which looks members up by name,
 * checks their kind and carries the record's path for error texts. Readers only refer to the
 * parsed document, so it has to stay alive until the walk is over. Kinds and integer ranges are
 * checked here, but not whether a value makes sense in the game.
 */
#include "game/SavegameJson.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "game/SavegameError.h"

namespace delvora {

namespace {

using OrderedJson = nlohmann::ordered_json;
using Json = nlohmann::json;

// --- writing: members are emplaced in the order the file lists them

OrderedJson EffectsJson(const std::vector<SavegameWorkplaceEffect>& effects) {
    // Made an array explicitly because a default value is null: a workplace without effects would
    // then be written as null instead of [], and List refuses null.
    OrderedJson list = OrderedJson::array();
    for (const SavegameWorkplaceEffect& effect : effects) {
        OrderedJson j = OrderedJson::object();
        j["id"] = effect.id;
        j["startTime"] = effect.startTime;
        j["state"] = effect.state;
        list.push_back(std::move(j));
    }
    return list;
}

OrderedJson WarehouseJson(const SavegameWarehouse& warehouse) {
    OrderedJson j = OrderedJson::object();
    j["level"] = warehouse.level;
    j["storedMoney"] = "";  // the warehouse holds no money of its own
    j["manager"] = warehouse.manager;
    j["effects"] = EffectsJson(warehouse.effects);
    return j;
}

OrderedJson ElevatorJson(const SavegameElevator& elevator) {
    OrderedJson j = OrderedJson::object();
    j["level"] = elevator.level;
    j["storedMoneyBuilding"] = elevator.storedMoneyBuilding;
    j["storedMoneyElevator"] = elevator.storedMoneyElevator;
    j["manager"] = elevator.manager;
    j["effects"] = EffectsJson(elevator.effects);
    return j;
}

OrderedJson ShaftJson(const SavegameMineShaft& shaft) {
    OrderedJson j = OrderedJson::object();
    j["level"] = shaft.level;
    // Amounts are strings in the record and become JSON texts, never numbers; String refuses a
    // bare number when the file is read back.
    j["storedMoney"] = shaft.storedMoney;
    j["manager"] = shaft.manager;
    j["effects"] = EffectsJson(shaft.effects);
    return j;
}

OrderedJson BarrierJson(const SavegameBarrier& barrier) {
    OrderedJson j = OrderedJson::object();
    j["locked"] = barrier.locked;
    j["startTime"] = barrier.startTime;
    j["state"] = 0;  // never used by the barrier
    j["adCounter"] = barrier.adCounter;
    j["adLastTime"] = barrier.adLastTime;
    return j;
}

OrderedJson BoostJson(const SavegameBoost& boost) {
    OrderedJson j = OrderedJson::object();
    j["id"] = boost.id;
    j["startTime"] = boost.startTime;
    j["enabled"] = boost.enabled;
    j["duration"] = boost.duration;
    return j;
}

OrderedJson MineJson(const SavegameMine& mine) {
    OrderedJson j = OrderedJson::object();
    j["mineName"] = mine.mineName;
    j["money"] = mine.money;
    j["lastCollectTimestamp"] = mine.lastCollectTimestamp;
    j["warehouse"] = WarehouseJson(mine.warehouse);
    j["elevator"] = ElevatorJson(mine.elevator);
    // ShaftJson writes no shaft number, so the order of this list is all that tells the shafts
    // apart in the file.
    OrderedJson shafts = OrderedJson::array();
    for (const SavegameMineShaft& shaft : mine.shafts) {
        shafts.push_back(ShaftJson(shaft));
    }
    // Moved rather than copied, since assigning the local by value would duplicate every nested
    // record; it must not be used afterwards.
    j["shafts"] = std::move(shafts);
    OrderedJson barriers = OrderedJson::array();
    for (const SavegameBarrier& barrier : mine.barriers) {
        barriers.push_back(BarrierJson(barrier));
    }
    j["barriers"] = std::move(barriers);
    OrderedJson boosts = OrderedJson::array();
    for (const SavegameBoost& boost : mine.boosts) {
        boosts.push_back(BoostJson(boost));
    }
    j["boosts"] = std::move(boosts);
    return j;
}

// --- reading: every member is optional; one that is there must have the right kind

class Reader {
public:
    // The object must be a JSON object that outlives the Reader; List and Object check the kind
    // before they build one.
    Reader(const Json& object, std::string where) : object(object), where(std::move(where)) {}

    // Takes the allowed range from the type of the target field, so changing a field's type also
    // changes which files load. The parser stores 5.0, 1e3 and integers beyond 64 bits as floating
    // point, so these fail as not whole. A null member counts as present and fails too.
    template <typename Int>
    void Integer(const char* name, Int& out) const {
        const Json* member = Find(name);
        if (member == nullptr) {
            return;
        }
        // Has to be tested before is_number_integer, which is also true for unsigned values:
        // 18446744073709551615 read as a signed 64-bit number would come out as -1.
        if (member->is_number_unsigned()) {
            const auto value = member->get<std::uint64_t>();
            // Compared in 64 bits before narrowing. For a 32-bit signed field 2147483647 passes
            // and 2147483648 is refused instead of wrapping to a negative number.
            if (value > static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) {
                Fail(name, "is too large");
            }
            out = static_cast<Int>(value);
        } else if (member->is_number_integer()) {
            // Only negative literals get here, because the parser stores integers without a minus
            // sign as unsigned.
            const auto value = member->get<std::int64_t>();
            if (value < std::numeric_limits<Int>::min() ||
                value > std::numeric_limits<Int>::max()) {
                Fail(name, "is out of range");
            }
            out = static_cast<Int>(value);
        } else {
            Fail(name, "is not a whole number");
        }
    }

    // Strict about the kind: 0, 1 and "true" are refused, and a missing member leaves out
    // untouched.
    void Bool(const char* name, bool& out) const {
        if (const Json* member = Find(name)) {
            if (!member->is_boolean()) {
                Fail(name, "is not true or false");
            }
            out = member->get<bool>();
        }
    }

    void String(const char* name, std::string& out) const {
        if (const Json* member = Find(name)) {
            if (!member->is_string()) {
                Fail(name, "is not a text");
            }
            out = member->get<std::string>();
        }
    }

    // Calls read(Reader of the record, record) for every element of an array of objects.
    template <typename Record, typename ReadRecord>
    void List(const char* name, std::vector<Record>& out, ReadRecord read) const {
        const Json* member = Find(name);
        if (member == nullptr) {
            return;
        }
        if (!member->is_array()) {
            Fail(name, "is not a list");
        }
        // Cleared only once the member is known to be an array. A missing list keeps its
        // constructed entries, while [] really empties it.
        out.clear();
        out.reserve(member->size());
        for (std::size_t i = 0; i < member->size(); ++i) {
            // The index becomes part of the path, so a bad level in the first shaft of the third
            // mine is reported as "mines[2].shafts[0].level".
            const std::string at = Path(name) + "[" + std::to_string(i) + "]";
            const Json& element = (*member)[i];
            if (!element.is_object()) {
                throw SavegameError(at + " is not a record");
            }
            // A fresh record per element, so members the file leaves out get their construction
            // values and not those of the previous element.
            Record record;
            read(Reader(element, at), record);
            out.push_back(std::move(record));
        }
    }

    // Calls read(Reader of the record) for a member that holds one record.
    template <typename ReadRecord>
    void Object(const char* name, ReadRecord read) const {
        const Json* member = Find(name);
        if (member == nullptr) {
            return;
        }
        if (!member->is_object()) {
            Fail(name, "is not a record");
        }
        // Unlike List, this creates no record: the callback fills one that already exists, and
        // whatever the file omits keeps its value there.
        read(Reader(*member, Path(name)));
    }

private:
    // The pointer leads into the parsed document and is null only for an absent member, which
    // callers treat as "keep the default".
    const Json* Find(const char* name) const {
        auto it = object.find(name);
        return it == object.end() ? nullptr : &*it;
    }
    std::string Path(const char* name) const {
        return where.empty() ? std::string(name) : where + "." + name;
    }
    // Callers rely on this not returning: they go on to convert the value without an else branch,
    // which would be wrong for a refused one.
    [[noreturn]] void Fail(const char* name, const char* problem) const {
        throw SavegameError(Path(name) + " " + problem);
    }

    // A reference, not a copy, so nested Readers cost no duplicated subtrees.
    const Json& object;
    std::string where;
};

// Has the (Reader, record) shape that List calls for each element, as do the shaft, barrier, boost
// and mine readers; that lets them be passed by name.
void ReadEffect(const Reader& r, SavegameWorkplaceEffect& effect) {
    r.Integer("id", effect.id);
    r.Integer("startTime", effect.startTime);
    r.Integer("state", effect.state);
}

void ReadWarehouse(const Reader& r, SavegameWarehouse& warehouse) {
    r.Integer("level", warehouse.level);
    // storedMoney is not part of the warehouse's state and stays as constructed.
    r.Bool("manager", warehouse.manager);
    r.List("effects", warehouse.effects, ReadEffect);
}

void ReadElevator(const Reader& r, SavegameElevator& elevator) {
    r.Integer("level", elevator.level);
    r.String("storedMoneyBuilding", elevator.storedMoneyBuilding);
    r.String("storedMoneyElevator", elevator.storedMoneyElevator);
    r.Bool("manager", elevator.manager);
    r.List("effects", elevator.effects, ReadEffect);
}

void ReadShaft(const Reader& r, SavegameMineShaft& shaft) {
    r.Integer("level", shaft.level);
    r.String("storedMoney", shaft.storedMoney);
    r.Bool("manager", shaft.manager);
    r.List("effects", shaft.effects, ReadEffect);
}

void ReadBarrier(const Reader& r, SavegameBarrier& barrier) {
    r.Bool("locked", barrier.locked);
    r.Integer("startTime", barrier.startTime);
    // state is not part of the barrier's state and stays 0.
    r.Integer("adCounter", barrier.adCounter);
    r.Integer("adLastTime", barrier.adLastTime);
}

void ReadBoost(const Reader& r, SavegameBoost& boost) {
    r.Integer("id", boost.id);
    r.Integer("startTime", boost.startTime);
    r.Bool("enabled", boost.enabled);
    r.Integer("duration", boost.duration);
}

// The order of these calls does not affect the result of a good file, but it decides which problem
// is named when a mine has several.
void ReadMine(const Reader& r, SavegameMine& mine) {
    r.String("mineName", mine.mineName);
    r.String("money", mine.money);
    r.Integer("lastCollectTimestamp", mine.lastCollectTimestamp);
    // Object hands over only a Reader, so the lambda supplies the record inside the mine that is
    // to be filled.
    r.Object("warehouse", [&mine](const Reader& w) { ReadWarehouse(w, mine.warehouse); });
    r.Object("elevator", [&mine](const Reader& e) { ReadElevator(e, mine.elevator); });
    r.List("shafts", mine.shafts, ReadShaft);
    r.List("barriers", mine.barriers, ReadBarrier);
    r.List("boosts", mine.boosts, ReadBoost);
}

}  // namespace

// Builds the complete document in memory before turning it into text. The meta record is added
// first and therefore stands ahead of the mines in the file.
std::string SavegameJson::Write(const Savegame& savegame) {
    OrderedJson document = OrderedJson::object();
    OrderedJson meta = OrderedJson::object();
    meta["version"] = savegame.meta.version;
    meta["timestamp"] = savegame.meta.timestamp;
    document["meta"] = std::move(meta);
    OrderedJson mines = OrderedJson::array();
    for (const SavegameMine& mine : savegame.mines) {
        mines.push_back(MineJson(mine));
    }
    document["mines"] = std::move(mines);
    // A mine name that is not valid UTF-8 must not make every save fail.
    return document.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

// Returns a complete result or throws: the Savegame is a local, so one that was half filled when
// an error came up is discarded with it. Plain Json is enough here because members are found by
// name and their order does not matter.
Savegame SavegameJson::Read(std::string_view text) {
    Json document;
    try {
        // Only parsing needs the catch. Later conversions follow a kind check, so the library has
        // no type mismatch to throw.
        document = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        throw SavegameError(std::string("not JSON: ") + e.what());
    }
    // Valid JSON can still be a list or a bare number, which has no members to look up.
    if (!document.is_object()) {
        throw SavegameError("the document is not a record");
    }
    // Starts from construction values, so the text "{}" is accepted and yields exactly this
    // object.
    Savegame savegame;
    // The empty path makes top-level names stand without a leading dot, as in "meta.version".
    const Reader r(document, "");
    r.Object("meta", [&savegame](const Reader& m) {
        m.Integer("version", savegame.meta.version);
        m.Integer("timestamp", savegame.meta.timestamp);
    });
    r.List("mines", savegame.mines, ReadMine);
    return savegame;
}

}  // namespace delvora
