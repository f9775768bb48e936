/*
 * Checks how Settings layers its sources, with a JSON file over the defaults and command-line
 * overrides over both, and that bad input ends in a SettingsError whose message tells what is
 * wrong. The fixture gives each test a temporary folder and points XDG_CONFIG_HOME into it, so the
 * lookup of the user's settings file finds only what the test wrote.
 */
#include "app/Settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using delvora::Settings;
using delvora::SettingsError;
using ::testing::HasSubstr;

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        folder_ = std::filesystem::temp_directory_path() /
                  ("delvora_settings_" + std::to_string(getpid()));
        std::filesystem::create_directories(folder_);
        // Point the user's config folder at the test's own, so a real settings.json of the
        // machine never leaks in.
        const char* old = std::getenv("XDG_CONFIG_HOME");
        // Copied into a string, because the setenv below may invalidate the pointer from getenv.
        // An empty optional marks a variable that was not set.
        oldConfigHome_ = old ? std::optional<std::string>(old) : std::nullopt;
        setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
    }
    void TearDown() override {
        if (oldConfigHome_) {
            setenv("XDG_CONFIG_HOME", oldConfigHome_->c_str(), 1);
        } else {
            // A variable that was unset is removed again; setting it to an empty string would
            // leave a different environment.
            unsetenv("XDG_CONFIG_HOME");
        }
        std::filesystem::remove_all(folder_);
    }

    // Creates the parent folders and writes the text. The stream is a temporary, so it is flushed
    // and closed before the path is returned and the file can be loaded at once.
    std::filesystem::path Write(const std::filesystem::path& relative, const std::string& text) {
        const std::filesystem::path file = folder_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
        return file;
    }

    std::filesystem::path folder_;
    std::optional<std::string> oldConfigHome_;
};

TEST_F(SettingsTest, DefaultsNeverReachARealHost) {
    const Settings settings = Settings::Load(std::nullopt, {});
    for (const std::string& address :
         {settings.GetConsentEndpoint(), settings.GetGeolocationService(), settings.GetWebSite(),
          settings.GetCommunityPage()}) {
        ASSERT_TRUE(address.starts_with("https://")) << address;
        const std::string host = address.substr(8, address.find('/', 8) - 8);
        EXPECT_TRUE(host.ends_with(".invalid")) << address;
    }
    EXPECT_TRUE(settings.GetSupportEmail().ends_with(".invalid"));
    EXPECT_TRUE(settings.GetConsentEndpoint().ends_with("/consent/i.php"));
    EXPECT_TRUE(settings.GetGeolocationService().ends_with("/extras/cookielaw.js"));
    EXPECT_DOUBLE_EQ(settings.GetAdFillRate(), 0.9);
    EXPECT_FALSE(settings.GetShowFps());
}

TEST_F(SettingsTest, FileOverridesDefaultsAndSetOverridesTheFile) {
    const auto file = Write("deploy.json", R"({
        "consentEndpoint": "https://consent.example.test/consent/i.php",
        "webSite": "https://www.example.test/",
        "adFillRate": 0.25,
        "adUnitId": "unit-from-file",
        "showFps": true
    })");
    const Settings settings = Settings::Load(
        file, {{"adUnitId", "unit-from-command-line"}, {"adFillRate", "1"}, {"showFps", "false"}});

    EXPECT_EQ(settings.GetConsentEndpoint(), "https://consent.example.test/consent/i.php");
    EXPECT_EQ(settings.GetWebSite(), "https://www.example.test");  // ready for "/?p=terms"
    EXPECT_EQ(settings.GetAdUnitId(), "unit-from-command-line");
    EXPECT_DOUBLE_EQ(settings.GetAdFillRate(), 1.0);
    EXPECT_FALSE(settings.GetShowFps());
    // Without overrides the file's true shows, so the false above came from the command line.
    EXPECT_TRUE(Settings::Load(file, {}).GetShowFps());
    // A key that the file leaves out keeps its default.
    EXPECT_EQ(settings.GetSupportEmail(), Settings().GetSupportEmail());
}

TEST_F(SettingsTest, UserSettingsFileIsReadOnlyWithoutAnExplicitOne) {
    EXPECT_EQ(Settings::UserSettingsFile(), folder_ / "config" / "delvora" / "settings.json");
    // The user's file does not exist yet, which is no error.
    EXPECT_EQ(Settings::Load(std::nullopt, {}).GetSupportEmail(), Settings().GetSupportEmail());

    Write("config/delvora/settings.json", R"({"supportEmail": "help@example.test"})");
    EXPECT_EQ(Settings::Load(std::nullopt, {}).GetSupportEmail(), "help@example.test");

    const auto explicitFile = Write("other.json", R"({"adUnitId": "other"})");
    const Settings settings = Settings::Load(explicitFile, {});
    EXPECT_EQ(settings.GetAdUnitId(), "other");
    EXPECT_EQ(settings.GetSupportEmail(), Settings().GetSupportEmail());
}

TEST_F(SettingsTest, BadFilesAreClearErrors) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Each row pairs a file's text with part of the expected message. 1e400 is beyond the range of
    // a double, about 1.8e308, so it is refused as JSON before the check for 0 to 1 applies.
    const std::vector<Case> cases = {
        {R"({"adUnitId": "x",)", "not valid JSON"},
        {R"(["adUnitId"])", "must hold a JSON object"},
        {R"({"adUnitID": "x"})", "unknown setting 'adUnitID'"},
        {R"({"adFillRate": "0.5"})", "adFillRate must be a number"},
        {R"({"adFillRate": 1.5})", "between 0 and 1"},
        {R"({"showFps": "true"})", "showFps must be true or false"},
        {R"({"supportEmail": 42})", "supportEmail must be a string"},
        {R"({"adUnitId": "a", "adUnitId": "b"})", "'adUnitId' is given twice"},
        {R"({"consentEndpoint": "ftp://consent.example.test/"})", "http or https address"},
        {R"({"geolocationService": "https:///extras/cookielaw.js"})", "http or https address"},
        {R"({"supportEmail": "help@example.test?cc=x"})", "mail address"},
        {R"({"applicationId": "com.example/../x"})", "applicationId"},
        {R"({"adFillRate": 1e400})", "not valid JSON"},
        {R"({"adFillRate": -1e400})", "not valid JSON"},
    };
    for (const Case& c : cases) {
        const auto file = Write("bad.json", c.json);
        try {
            Settings::Load(file, {});
            // Reached only when Load did not throw; the failure is recorded without ending the
            // test, so the remaining rows still run.
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const SettingsError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.message)) << c.json;
            EXPECT_THAT(e.what(), HasSubstr("bad.json")) << "the message names the file";
        }
    }
    // An explicitly named file must exist, unlike the user's own file.
    EXPECT_THROW(Settings::Load(folder_ / "missing.json", {}), SettingsError);
}

// An endless or huge file is refused after a bounded read instead of filling memory.
TEST_F(SettingsTest, FilesPastTheSizeBoundAreRefused) {
    // The JSON around the value adds 16 bytes, so the file is just past the bound and would
    // otherwise be valid.
    const auto big =
        Write("big.json", "{\"adUnitId\": \"" + std::string(Settings::kMaxFileBytes, 'x') + "\"}");
    // /dev/zero never ends and has no useful size to ask for, so the bound has to hold on the
    // bytes actually read.
    for (const std::filesystem::path& file : {big, std::filesystem::path("/dev/zero")}) {
        try {
            Settings::Load(file, {});
            ADD_FAILURE() << "accepted " << file;
        } catch (const SettingsError& e) {
            EXPECT_THAT(e.what(), HasSubstr("is larger than")) << file;
        }
    }
}

TEST_F(SettingsTest, BadOverridesAreClearErrorsAndAFailedFileChangesNothing) {
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"colour", "red"},      {"adFillRate", "abc"}, {"adFillRate", "0.5x"},
        {"adFillRate", "-0.1"}, {"adFillRate", ""},    {"communityPage", "reddit"},
        {"adUnitId", ""},       {"showFps", "yes"},
    };
    for (const auto& [key, value] : bad) {
        EXPECT_THROW(Settings::Load(std::nullopt, {{key, value}}), SettingsError)
            << key << "=" << value;
    }
    try {
        // Needs no failure line after it, as the loop above already required this pair to throw;
        // here the message is what counts.
        Settings::Load(std::nullopt, {{"colour", "red"}});
    } catch (const SettingsError& e) {
        EXPECT_THAT(e.what(), HasSubstr("unknown setting 'colour'"));
        EXPECT_THAT(e.what(), HasSubstr("adFillRate"));  // lists the known keys
    }

    Settings settings;
    // The valid adUnitId comes before the out-of-range 7, so a version that stored values while
    // reading would keep "new". The default checked below shows that a refused text is applied not
    // even in part.
    EXPECT_THROW(settings.ApplyJson(R"({"adUnitId": "new", "adFillRate": 7})", "test"),
                 SettingsError);
    EXPECT_EQ(settings.GetAdUnitId(), Settings().GetAdUnitId());
}

}  // namespace
