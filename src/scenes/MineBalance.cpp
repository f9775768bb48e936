/*
 * Turns a JSON balance document into the growth rates and boost tables of the three workplace
 * kinds, and throws at the first fault instead of filling in defaults. LoadMineBalance reads the
 * file and hands its text to ParseMineBalance, which builds each kind through ReadWorkplace. A
 * source name and a member path travel down through the helpers, so that an error can point at the
 * exact entry, such as shaft.workerBoost[2].value.
 */
#include "scenes/MineBalance.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/AssetFolder.h"

namespace delvora::scenes {

namespace {

using nlohmann::json;

[[noreturn]] void Fail(std::string_view source, const std::string& what) {
    throw std::runtime_error(std::string(source) + ": " + what);
}

// The result points into the parsed document, so it must not outlive the root that
// ParseMineBalance holds. A value that is not an object is reported as a missing member.
const json& Member(const json& object, const char* name, std::string_view source,
                   const std::string& path) {
    if (!object.is_object() || !object.contains(name)) {
        Fail(source, "missing " + path + "." + name);
    }
    return object.at(name);
}

// Growth rates and boost values are single precision in the level formula: read as float.
float PositiveFloat(const json& value, std::string_view source, const std::string& path) {
    if (!value.is_number()) {
        Fail(source, path + " must be a number");
    }
    // Checked after narrowing: 1e-60 is positive as a double but becomes 0 as a float, and is
    // refused here.
    const float f = value.get<float>();
    if (!std::isfinite(f) || f <= 0) {
        Fail(source, path + " must be a positive finite number");
    }
    return f;
}

std::vector<WorkplaceBoost> ReadBoosts(const json& table, std::string_view source,
                                       const std::string& path) {
    if (!table.is_array()) {
        Fail(source, path + " must be an array");
    }
    std::vector<WorkplaceBoost> boosts;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const std::string entryPath = path + "[" + std::to_string(i) + "]";
        const json& required = Member(table[i], "requiredLevel", source, entryPath);
        // The type test comes first, and the upper limit keeps the later read as int in range. A
        // level written as 5.0 is refused too, as the library stores it as a floating-point
        // number.
        if (!required.is_number_integer() || required.get<long long>() < 1 ||
            required.get<long long>() > 1000000) {
            Fail(source, entryPath + ".requiredLevel must be a whole number of at least 1");
        }
        WorkplaceBoost boost;
        boost.requiredLevel = required.get<int>();
        boost.value = PositiveFloat(Member(table[i], "value", source, entryPath), source,
                                    entryPath + ".value");
        // Every search stops at the first entry above the level: an entry out of order would
        // silently hide the ones behind it.
        if (!boosts.empty() && boost.requiredLevel <= boosts.back().requiredLevel) {
            Fail(source, entryPath + ".requiredLevel must be above the entry before it");
        }
        boosts.push_back(boost);
    }
    return boosts;
}

WorkplaceBalance ReadWorkplace(const json& root, const char* kind, std::string_view source) {
    const json& table = Member(root, kind, source, "");
    const std::string path = kind;
    WorkplaceBalance balance;
    balance.stats.moneyGrowthRate = PositiveFloat(Member(table, "moneyGrowthRate", source, path),
                                                  source, path + ".moneyGrowthRate");
    balance.stats.costGrowthRate = PositiveFloat(Member(table, "costGrowthRate", source, path),
                                                 source, path + ".costGrowthRate");
    balance.moneyBoost =
        ReadBoosts(Member(table, "moneyBoost", source, path), source, path + ".moneyBoost");
    balance.workerBoost =
        ReadBoosts(Member(table, "workerBoost", source, path), source, path + ".workerBoost");
    // Counting starts from the one worker present without boosts, so with a limit of 5 four
    // entries of value 1 pass and a fifth fails. Fractions are cut off before adding.
    int workers = 1;
    for (const WorkplaceBoost& boost : balance.workerBoost) {
        workers += static_cast<int>(boost.value);
    }
    if (workers > kMaxWorkersPerWorkplace) {
        Fail(source, path + ".workerBoost adds up to " + std::to_string(workers) +
                         " workers; at most " + std::to_string(kMaxWorkersPerWorkplace) + " exist");
    }
    return balance;
}

}  // namespace

MineBalance ParseMineBalance(std::string_view text, std::string_view sourceName) {
    // The last argument turns parse exceptions off, so bad text comes back as a discarded value
    // and is reported in the same form as other faults.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        Fail(sourceName, "not valid JSON");
    }
    MineBalance balance;
    balance.shaft = ReadWorkplace(root, "shaft", sourceName);
    balance.elevator = ReadWorkplace(root, "elevator", sourceName);
    balance.warehouse = ReadWorkplace(root, "warehouse", sourceName);
    return balance;
}

MineBalance LoadMineBalance(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Fail(file.string(), "cannot be read");
    }
    std::ostringstream text;
    // An empty file leaves the text empty, which the parser then rejects as not valid JSON.
    text << in.rdbuf();
    return ParseMineBalance(text.str(), file.string());
}

std::filesystem::path MineDataPath(std::string_view fileName) {
    return engine::AssetFolder::Root() / "data" / fileName;
}

}  // namespace delvora::scenes
