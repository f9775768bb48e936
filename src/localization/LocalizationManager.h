#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "localization/LocalizationTable.h"

namespace delvora {

// Owns the text table of the current language for the whole run: the first manager to be set up
// (or found by instance()) loads it once and survives scene loads; later ones remove themselves.
class LocalizationManager : public engine::Component {
public:
    // Set by the scene.
    // Folder holding the "<name>.xml" tables; empty means the game's asset folders.
    std::filesystem::path tableFolder;

    ~LocalizationManager() override;

    // The run's manager; on first use it is looked up in the scene and its table loaded, so
    // lookups work even before the manager's own object has been set up. Null without one.
    static LocalizationManager* instance();

    void Awake() override;
    void OnDestroy() override;

    // Loads the table the options choose for the system language.
    void Init();
    void LoadLocalizedText(const std::string& fileName);
    // The text of the key, or "Localized text not found"; in display form for right-to-left.
    std::string GetLocalizedValue(const std::string& key) const;
    // The text of the key as the table holds it, in reading order even for right-to-left;
    // for texts that are put together before they are shaped.
    std::string GetTableValue(const std::string& key) const;
    bool GetIsReady() const { return isReady; }
    bool IsRTL() const { return isRTL; }

    // "loc_de", "loc_ru" or "loc_es" for those languages, "loc_en" for any other. Arabic gets
    // "loc_ar" only when the player chose it explicitly (--lang ar); a device merely set to Arabic
    // gets English. Accepts "de", "de_DE.UTF-8", "de-AT".
    static std::string TableNameForLanguage(std::string_view languageCode, bool explicitChoice);

private:
    LocalizationTable::Entries localizedText;
    bool isReady = false;
    std::string missingTextString = "Localized text not found";
    bool isRTL = false;
};

}  // namespace delvora
