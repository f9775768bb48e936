/*
 * Checks which language SystemInfo reports and which links it hands to the system opener. The
 * language tests drive it through four environment variables, then through an override that
 * outranks them. The link test puts its own xdg-open first in PATH, lets it write each link it
 * gets to a file, and compares that file with the allowed list. Environment, language override and
 * log sink belong to the whole process, so a test has to put back what it changes.
 */
#include "engine/SystemInfo.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"

namespace {

using engine::SystemInfo;

// Sets environment variables for one test and puts the old values back.
class ScopedEnvironment {
public:
    ~ScopedEnvironment() {
        // A name without a saved value was unset before, so it is removed again instead of being
        // left behind as an empty string.
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }
    void Set(const std::string& name, const char* value) {
        // Only the first Set of a name records the old value. The locale test sets LC_ALL once per
        // case; saving again would take the previous case's value for the original.
        if (!saved_.count(name)) {
            const char* old = std::getenv(name.c_str());
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) {
            setenv(name.c_str(), value, 1);
        } else {
            unsetenv(name.c_str());
        }
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

class SystemLanguageTest : public ::testing::Test {
protected:
    // Runs even after a failed ASSERT, so an override such as "pt" cannot leak into the next test.
    void TearDown() override { SystemInfo::ClearLanguageOverride(); }
    ScopedEnvironment environment_;
};

TEST_F(SystemLanguageTest, FirstRealLocaleOfTheEnvironmentWins) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* language;  // only SDL reads it
        std::string expected;
    };
    // "C", "C.UTF-8", "POSIX" and empty values count as no locale and pass the search on to the
    // next variable. "ES_es@euro" gives "es": territory and modifier are dropped and the case is
    // lowered.
    const std::vector<Case> cases = {
        {"de_DE.UTF-8", "ru_RU.UTF-8", "es_ES.UTF-8", nullptr, "de"},
        {nullptr, "ru_RU.UTF-8", "es_ES.UTF-8", nullptr, "ru"},
        {"C", "POSIX", "es_ES.UTF-8", nullptr, "es"},
        {"C.UTF-8", "", "ES_es@euro", nullptr, "es"},
        {"C", nullptr, "C.UTF-8", "fr_FR", "fr"},  // SDL's preferred locales
        {"POSIX", nullptr, "C", nullptr, "en"},    // nothing anywhere: English
        {nullptr, nullptr, nullptr, nullptr, "en"},
    };
    // Each case sets all four variables, with null removing one; otherwise a value from the case
    // before would still be found.
    for (const Case& c : cases) {
        environment_.Set("LC_ALL", c.lcAll);
        environment_.Set("LC_MESSAGES", c.lcMessages);
        environment_.Set("LANG", c.lang);
        environment_.Set("LANGUAGE", c.language);
        EXPECT_EQ(SystemInfo::GetSystemLanguage(), c.expected)
            << (c.lcAll ? c.lcAll : "-") << " / " << (c.lcMessages ? c.lcMessages : "-") << " / "
            << (c.lang ? c.lang : "-") << " / " << (c.language ? c.language : "-");
    }
}

TEST_F(SystemLanguageTest, OverrideBeatsTheEnvironmentAndRejectsNonsense) {
    environment_.Set("LC_ALL", "de_DE.UTF-8");
    ASSERT_TRUE(SystemInfo::SetLanguageOverride("ar"));
    EXPECT_EQ(SystemInfo::GetSystemLanguage(), "ar");
    EXPECT_EQ(SystemInfo::GetLanguageOverride(), "ar");

    // The region is cut off: "pt-BR" is accepted, but the reported language is "pt".
    ASSERT_TRUE(SystemInfo::SetLanguageOverride("pt-BR"));
    EXPECT_EQ(SystemInfo::GetSystemLanguage(), "pt");

    std::vector<std::string> warnings;
    engine::Log::SetSink(
        [&](engine::Log::Level, std::string_view text) { warnings.emplace_back(text); });
    // Each refusal must log exactly one line, hence five warnings for five codes.
    for (const char* bad : {"", "C", "english", "../x", "e1"}) {
        EXPECT_FALSE(SystemInfo::SetLanguageOverride(bad)) << bad;
    }
    engine::Log::SetSink(nullptr);
    EXPECT_EQ(warnings.size(), 5u);
    EXPECT_EQ(SystemInfo::GetSystemLanguage(), "pt");  // a refused code changes nothing

    // With the override gone, LC_ALL from the start of the test decides again.
    SystemInfo::ClearLanguageOverride();
    EXPECT_EQ(SystemInfo::GetSystemLanguage(), "de");
}

// A file that does not exist yet gives an empty list, so the link test can poll before the first
// link is written.
std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(OpenUrlTest, OnlyAllowedLinksReachTheSystemOpener) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("delvora_open_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path record = folder / "opened.txt";
    {
        // The inner scope closes the script, so it is completely written before anything can run
        // it.
        std::ofstream stub(folder / "xdg-open");
        stub << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"" << record.string() << "\"\n";
    }
    chmod((folder / "xdg-open").c_str(), 0755);
    ScopedEnvironment environment;
    const char* path = std::getenv("PATH");
    environment.Set("PATH", (folder.string() + ":" + (path ? path : "/usr/bin:/bin")).c_str());

    std::vector<std::string> warnings;
    engine::Log::SetSink(
        [&](engine::Log::Level, std::string_view text) { warnings.emplace_back(text); });
    const std::vector<std::string> refused = {"file:///etc/passwd",
                                              "javascript:alert(1)",
                                              "ftp://files.delvora.invalid/",
                                              "",
                                              "www.delvora.invalid/page",
                                              "https:",
                                              "https:///path-without-host",
                                              "https://delvora.invalid/a b",
                                              "https://delvora.invalid/\n--help"};
    for (const std::string& url : refused) {
        EXPECT_FALSE(SystemInfo::OpenURL(url)) << url;
    }
    // One warning per refused link. The sink is removed right after, before the allowed links are
    // opened.
    EXPECT_EQ(warnings.size(), refused.size());
    engine::Log::SetSink(nullptr);

    const std::vector<std::string> allowed = {
        "https://www.delvora.invalid/?p=privacy_policy",
        "HTTP://community.delvora.invalid/",
        "mailto:support@delvora.invalid?subject=Delvora&body=",
        "market://details?id=invalid.delvora.game",
    };
    for (const std::string& url : allowed) {
        EXPECT_TRUE(SystemInfo::OpenURL(url)) << url;
    }

    // The opener runs in the background: wait (bounded) until every link has arrived.
    std::vector<std::string> opened;
    // The steady clock keeps the 20 second limit independent of changes to the system time.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (opened.size() < allowed.size() && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        opened = ReadLines(record);
    }
    // Background openers may finish in a different order than they were started, so both lists are
    // sorted. The comparison is exact: links must arrive unchanged, upper-case "HTTP" included,
    // and an extra line fails it.
    std::sort(opened.begin(), opened.end());
    std::vector<std::string> expected = allowed;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(opened, expected);

    std::filesystem::remove_all(folder);
}

}  // namespace
