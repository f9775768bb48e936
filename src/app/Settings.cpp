/*
 * Builds the settings the game runs with in layers: built-in defaults, then a JSON file, then key
 * and value overrides, with later layers winning. JSON values and override text are read by
 * separate code but meet in SetText and SetFillRate, so both routes obey the same format and range
 * checks. A refused value ends in a SettingsError whose message starts with the origin handed down
 * from the entry point. The active settings are one shared object replaced without locking, so
 * they have to be installed before other threads read them.
 */
#include "app/Settings.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/DataFolder.h"

namespace delvora {

namespace {

// These spellings serve the key table, the dispatch and the error texts. A new key must also be
// listed in Keys(), or it is refused as unknown, and needs a branch in SetText or its own typed
// branch in both ApplyJson and Set.
constexpr std::string_view kConsentEndpoint = "consentEndpoint";
constexpr std::string_view kGeolocationService = "geolocationService";
constexpr std::string_view kWebSite = "webSite";
constexpr std::string_view kSupportEmail = "supportEmail";
constexpr std::string_view kApplicationId = "applicationId";
constexpr std::string_view kCommunityPage = "communityPage";
constexpr std::string_view kStoreWebPage = "storeWebPage";
constexpr std::string_view kAdUnitId = "adUnitId";
constexpr std::string_view kAdFillRate = "adFillRate";
constexpr std::string_view kShowFps = "showFps";

[[noreturn]] void Fail(const std::string& origin, const std::string& problem) {
    throw SettingsError(origin + ": " + problem);
}

std::string Quoted(std::string_view text) {
    std::string quoted(1, '\'');
    quoted.append(text);
    quoted.push_back('\'');
    return quoted;
}

bool HasSpaceOrControl(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and count as a control
        // character; the cast lets bytes from 0x80 up pass.
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7F;
    });
}

void RequireWebAddress(std::string_view key, const std::string& value, const std::string& origin) {
    const bool web = value.starts_with("https://") || value.starts_with("http://");
    const std::size_t hostStart = value.find("//") + 2;
    if (!web || value.size() <= hostStart || value[hostStart] == '/' || HasSpaceOrControl(value)) {
        Fail(origin, std::string(key) + " must be an http or https address, not " + Quoted(value));
    }
}

void RequireMailAddress(const std::string& value, const std::string& origin) {
    // Exactly one '@' with text on both sides: "a@b" gives at = 1 and 2 < 3, which passes, while
    // "a@" gives 2 < 2 and fails.
    const std::size_t at = value.find('@');
    // '?' and '&' would cut the mail link's query short.
    const bool valid = at != std::string::npos && at > 0 && at + 1 < value.size() &&
                       value.find('@', at + 1) == std::string::npos && !HasSpaceOrControl(value) &&
                       value.find_first_of("?&") == std::string::npos;
    if (!valid) {
        Fail(origin, std::string(kSupportEmail) + " must be a mail address, not " + Quoted(value));
    }
}

void RequireApplicationId(const std::string& value, const std::string& origin) {
    // all_of is true for an empty string, so emptiness needs its own test. The explicit ranges
    // keep the result independent of the locale.
    const bool valid = !value.empty() && std::all_of(value.begin(), value.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '.' || c == '_';
    });
    if (!valid) {
        Fail(origin, std::string(kApplicationId) +
                         " must be letters, digits, '.' and '_' only, not " + Quoted(value));
    }
}

std::string KnownKeys() {
    std::string list;
    for (std::string_view key : Settings::Keys()) {
        list += list.empty() ? "" : ", ";
        list += key;
    }
    return list;
}

[[noreturn]] void FailUnknownKey(std::string_view key, const std::string& origin) {
    Fail(origin, "unknown setting " + Quoted(key) + " (known: " + KnownKeys() + ")");
}

}  // namespace

namespace {
// Read-mostly configuration, installed once at start-up (tests may install their own).
Settings& ActiveSettings() {
    static Settings active;
    return active;
}
}  // namespace

const Settings& Settings::Active() {
    return ActiveSettings();
}
void Settings::SetActive(Settings settings) {
    // Assigns into the one object, so a reference taken earlier from Active() stays valid and
    // shows the new values; a pointer into the text of one of its strings may not survive.
    ActiveSettings() = std::move(settings);
}

const std::vector<std::string_view>& Settings::Keys() {
    static const std::vector<std::string_view> keys = {
        kConsentEndpoint, kGeolocationService, kWebSite,  kSupportEmail, kApplicationId,
        kCommunityPage,   kStoreWebPage,       kAdUnitId, kAdFillRate,   kShowFps};
    return keys;
}

Settings Settings::Load(const std::optional<std::filesystem::path>& file,
                        const Overrides& overrides) {
    Settings settings;
    if (file) {
        settings.ApplyFile(*file);
    } else {
        const std::filesystem::path userFile = UserSettingsFile();
        std::error_code error;
        // The error_code overload keeps exists from throwing a filesystem_error, which callers
        // catching SettingsError would miss. The user's file is optional, hence this test; a file
        // given by the caller goes straight to ApplyFile, which fails if it is missing.
        if (!userFile.empty() && std::filesystem::exists(userFile, error)) {
            settings.ApplyFile(userFile);
        }
    }
    // A repeated key is allowed here, unlike in a file: adFillRate given as 0.2 and then 0.5 ends
    // at 0.5.
    for (const auto& [key, value] : overrides) {
        settings.Set(key, value);
    }
    return settings;
}

std::filesystem::path Settings::UserSettingsFile() {
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    // An empty variable counts as unset. Otherwise the result would be the relative path
    // "delvora/settings.json", looked up in whatever folder the game was started from.
    if (configHome != nullptr && configHome[0] != '\0') {
        return std::filesystem::path(configHome) / "delvora" / "settings.json";
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return std::filesystem::path(home) / ".config" / "delvora" / "settings.json";
    }
    return {};
}

void Settings::ApplyFile(const std::filesystem::path& file) {
    const std::string origin = "settings file " + Quoted(file.string());
    using engine::DataFolder;
    const DataFolder::BoundedRead read = DataFolder::ReadFileBounded(file, kMaxFileBytes);
    // The failing cases need no break because Fail always throws; only Read goes on to the
    // parsing.
    switch (read.status) {
        case DataFolder::ReadStatus::Missing:
            Fail(origin, "does not exist");
        case DataFolder::ReadStatus::Unreadable:
            Fail(origin, "cannot be read: " + read.error);
        case DataFolder::ReadStatus::TooLarge:
            Fail(origin, "is larger than " + std::to_string(kMaxFileBytes) + " bytes");
        case DataFolder::ReadStatus::Read:
            break;
    }
    ApplyJson(read.text, origin);
}

void Settings::ApplyJson(std::string_view text, const std::string& origin) {
    std::set<std::string> seen;
    std::string duplicate;
    // The parsed object holds each key once, so a repeat can be seen only while parsing. Depth 1
    // is the outermost object's keys; deeper ones are ignored, as a nested object is refused later
    // for its type. The first repeated name is kept for the message.
    const auto noteKeys = [&](int depth, nlohmann::json::parse_event_t event,
                              nlohmann::json& parsed) {
        if (depth == 1 && event == nlohmann::json::parse_event_t::key &&
            !seen.insert(parsed.get<std::string>()).second && duplicate.empty()) {
            duplicate = parsed.get<std::string>();
        }
        // False would make the parser drop the element from the document.
        return true;
    };
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text, noteKeys);
    } catch (const nlohmann::json::exception& e) {
        // A number out of range (1e400) is an error of its own kind, but just as bad a file.
        Fail(origin, std::string("not valid JSON: ") + e.what());
    }
    // Has to come before the loop: items() on an array yields indexes as keys, so [1] would be
    // reported as an unknown setting '0'.
    if (!document.is_object()) {
        Fail(origin, "must hold a JSON object of settings");
    }
    if (!duplicate.empty()) {
        Fail(origin, "setting " + Quoted(duplicate) + " is given twice");
    }
    // Check everything before changing anything: a bad file leaves the settings as they were.
    Settings updated = *this;
    for (const auto& [key, value] : document.items()) {
        if (std::find(Keys().begin(), Keys().end(), key) == Keys().end()) {
            FailUnknownKey(key, origin);
        }
        if (key == kAdFillRate) {
            // Whole numbers pass too, so 1 is read as 1.0, but a quoted "0.5" is refused.
            if (!value.is_number()) {
                Fail(origin, std::string(kAdFillRate) + " must be a number");
            }
            updated.SetFillRate(value.get<double>(), origin);
        } else if (key == kShowFps) {
            if (!value.is_boolean()) {
                Fail(origin, std::string(kShowFps) + " must be true or false");
            }
            updated.showFps_ = value.get<bool>();
        } else {
            if (!value.is_string()) {
                Fail(origin, key + " must be a string");
            }
            updated.SetText(key, value.get<std::string>(), origin);
        }
    }
    *this = std::move(updated);
}

// Works on the live object, unlike ApplyJson, but each branch checks before it assigns, so a
// refused value leaves that setting as it was.
void Settings::Set(std::string_view key, std::string_view value) {
    const std::string origin = "--set " + std::string(key);
    if (std::find(Keys().begin(), Keys().end(), key) == Keys().end()) {
        FailUnknownKey(key, origin);
    }
    if (key == kAdFillRate) {
        double rate = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), rate);
        // from_chars stops at the first character it cannot use, so the end test is what refuses
        // "0.5x" or "0,5". It does accept "nan" and "inf", which SetFillRate then turns away.
        if (error != std::errc() || end != value.data() + value.size() || value.empty()) {
            Fail(origin, std::string(kAdFillRate) + " must be a number, not " + Quoted(value));
        }
        SetFillRate(rate, origin);
    } else if (key == kShowFps) {
        if (value != "true" && value != "false") {
            Fail(origin, std::string(kShowFps) + " must be true or false, not " + Quoted(value));
        }
        showFps_ = value == "true";
    } else {
        SetText(key, std::string(value), origin);
    }
}

// Each check runs before the move, because the value's content is unspecified once it has been
// moved into its field.
void Settings::SetText(std::string_view key, std::string value, const std::string& origin) {
    if (key == kConsentEndpoint) {
        RequireWebAddress(key, value, origin);
        consentEndpoint_ = std::move(value);
    } else if (key == kGeolocationService) {
        RequireWebAddress(key, value, origin);
        geolocationService_ = std::move(value);
    } else if (key == kWebSite) {
        RequireWebAddress(key, value, origin);
        // The address has a host, so this stops there at the latest.
        while (value.ends_with('/')) {
            value.pop_back();
        }
        webSite_ = std::move(value);
    } else if (key == kCommunityPage) {
        RequireWebAddress(key, value, origin);
        communityPage_ = std::move(value);
    } else if (key == kStoreWebPage) {
        // Empty switches back to the market link.
        if (!value.empty()) {
            RequireWebAddress(key, value, origin);
        }
        storeWebPage_ = std::move(value);
    } else if (key == kSupportEmail) {
        RequireMailAddress(value, origin);
        supportEmail_ = std::move(value);
    } else if (key == kApplicationId) {
        RequireApplicationId(value, origin);
        applicationId_ = std::move(value);
    } else if (key == kAdUnitId) {
        if (value.empty() || HasSpaceOrControl(value)) {
            Fail(origin, std::string(kAdUnitId) + " must be a non-empty identifier without spaces");
        }
        adUnitId_ = std::move(value);
    } else {
        // Both callers look the key up in Keys() first, so this is reached only by a text key that
        // is listed there but has no branch here.
        FailUnknownKey(key, origin);
    }
}

void Settings::SetFillRate(double rate, const std::string& origin) {
    // Written as a negated range so that NaN fails too: its comparisons are all false, and "rate <
    // 0 || rate > 1" would let it through. Both 0 and 1 are allowed.
    if (!(rate >= 0.0 && rate <= 1.0)) {
        std::ostringstream text;
        text << rate;
        Fail(origin, std::string(kAdFillRate) + " must lie between 0 and 1, not " + text.str());
    }
    adFillRate_ = rate;
}

}  // namespace delvora
