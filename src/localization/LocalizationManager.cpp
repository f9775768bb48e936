/*
 * Keeps one manager reachable through a global pointer and serves texts by key from the table it
 * loaded. Whichever comes first, instance() or Awake, registers the manager and loads the table.
 * The table name follows from the command line or the game options and also decides whether values
 * are shaped right to left.
 */
#include "localization/LocalizationManager.h"

#include <cctype>

#include "engine/Application.h"
#include "engine/ArabicShaper.h"
#include "engine/Log.h"
#include "engine/SystemInfo.h"
#include "game/GameManager.h"
#include "localization/TableResource.h"

namespace delvora {
namespace {

// The accessor the game reaches the manager through (the one global besides the game manager).
LocalizationManager* globalInstance = nullptr;

constexpr std::string_view kRightToLeftTable = "loc_ar";

// Cuts a locale code at its first separator and lowers it, so "de_DE.UTF-8" gives "de".
std::string PrimaryLanguage(std::string_view code) {
    std::string primary;
    for (char c : code) {
        if (c == '_' || c == '-' || c == '.' || c == '@') {
            break;
        }
        primary += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return primary;
}

// The options' table for the system language, except that a player who names Arabic on the
// command line gets the right-to-left table (a device merely set to Arabic gets English).
std::string ChosenTableName() {
    const auto chosen = engine::SystemInfo::GetLanguageOverride();
    // Only an Arabic override is settled here; any other falls through to the options' language.
    if (chosen && LocalizationManager::TableNameForLanguage(*chosen, true) == kRightToLeftTable) {
        return std::string(kRightToLeftTable);
    }
    return GameManager::GetGameOptions().GetLanguage();
}

}  // namespace

// Compares with this so that a destroyed duplicate does not unregister the surviving manager.
LocalizationManager::~LocalizationManager() {
    if (globalInstance == this) {
        globalInstance = nullptr;
    }
}

LocalizationManager* LocalizationManager::instance() {
    if (globalInstance == nullptr) {
        // Covers calls made before Awake has run. If no manager is found the pointer stays null
        // and the next call searches again.
        globalInstance = engine::FindObjectOfType<LocalizationManager>();
        if (globalInstance != nullptr) {
            globalInstance->Init();
        }
    }
    return globalInstance;
}

void LocalizationManager::Awake() {
    // If instance() already registered this object, neither branch applies: the table is not
    // loaded twice, but the object is still kept across scenes below.
    if (globalInstance == nullptr) {
        globalInstance = this;
        Init();
    } else if (globalInstance != this) {
        engine::Destroy(gameObject());
        return;
    }
    engine::DontDestroyOnLoad(*gameObject());
}

void LocalizationManager::OnDestroy() {
    if (globalInstance == this) {
        globalInstance = nullptr;
    }
}

void LocalizationManager::Init() {
    LoadLocalizedText(ChosenTableName());
}

void LocalizationManager::LoadLocalizedText(const std::string& fileName) {
    // Set before reading, so the direction follows the requested name even if the table cannot be
    // loaded.
    isRTL = fileName == kRightToLeftTable;
    // Old entries go first; after a missing file every lookup yields missingTextString.
    localizedText = {};

    const std::vector<std::filesystem::path> folders =
        tableFolder.empty() ? TableResource::DefaultFolders()
                            : std::vector<std::filesystem::path>{tableFolder};
    const auto text = TableResource::Read(fileName, folders);
    if (!text) {
        engine::Log::Message("ta null");
        std::string message = "No language table \"" + fileName + "\" in";
        for (const auto& folder : folders) {
            message.append(" ").append(folder.string());
        }
        engine::Log::Error(message);
        return;
    }
    const LocalizationTable::ReadResult result = LocalizationTable::Read(*text, localizedText);
    if (!result.complete) {
        engine::Log::Error("Language table " + fileName + ": " + result.error);
        return;
    }
    engine::Log::Message(
        "Data loaded, dictionary contains: " + std::to_string(localizedText.size()) + " entries");
    // Reached only after a complete read; FixedTexts shows English until then.
    isReady = true;
}

// The unshaped value, for callers that join several words and shape the result themselves.
std::string LocalizationManager::GetTableValue(const std::string& key) const {
    const auto found = localizedText.find(key);
    return found != localizedText.end() ? found->second : missingTextString;
}

std::string LocalizationManager::GetLocalizedValue(const std::string& key) const {
    const auto found = localizedText.find(key);
    const std::string& value = found != localizedText.end() ? found->second : missingTextString;
    if (isRTL) {
        // The fallback text is shaped as well, without tashkeel and with Hindu digits.
        return engine::ArabicShaper::Shape(value, false, true);
    }
    return value;
}

// "ar_EG" gives "loc_ar" only as an explicit choice and otherwise "loc_en", as does an unlisted or
// empty code.
std::string LocalizationManager::TableNameForLanguage(std::string_view languageCode,
                                                      bool explicitChoice) {
    const std::string language = PrimaryLanguage(languageCode);
    if (language == "de" || language == "ru" || language == "es") {
        return "loc_" + language;
    }
    if (language == "ar" && explicitChoice) {
        return std::string(kRightToLeftTable);
    }
    return "loc_en";
}

}  // namespace delvora
