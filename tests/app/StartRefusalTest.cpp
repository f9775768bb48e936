// Starts that must end at once with a clear message, through the real executable.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/DataFolderLock.h"
#include "game/SaveTestSupport.h"

namespace delvora {
namespace {

// exitCode stays -1 when the game could not be started or did not exit normally, so neither can
// pass for the 0, 1 or 2 the tests expect.
struct RunResult {
    int exitCode = -1;
    std::string output;  // standard output and error
};

// popen hands the line to the shell, so '' in the arguments reaches the game as one empty
// argument. 2>&1 joins both streams, so a message is found whichever one it went to.
RunResult RunGame(const std::string& arguments) {
    const std::string command = std::string(DELVORA_EXECUTABLE) + " " + arguments + " 2>&1";
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    char buffer[512];
    // Read to the end before pclose, which closes the pipe: a game still printing could be ended
    // by SIGPIPE and lose its real exit code.
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        result.output += buffer;
    }
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

class StartRefusalTest : public ::testing::Test {
protected:
    // The trailing space lets a caller append the next option directly.
    std::string Data() const { return "--data-dir " + data.path().string() + " "; }

    testing::SaveFolder data;
    testing::SaveFolder other;
};

TEST_F(StartRefusalTest, BadSettingsFoldersAndEmptyValuesEndWithExitCodeTwo) {
    other.Put("huge-number.json", R"({"adFillRate": 1e400})");
    other.Put("a-file", "x");
    const std::string file = (other / "a-file").string();
    // 1e400 does not fit a double and must be refused as bad JSON. /dev/zero never ends, so the
    // size limit has to stop the reading itself. A path below a regular file can never become a
    // folder.
    const struct {
        std::string arguments;
        const char* says;
    } cases[] = {
        {Data() + "--settings " + (other / "huge-number.json").string(), "not valid JSON"},
        {Data() + "--settings /dev/zero", "is larger than"},
        {"--data-dir " + file, "cannot be used"},
        {"--data-dir " + file + "/below", "cannot be used"},
        {"--data-dir ''", "--data-dir needs a value, not an empty one"},
        {Data() + "--settings ''", "--settings needs a value, not an empty one"},
        {Data() + "--import-save ''", "--import-save needs a value, not an empty one"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        // One headless frame bounds the run should a start wrongly be accepted.
        const RunResult run = RunGame("--headless --frames 1 " + c.arguments);
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    }
    EXPECT_EQ(other.Get("a-file"), "x");
}

TEST_F(StartRefusalTest, ASecondGameOnOneDataFolderRefusesToStart) {
    {
        // The test process holds the lock itself, so the game it launches is the second one; the
        // end of the block releases it for the last run.
        const engine::DataFolderLock running(data.path());
        ASSERT_EQ(running.state(), engine::DataFolderLock::State::Held);
        // in.dlv is never created, so the import has to report the lock and not the missing file.
        for (const std::string& arguments : {std::string("--headless --frames 1"),
                                             "--import-save " + (other / "in.dlv").string()}) {
            SCOPED_TRACE(arguments);
            const RunResult run = RunGame(Data() + arguments);
            EXPECT_EQ(run.exitCode, 1) << run.output;
            EXPECT_NE(run.output.find("already running on the data folder"), std::string::npos)
                << run.output;
        }
        EXPECT_FALSE(data.Has("savegame.dlv"));
    }
    const RunResult alone = RunGame(Data() + "--headless --frames 1");
    EXPECT_EQ(alone.exitCode, 0) << alone.output;
}

TEST(CommandLineHelp, NamesTheDebugMoneyAsACheat) {
    const RunResult run = RunGame("--help");
    EXPECT_EQ(run.exitCode, 0);
    const std::size_t at = run.output.find("DELVORA_DEBUG_MONEY");
    ASSERT_NE(at, std::string::npos) << run.output;
    // The search starts at the variable's name, so an earlier "cheat" in the help does not count.
    EXPECT_NE(run.output.find("cheat", at), std::string::npos) << run.output;
}

}  // namespace
}  // namespace delvora
