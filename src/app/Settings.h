#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace delvora {

// A settings file or override that cannot be used; the message says which and why.
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The deployment's hosts, addresses and identifiers. The built-in defaults are HTTPS addresses
// under the reserved ".invalid" domain: an unconfigured build fails its web requests at once
// instead of telling a stranger's server the player's address. A deployment sets its real hosts
// in a settings file.
//
// Keys (JSON members of the file, or --set KEY=VALUE):
//   consentEndpoint     consent server address; its path is "/consent/i.php"
//   geolocationService  EU check address; its path is "/extras/cookielaw.js"
//   webSite             policy and terms pages are webSite + "/?p=privacy_policy" / "/?p=terms"
//   supportEmail        support address for the mail link
//   applicationId       store identifier, as in "market://details?id=" + applicationId
//   communityPage       community web page
//   storeWebPage        empty, or the store's web page before the identifier (as in
//                       "https://store.example/details?id="): the rating link then opens
//                       storeWebPage + applicationId, for desktops where nothing opens
//                       market links
//   adUnitId            rewarded-video ad unit
//   adFillRate          share of simulated ad loads that succeed, 0 to 1
//   showFps             true: the frame-rate label is shown from the start (F3 toggles it)
class Settings {
public:
    using Overrides = std::vector<std::pair<std::string, std::string>>;
    // A settings file is a few hundred bytes; this bounds a device or a pipe given by mistake.
    static constexpr std::size_t kMaxFileBytes = 64 * 1024;

    // The built-in defaults.
    Settings() = default;

    // Defaults, then the file (the given one, which must exist, else the user's settings file
    // if there is one), then each override in order. Throws SettingsError.
    static Settings Load(const std::optional<std::filesystem::path>& file,
                         const Overrides& overrides);

    // settings.json in the user's config folder ($XDG_CONFIG_HOME/delvora, else
    // ~/.config/delvora); empty when neither variable is set.
    static std::filesystem::path UserSettingsFile();

    // Applies a JSON object; origin names the source in error messages.
    void ApplyJson(std::string_view text, const std::string& origin);
    void ApplyFile(const std::filesystem::path& file);
    // One key from text, as --set gives it.
    void Set(std::string_view key, std::string_view value);

    static const std::vector<std::string_view>& Keys();

    // The settings the game runs with: the built-in defaults until start-up installs the loaded
    // ones. The one place the game reads its hosts and identifiers from.
    static const Settings& Active();
    static void SetActive(Settings settings);

    const std::string& GetConsentEndpoint() const { return consentEndpoint_; }
    const std::string& GetGeolocationService() const { return geolocationService_; }
    // Without a trailing '/', so that a query path can be appended.
    const std::string& GetWebSite() const { return webSite_; }
    const std::string& GetSupportEmail() const { return supportEmail_; }
    const std::string& GetApplicationId() const { return applicationId_; }
    const std::string& GetCommunityPage() const { return communityPage_; }
    const std::string& GetStoreWebPage() const { return storeWebPage_; }
    const std::string& GetAdUnitId() const { return adUnitId_; }
    double GetAdFillRate() const { return adFillRate_; }
    bool GetShowFps() const { return showFps_; }

private:
    void SetText(std::string_view key, std::string value, const std::string& origin);
    void SetFillRate(double rate, const std::string& origin);

    std::string consentEndpoint_ = "https://consent.delvora.invalid/consent/i.php";
    std::string geolocationService_ = "https://geo.delvora.invalid/extras/cookielaw.js";
    std::string webSite_ = "https://www.delvora.invalid";
    std::string supportEmail_ = "support@delvora.invalid";
    std::string applicationId_ = "invalid.delvora.game";
    std::string communityPage_ = "https://community.delvora.invalid/";
    std::string storeWebPage_;
    std::string adUnitId_ = "delvora-rewarded-video";
    double adFillRate_ = 0.9;
    bool showFps_ = false;
};

}  // namespace delvora
