/*
 * Checks the option parser through its returned error and options, then runs the built executable
 * in a shell to check its exit codes.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdlib>

#include "app/CommandLine.h"

using delvora::ParseCommandLine;

TEST(CommandLine, UnderstandsTheDocumentedOptions) {
    auto result = ParseCommandLine({"--headless", "--seconds", "2.5", "--data-dir", "/tmp/x",
                                    "--window", "540x960", "--scene", "CoalMine", "--set",
                                    "adFillRate=0.5", "--lang", "de"});
    ASSERT_EQ(result.error, "");
    EXPECT_TRUE(result.options.headless);
    EXPECT_DOUBLE_EQ(result.options.seconds.value(), 2.5);
    EXPECT_EQ(result.options.windowWidth, 540);
    EXPECT_EQ(result.options.windowHeight, 960);
    EXPECT_EQ(result.options.settingOverrides.at(0),
              (std::pair<std::string, std::string>{"adFillRate", "0.5"}));
}

TEST(CommandLine, RejectsWhatItDoesNotUnderstand) {
    // Some rows fail only by what they lack: "--seconds" with a number is accepted beside
    // "--headless" in the test above but refused alone.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"--seconds"},
        {"--headless", "--seconds", "-1"},
        {"--seconds", "2"},
        {"--window", "wide"},
        {"--headless", "--frames", "1.5"},
        {"--set", "=value"},
        {"--screenshot", "a.png"},
        {"--data-dir", ""},
        {"--settings", ""},
        {"--import-save", ""},
        {"--lang", ""},
    };
    for (const auto& arguments : bad) {
        EXPECT_NE(ParseCommandLine(arguments).error, "") << arguments.at(0);
    }
}

TEST(CommandLine, ExecutableExitCodes) {
    std::string game = DELVORA_EXECUTABLE;
    auto run = [&](const std::string& arguments) {
        int status = std::system((game + " " + arguments + " >/dev/null 2>&1").c_str());
        // std::system returns a wait status, which holds an exit code only after a normal exit; a
        // run ended by a signal gives -1, which matches no expectation.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(run("--help"), 0);
    EXPECT_EQ(run("--no-such-option"), 2);
    // A writable array, because mkdtemp replaces the X characters in place.
    char pattern[] = "/tmp/delvora-cli-XXXXXX";
    std::string dir = mkdtemp(pattern);
    // The fresh folder keeps this run away from a player's own save.
    EXPECT_EQ(run("--headless --seconds 2 --data-dir " + dir), 0);
    std::system(("rm -rf " + dir).c_str());
}
