/*
 * Runs the simulator as a separate process through the shell and judges it by its exit status, its
 * console output and the files it leaves. Each test gives RunSim an argument string and a log
 * file, then reads the results back with ReadAll. The runs that should succeed first remove their
 * output folder, so that files from an earlier run can neither satisfy nor spoil the checks.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// A file that cannot be opened yields an empty string, so a missing file shows up as a failed text
// search in the caller.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs delvora-sim with arguments (fixed, quoted here) and returns its exit status.
int RunSim(const std::string& args, const std::filesystem::path& output,
           const std::string& environment = "") {
    // The environment text goes in front of the command and must end with a space, as in
    // "PATH=/nonexistent ". The single quotes keep paths with spaces whole, and error output joins
    // normal output in the log.
    const std::string command = environment + "'" + DELVORA_SIM_EXECUTABLE + "' " + args + " > '" +
                                output.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    // Gives -1 when the shell could not be started or was ended by a signal, which matches no
    // status expected here.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SimExecutableTest, ParallelRunsWriteACsvAndASummaryEachWithoutPlots) {
    const std::filesystem::path out = std::filesystem::path(::testing::TempDir()) / "sim-jobs";
    std::filesystem::remove_all(out);
    ASSERT_EQ(RunSim("--hours 0.05 --strategy active,noads --seeds 2 --jobs 3 --no-plots --out '" +
                         out.string() + "'",
                     out.string() + ".log"),
              0)
        << ReadAll(out.string() + ".log");
    // Two strategies times two seeds make four runs, each labelled with its strategy and seed.
    for (const char* label : {"active-seed1", "active-seed2", "noads-seed1", "noads-seed2"}) {
        const std::string csv = ReadAll(out / (std::string(label) + ".csv"));
        // Searching backwards from position 0 can match only at the very start, so this checks
        // that the header comes first.
        EXPECT_EQ(csv.rfind("time_s,kind,purse,", 0), 0u) << label;
        EXPECT_NE(csv.find(",purchase,"), std::string::npos) << label;
        EXPECT_NE(ReadAll(out / "summary.txt").find(std::string("== ") + label), std::string::npos);
    }
    EXPECT_NE(ReadAll(out / "summary.txt").find("time to shaft:"), std::string::npos);
    // The plot script is written even with plots turned off; just the drawn images are left out.
    EXPECT_TRUE(std::filesystem::exists(out / "plots.gp"));
    EXPECT_FALSE(std::filesystem::exists(out / "shafts.png"));
}

TEST(SimExecutableTest, WithoutGnuplotTheCsvAndTheSummaryAreStillWritten) {
    const std::filesystem::path out = std::filesystem::path(::testing::TempDir()) / "sim-noplot";
    std::filesystem::remove_all(out);
    // No folder on the search path holds gnuplot.
    ASSERT_EQ(RunSim("--hours 0.02 --out '" + out.string() + "'", out.string() + ".log",
                     "PATH=/nonexistent "),
              0)
        << ReadAll(out.string() + ".log");
    // With neither a strategy nor a seed count given, there is one run, and its label has no seed
    // suffix.
    EXPECT_TRUE(std::filesystem::exists(out / "active.csv"));
    const std::string summary = ReadAll(out / "summary.txt");
    EXPECT_NE(summary.find("== active"), std::string::npos);
    EXPECT_NE(summary.find("plots: not drawn, gnuplot is not installed"), std::string::npos)
        << summary;
    EXPECT_TRUE(std::filesystem::exists(out / "plots.gp"));
    EXPECT_FALSE(std::filesystem::exists(out / "purse_income.png"));
}

TEST(SimExecutableTest, HelpAndBadOptions) {
    const std::filesystem::path log = std::filesystem::path(::testing::TempDir()) / "sim-help.log";
    EXPECT_EQ(RunSim("--help", log), 0);
    EXPECT_NE(ReadAll(log).find("--balance FILE"), std::string::npos);
    // The statuses differ by cause: 0 for help, 2 for an option that cannot be read, and 1 below
    // for a balance file that cannot be used.
    EXPECT_EQ(RunSim("--jobs many", log), 2);
    EXPECT_NE(ReadAll(log).find("--jobs"), std::string::npos);
    EXPECT_EQ(RunSim("--hours 0.01 --balance /nonexistent/table.json --out '" +
                         (std::filesystem::path(::testing::TempDir()) / "sim-bad").string() + "'",
                     log),
              1);
    EXPECT_NE(ReadAll(log).find("/nonexistent/table.json"), std::string::npos);
}

}  // namespace
