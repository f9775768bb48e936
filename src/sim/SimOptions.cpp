/*
 * Turns the command line into a SimOptions and holds the help text. ParseSimOptions walks the
 * arguments from left to right and hands values to small checkers that enforce format and range.
 * Bad input ends in std::invalid_argument with a message naming the option or the rejected word,
 * so a caller gets either complete options or an exception.
 */
#include "sim/SimOptions.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace delvora::sim {

namespace {

// Both limits are included. The text must be used up to its end, so "4h" fails where strtod stops
// at the h, while "1e3" is read as 1000. The finite check is needed for "nan", which would slip
// through both range comparisons.
double Number(const std::string& option, const std::string& text, double low, double high) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value) || value < low ||
        value > high) {
        throw std::invalid_argument(option + " takes a number from " + std::to_string(low) +
                                    " to " + std::to_string(high) + ", not \"" + text + "\"");
    }
    return value;
}

// Works on the value, not the spelling: "1e3" passes as 1000 and "2.5" is refused. The cast is
// sound because low and high are ints and the range is checked first.
int Whole(const std::string& option, const std::string& text, int low, int high) {
    const double value = Number(option, text, low, high);
    if (value != std::floor(value)) {
        throw std::invalid_argument(option + " takes a whole number, not \"" + text + "\"");
    }
    return static_cast<int>(value);
}

// Repeated names are kept and lead to repeated runs. An empty text or a trailing comma yields an
// empty name, which is refused as unknown.
std::vector<std::string> Strategies(const std::string& text) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= text.size()) {
        // Without another comma find returns npos, which min turns into the text's length. In
        // "active,casual" the commas are taken at 6 and 13, and start then becomes 14, past the
        // length of 13, which ends the loop.
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string name = text.substr(start, comma - start);
        if (name != "active" && name != "casual" && name != "noads") {
            throw std::invalid_argument("unknown strategy \"" + name +
                                        "\" (active, casual or noads)");
        }
        names.push_back(name);
        start = comma + 1;
    }
    return names;
}

}  // namespace

// Names and defaults are plain text here, so a change to the parser or to the defaults in
// SimOptions has to be repeated by hand.
std::string SimUsage() {
    return "Usage: delvora-sim [options]\n"
           "Plays the real coal mine headless at the game's own frame step and writes what\n"
           "happened: a CSV per run, PNG plots and a summary with pacing figures.\n"
           "\n"
           "  --strategy LIST    comma-separated: active, casual, noads (default active)\n"
           "                       active  taps until managers are hired, buys the best return\n"
           "                               per price, watches every ad on offer\n"
           "                       casual  a visit every --visit-hours: collects the idle\n"
           "                               earnings, spends by the same rule, leaves\n"
           "                       noads   the active player who never watches an ad\n"
           "  --hours H          game time to play, closed time included (default 48)\n"
           "  --seed S           seed of the first run: ad fills and visit times (default 1)\n"
           "  --seeds N          runs N seeds from S for every strategy (default 1)\n"
           "  --visit-hours H    casual: hours between visits (default 4)\n"
           "  --visit-minutes M  casual: minutes of play per visit (default 5)\n"
           "  --balance FILE     play on this balance table instead of the game's; give it\n"
           "                     twice or more to compare tables in the same plots\n"
           "  --out DIR          output folder (default sim-out)\n"
           "  --jobs N           runs at once, each in a process and a data folder of its own\n"
           "                     (default 1)\n"
           "  --sample-seconds S seconds of game time between CSV samples (default 60)\n"
           "  --no-plots         CSV and summary only\n"
           "  --help             this text\n"
           "\n"
           "Plots need gnuplot (scripts/setup --dev installs it); without it the CSV files, the\n"
           "summary and the gnuplot script are still written.\n";
}

// Options not given keep the defaults of SimOptions. When one is repeated the last value wins,
// except for --balance, which collects them.
SimOptions ParseSimOptions(const std::vector<std::string>& args) {
    SimOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves i on so the loop does not read the value as an option. The next argument is taken
        // whatever it looks like: "--out --help" names a folder. arg is bound to its own element,
        // so it still names the option in messages after the step.
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) {
                throw std::invalid_argument(arg + " needs a value");
            }
            return args[++i];
        };
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so a bad argument later in the line still throws.
            options.help = true;
        } else if (arg == "--strategy") {
            options.strategies = Strategies(value());
        } else if (arg == "--hours") {
            // From 3.6 seconds up to 8760 hours, a year of game time.
            options.hours = Number(arg, value(), 0.001, 24.0 * 365);
        } else if (arg == "--seed") {
            // The upper limit fits an int, and with 1000 seeds the last one is 2000000999, which
            // still fits the 32 bits of a run's seed.
            options.seed = static_cast<std::uint32_t>(Whole(arg, value(), 0, 2000000000));
        } else if (arg == "--seeds") {
            options.seeds = Whole(arg, value(), 1, 1000);
        } else if (arg == "--visit-hours") {
            options.visitHours = Number(arg, value(), 0.01, 24.0 * 30);
        } else if (arg == "--visit-minutes") {
            options.visitMinutes = Number(arg, value(), 0.1, 24.0 * 60);
        } else if (arg == "--balance") {
            // Only stores the path. From the second table on, RunSet adds the file's stem to the
            // labels.
            options.balances.emplace_back(value());
        } else if (arg == "--out") {
            options.outDir = value();
        } else if (arg == "--jobs") {
            options.jobs = Whole(arg, value(), 1, 256);
        } else if (arg == "--sample-seconds") {
            options.sampleSeconds = Number(arg, value(), 1, 86400);
        } else if (arg == "--no-plots") {
            options.plots = false;
        } else {
            throw std::invalid_argument("unknown option \"" + arg + "\" (see --help)");
        }
    }
    return options;
}

}  // namespace delvora::sim
