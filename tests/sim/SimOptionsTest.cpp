/*
 * Checks how the simulator's command line becomes an options value, without running a simulation.
 * The parser takes the arguments as a list of strings, returns the filled options, and reports bad
 * input by throwing std::invalid_argument. The tests cover a full valid line, a table of refused
 * inputs, and the usage text.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "sim/SimOptions.h"

namespace {

using delvora::sim::ParseSimOptions;

TEST(SimOptionsTest, EveryOptionIsReadAndRepeatedBalancesAreKept) {
    const auto options = ParseSimOptions({"--strategy",
                                          "active,casual,noads",
                                          "--hours",
                                          "168",
                                          "--seed",
                                          "7",
                                          "--seeds",
                                          "3",
                                          "--visit-hours",
                                          "2.5",
                                          "--visit-minutes",
                                          "3",
                                          "--balance",
                                          "a.json",
                                          "--balance",
                                          "b.json",
                                          "--out",
                                          "runs",
                                          "--jobs",
                                          "4",
                                          "--sample-seconds",
                                          "30",
                                          "--no-plots"});
    // The comma-separated list is split into names, and their order is kept.
    EXPECT_EQ(options.strategies, (std::vector<std::string>{"active", "casual", "noads"}));
    EXPECT_EQ(options.hours, 168);
    EXPECT_EQ(options.seed, 7u);
    EXPECT_EQ(options.seeds, 3);
    EXPECT_EQ(options.visitHours, 2.5);
    EXPECT_EQ(options.visitMinutes, 3);
    // The size is asserted first because the next line indexes the second entry.
    ASSERT_EQ(options.balances.size(), 2u);
    EXPECT_EQ(options.balances[1], "b.json");
    EXPECT_EQ(options.outDir, "runs");
    EXPECT_EQ(options.jobs, 4);
    EXPECT_EQ(options.sampleSeconds, 30);
    EXPECT_FALSE(options.plots);
    EXPECT_FALSE(options.help);
}

TEST(SimOptionsTest, BadInputIsRefusedWithTheOptionNamed) {
    // Two cases need more than a simple range test. 1e400 is beyond the largest double, about
    // 1.8e308, and nan makes any less-than or greater-than comparison false, so it would slip past
    // a check for values outside the limits. 99999999999 is also more than a 32-bit int can hold,
    // whose largest value is 2147483647.
    const std::vector<std::vector<std::string>> cases = {
        {"--hours"},                    // no value
        {"--hours", "abc"},             // not a number
        {"--hours", "1e400"},           // out of range
        {"--hours", "-1"},              // below the range
        {"--hours", "nan"},             // not finite
        {"--jobs", "0"},                // below the range
        {"--jobs", "2.5"},              // not whole
        {"--seeds", "99999999999"},     // too many
        {"--strategy", "active,lazy"},  // unknown strategy
        {"--strategy", ""},             // none named
        {"--frobnicate"},               // unknown option
    };
    for (const auto& args : cases) {
        try {
            ParseSimOptions(args);
            // Reached only when nothing was thrown. Some cases hold the option alone, so the value
            // is added to the message only if there is one.
            ADD_FAILURE() << "accepted " << args[0] << (args.size() > 1 ? " " + args[1] : "");
        } catch (const std::invalid_argument& error) {
            // Errors about strategies are searched for the bare word, the others for the option
            // exactly as typed.
            const std::string option = args[0] == "--strategy" ? "strategy" : args[0];
            EXPECT_NE(std::string(error.what()).find(option), std::string::npos) << error.what();
        }
    }
}

TEST(SimOptionsTest, TheHelpNamesEveryOption) {
    const std::string usage = delvora::sim::SimUsage();
    // This list is kept by hand: a new option is checked against the help only once it is added
    // here.
    for (const char* option :
         {"--strategy", "--hours", "--seed", "--seeds", "--visit-hours", "--visit-minutes",
          "--balance", "--out", "--jobs", "--sample-seconds", "--no-plots", "--help"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
    // Asking for help is a valid result with a flag set, not an error that is thrown.
    EXPECT_TRUE(ParseSimOptions({"--help"}).help);
}

}  // namespace
