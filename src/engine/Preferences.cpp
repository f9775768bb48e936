/*
 * Keeps settings in a map and copies them to and from a JSON object on disk. The constructor loads
 * the file once; after that the getters and setters touch only the map, and changes reach the disk
 * only when a caller runs Save, not on destruction. Load failures other than a missing file go
 * through KeepAside, which tries to rename the file so that a later Save does not replace it.
 */
#include "engine/Preferences.h"

#include <nlohmann/json.hpp>

#include <limits>

#include "engine/DataFolder.h"
#include "engine/Log.h"

namespace engine {

namespace {
// The parser stores non-negative integers as unsigned and negative ones as signed, hence two range
// checks. 3000000000 is refused instead of wrapping to a negative int, and 1.0 is refused because
// it is a floating-point number.
bool FitsInt(const nlohmann::json& value) {
    if (value.is_number_unsigned()) {
        return value.get<std::uint64_t>() <=
               static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    }
    if (value.is_number_integer()) {
        const auto n = value.get<std::int64_t>();
        return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
    }
    return false;
}
}  // namespace

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) {
    Load();
}

void Preferences::Load() {
    const DataFolder::BoundedRead read = DataFolder::ReadFileBounded(file_, kMaxFileBytes);
    switch (read.status) {
        // No file yet is a normal start, so nothing is logged or moved.
        case DataFolder::ReadStatus::Missing:
            return;
        case DataFolder::ReadStatus::Unreadable:
            KeepAside("it cannot be read (" + read.error + ")");
            return;
        case DataFolder::ReadStatus::TooLarge:
            KeepAside("it is larger than " + std::to_string(kMaxFileBytes) + " bytes");
            return;
        case DataFolder::ReadStatus::Read:
            break;
    }
    // With exceptions turned off by the last argument, a syntax error yields a discarded value,
    // tested next. Well-formed JSON that is not an object, such as [1, 2], is refused too.
    auto document = nlohmann::json::parse(read.text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        KeepAside("it is not a valid preferences file");
        return;
    }
    for (const auto& [key, value] : document.items()) {
        if (FitsInt(value)) {
            values_[key] = value.get<int>();
        } else if (value.is_string()) {
            values_[key] = value.get<std::string>();
        } else {
            // Only this entry is dropped; the others still load. Save writes the map alone, so the
            // ignored key is gone from the file after the next one.
            Log::Warning("Preferences: ignoring key " + key +
                         " with a value that is neither a 32-bit integer nor text");
        }
    }
}

void Preferences::KeepAside(const std::string& reason) {
    std::filesystem::path aside;
    // Takes the first free number, so earlier copies survive: with .corrupt-1 present, the file
    // becomes .corrupt-2. If the existence check itself fails, exists returns false and the loop
    // ends.
    for (int n = 1;; ++n) {
        aside = file_;
        aside += ".corrupt-" + std::to_string(n);
        std::error_code error;
        if (!std::filesystem::exists(aside, error)) {
            break;
        }
    }
    std::error_code error;
    std::filesystem::rename(file_, aside, error);
    Log::Warning(
        "Preferences file " + file_.string() + " was not loaded because " + reason +
        (error ? std::string("; it could not be moved aside") : "; kept as " + aside.string()) +
        ". Starting with empty preferences.");
    values_.clear();
}

bool Preferences::HasKey(const std::string& key) const {
    return values_.contains(key);
}

int Preferences::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    // A value of the other type counts as absent: GetInt on a text entry returns the default
    // although HasKey is true.
    if (it == values_.end() || !std::holds_alternative<int>(it->second)) {
        return defaultValue;
    }
    return std::get<int>(it->second);
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<std::string>(it->second)) {
        return defaultValue;
    }
    return std::get<std::string>(it->second);
}

void Preferences::SetInt(const std::string& key, int value) {
    // Also replaces a text value held under the same key, changing its type.
    values_[key] = value;
}
void Preferences::SetString(const std::string& key, const std::string& value) {
    values_[key] = value;
}
void Preferences::DeleteKey(const std::string& key) {
    values_.erase(key);
}
void Preferences::DeleteAll() {
    values_.clear();
}

bool Preferences::Save() {
    // Starts as an object so that an empty map is saved as {}; a default json value would be
    // written as null, which Load refuses.
    nlohmann::json document = nlohmann::json::object();
    for (const auto& entry : values_) {
        // The pair, not a structured binding: not every compiler lets a lambda capture those.
        std::visit([&document, &entry](const auto& v) { document[entry.first] = v; }, entry.second);
    }
    try {
        std::error_code error;
        std::filesystem::create_directories(file_.parent_path(), error);
        // dump throws on text that is not valid UTF-8, so it stays inside the try and such a value
        // makes Save return false.
        DataFolder::WriteFileAtomically(file_, document.dump(2));
        return true;
    } catch (const std::exception& e) {
        Log::Error(std::string("Cannot save preferences: ") + e.what());
        return false;
    }
}

}  // namespace engine
