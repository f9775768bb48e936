/*
 * Checks that preferences and other files in the data folder survive saving, damage and sudden
 * death of the process. Preferences are read from the file on construction and written by Save, so
 * the tests reload by building a second object on the same path. Damaged files are written by
 * hand, and the log sink shows whether one was set aside. The last test kills a child process
 * while it saves and inspects what is left.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <string>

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
    // The default differs from the stored value, so a lost key would show as 1.
    EXPECT_EQ(again.GetInt("o_music", 1), 0);
    EXPECT_EQ(again.GetString("policy_date_accepted"), "1/2/2026");
    again.DeleteKey("o_music");
    EXPECT_FALSE(again.HasKey("o_music"));
}

TEST(Preferences, CorruptFileIsKeptAsideAndTheGameStartsWithEmptyPreferences) {
    TempDir dir;
    auto file = dir.path / "preferences.json";
    // The value alone fills the size limit, so the key and quotes around it push the file over.
    // The JSON itself is well formed.
    const std::string huge = "{\"policy_date_accepted\": \"" +
                             std::string(engine::Preferences::kMaxFileBytes, '1') + "\"}";
    for (const std::string& content :
         {std::string("{\"o_music\": 1"), std::string("not json at all"), std::string("[1,2,3]"),
          std::string("{\"o_music\": 1e400}"), huge}) {
        // The temporary stream is closed at the end of this statement, so the content is on file
        // before Preferences opens it.
        std::ofstream(file, std::ios::trunc) << content;
        std::vector<std::string> warnings;
        engine::Log::SetQuiet(true);
        engine::Log::SetSink(
            [&](engine::Log::Level, std::string_view line) { warnings.emplace_back(line); });
        engine::Preferences prefs(file);
        // The sink refers to this round's warnings and must be taken off before they go out of
        // scope.
        engine::Log::SetSink(nullptr);
        engine::Log::SetQuiet(false);
        EXPECT_FALSE(prefs.HasKey("o_music")) << content.substr(0, 40);
        ASSERT_EQ(warnings.size(), 1u) << content.substr(0, 40);
        EXPECT_NE(warnings[0].find("kept as"), std::string::npos) << warnings[0];
        // The bad file was moved out of the way, which leaves the name free for the Save below.
        EXPECT_FALSE(std::filesystem::exists(file));
        prefs.SetInt("o_sound", 1);
        EXPECT_TRUE(prefs.Save());
    }
    EXPECT_TRUE(std::filesystem::exists(dir.path / "preferences.json.corrupt-1"));
    // The five contents each got a number of their own, so a later damaged file does not replace
    // an earlier one.
    EXPECT_TRUE(std::filesystem::exists(dir.path / "preferences.json.corrupt-5"));
}

// Integers past 32 bits would be cut to another value; they read as absent instead.
TEST(Preferences, IntegersOutsideThirtyTwoBitsAreIgnored) {
    TempDir dir;
    auto file = dir.path / "preferences.json";
    // The first two are the limits of a 32-bit int, the next two lie one past them, and the last
    // is the largest unsigned 64-bit number.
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
    // A missing parent folder is reported by an exception; it is not created on the way.
    EXPECT_THROW(engine::DataFolder::WriteFileAtomically(dir.path / "no-such-folder" / "x", "y"),
                 std::runtime_error);
    folder.Copy(file, folder.Join("copy"));
    EXPECT_EQ(folder.ReadAllText(folder.Join("copy")).value(), "second");
    folder.Delete(folder.Join("copy"));
    EXPECT_FALSE(folder.Exists(folder.Join("copy")));
}

// A game killed while it writes its options leaves every key at the value it had before the
// write or the one the write gave it, and a file that loads without being kept aside.
TEST(Preferences, KilledDuringOptionWritesEachKeyIsOldOrNew) {
    TempDir dir;
    const auto file = dir.path / "preferences.json";
    std::mt19937 random(12345);
    // The rounds share one file, so each child carries on from the generation the last one left.
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        int written[2];
        ASSERT_EQ(::pipe(written), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(written[0]);
            engine::Log::SetQuiet(true);
            engine::Preferences prefs(file);
            for (int generation = prefs.GetInt("o_num_format", 0) + 1;; ++generation) {
                prefs.SetInt("o_num_format", generation);
                // The other keys follow from the generation: 7 gives music 1, sound 0 and the text
                // "7". A mix of two saves would break this relation.
                prefs.SetInt("o_music", generation % 2);
                prefs.SetInt("o_sound", (generation + 1) % 2);
                prefs.SetString("policy_date_accepted", std::to_string(generation));
                if (!prefs.Save()) {
                    ::_exit(1);
                }
                // Told after the save: the file holds this generation or a later one.
                if (::write(written[1], &generation, sizeof generation) != sizeof generation) {
                    ::_exit(1);
                }
            }
        }
        ::close(written[1]);
        // Kill at some point after the first save is known to have completed.
        int lastDone = 0;
        // Waits for the first report, so there is a completed save to compare with before the
        // kill.
        ASSERT_EQ(::read(written[0], &lastDone, sizeof lastDone), sizeof lastDone);
        ::usleep(std::uniform_int_distribution<int>(0, 20'000)(random));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // Reads the reports still in the pipe to find the last one. It ends because the child is
        // dead and the parent closed its own writing end, so read returns 0.
        for (int done = 0; ::read(written[0], &done, sizeof done) == sizeof done;) {
            lastDone = done;
        }
        ::close(written[0]);

        std::vector<std::string> warnings;
        engine::Log::SetSink(
            [&](engine::Log::Level, std::string_view line) { warnings.emplace_back(line); });
        engine::Preferences prefs(file);
        engine::Log::SetSink(nullptr);
        // The message is evaluated only if the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(warnings.empty()) << warnings.front();
        const int generation = prefs.GetInt("o_num_format", -1);
        // The child may die after a save but before reporting it, so the file can be one
        // generation ahead: after a last report of 41 it holds 41 or 42.
        EXPECT_TRUE(generation == lastDone || generation == lastDone + 1)
            << generation << " after " << lastDone;
        EXPECT_EQ(prefs.GetInt("o_music", -1), generation % 2);
        EXPECT_EQ(prefs.GetInt("o_sound", -1), (generation + 1) % 2);
        EXPECT_EQ(prefs.GetString("policy_date_accepted"), std::to_string(generation));
        for (const auto& entry : std::filesystem::directory_iterator(dir.path)) {
            const std::string name = entry.path().filename().string();
            EXPECT_EQ(name.find("corrupt"), std::string::npos) << name;
        }
    }
}
