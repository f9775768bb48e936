#include <gtest/gtest.h>

#include <fstream>

#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/Preferences.h"

namespace {
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "delvora-prefs-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempDir() { std::filesystem::remove_all(path); }
};
}  // namespace

TEST(Preferences, ValuesSurviveASaveAndReload) {
    TempDir dir;
    auto file = dir.path / "preferences.json";
    {
        engine::Preferences prefs(file);
        EXPECT_FALSE(prefs.HasKey("o_music"));
        prefs.SetInt("o_music", 0);
        prefs.SetString("policy_date_accepted", "1/2/2026");
        EXPECT_TRUE(prefs.Save());
    }
    engine::Preferences again(file);
    EXPECT_EQ(again.GetInt("o_music", 1), 0);
    EXPECT_EQ(again.GetString("policy_date_accepted"), "1/2/2026");
    again.DeleteKey("o_music");
    EXPECT_FALSE(again.HasKey("o_music"));
}

TEST(Preferences, CorruptFileIsKeptAsideAndTheGameStartsWithEmptyPreferences) {
    TempDir dir;
    auto file = dir.path / "preferences.json";
    const std::string huge = "{\"policy_date_accepted\": \"" +
                             std::string(engine::Preferences::kMaxFileBytes, '1') + "\"}";
    for (const std::string& content :
         {std::string("{\"o_music\": 1"), std::string("not json at all"), std::string("[1,2,3]"),
          std::string("{\"o_music\": 1e400}"), huge}) {
        std::ofstream(file, std::ios::trunc) << content;
        std::vector<std::string> warnings;
        engine::Log::SetQuiet(true);
        engine::Log::SetSink(
            [&](engine::Log::Level, std::string_view line) { warnings.emplace_back(line); });
        engine::Preferences prefs(file);
        engine::Log::SetSink(nullptr);
        engine::Log::SetQuiet(false);
        EXPECT_FALSE(prefs.HasKey("o_music")) << content.substr(0, 40);
        ASSERT_EQ(warnings.size(), 1u) << content.substr(0, 40);
        EXPECT_NE(warnings[0].find("kept as"), std::string::npos) << warnings[0];
        EXPECT_FALSE(std::filesystem::exists(file));
        prefs.SetInt("o_sound", 1);
        EXPECT_TRUE(prefs.Save());
    }
    EXPECT_TRUE(std::filesystem::exists(dir.path / "preferences.json.corrupt-1"));
    EXPECT_TRUE(std::filesystem::exists(dir.path / "preferences.json.corrupt-5"));
}

// Integers past 32 bits would be cut to another value; they read as absent instead.
TEST(Preferences, IntegersOutsideThirtyTwoBitsAreIgnored) {
    TempDir dir;
    auto file = dir.path / "preferences.json";
    std::ofstream(file) << R"({"a": 2147483647, "b": -2147483648, "c": 2147483648,
                               "d": -2147483649, "e": 18446744073709551615})";
    engine::Log::SetQuiet(true);
    engine::Preferences prefs(file);
    engine::Log::SetQuiet(false);
    EXPECT_EQ(prefs.GetInt("a"), 2147483647);
    EXPECT_EQ(prefs.GetInt("b"), -2147483647 - 1);
    for (const char* key : {"c", "d", "e"}) {
        EXPECT_FALSE(prefs.HasKey(key)) << key;
    }
}

TEST(DataFolder, AtomicWriteReplacesWholeAndFailsCleanly) {
    TempDir dir;
    engine::DataFolder folder(dir.path);
    auto file = folder.Join("savegame.dlv");
    engine::DataFolder::WriteFileAtomically(file, "first");
    engine::DataFolder::WriteFileAtomically(file, "second");
    EXPECT_EQ(folder.ReadAllText(file).value(), "second");
    EXPECT_FALSE(folder.ReadAllText(folder.Join("missing")).has_value());
    EXPECT_THROW(engine::DataFolder::WriteFileAtomically(dir.path / "no-such-folder" / "x", "y"),
                 std::runtime_error);
    folder.Copy(file, folder.Join("copy"));
    EXPECT_EQ(folder.ReadAllText(folder.Join("copy")).value(), "second");
    folder.Delete(folder.Join("copy"));
    EXPECT_FALSE(folder.Exists(folder.Join("copy")));
}
