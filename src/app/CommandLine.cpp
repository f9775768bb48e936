/*
 * Turns the argument list into a filled CommandLine or one error text, and carries out none of the
 * requests itself. ParseCommandLine walks the arguments from left to right, has the small parsers
 * check numbers and sizes, and stops at the first argument it cannot accept. Rules that tie
 * options to each other are checked after the walk, so they do not depend on the order of the
 * options. What was read before an error stays in the result, so a caller has to look at the error
 * first.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

namespace delvora {

namespace {
// The whole text must be the number: from_chars stops at the first character it cannot use, so
// "5s" leaves the pointer short of the end and is refused, as is a leading space or plus sign. It
// does accept "inf" and "nan", which is why the finite check is needed.
bool ParseDouble(const std::string& text, double& out) {
    auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return result.ec == std::errc() && result.ptr == text.data() + text.size() &&
           std::isfinite(out);
}

// The type of out sets the range, and a number beyond it fails instead of wrapping. With an
// unsigned type "-1" is refused here; with int it parses, and the caller has to check the sign.
template <typename Int>
bool ParseInteger(const std::string& text, Int& out) {
    auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// "540x960" splits at index 3 into "540" and "960"; in "540x960x2" the second part is "960x2" and
// fails. A refused size may already have written width, so the outputs count only when this
// returns true.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
    auto x = text.find('x');
    return x != std::string::npos && ParseInteger(text.substr(0, x), width) &&
           ParseInteger(text.substr(x + 1), height) && width > 0 && height > 0 && width <= 16384 &&
           height <= 16384;
}
}  // namespace

// Kept by hand beside the parser: an option added to the chain in ParseCommandLine appears in the
// help only if it is written here too.
std::string CommandLineUsage() {
    return "Usage: delvora [options]\n"
           "\n"
           "  --help                 show this help and exit\n"
           "  --version              show the version and exit\n"
           "  --data-dir DIR         keep the save file and preferences in DIR\n"
           "  --window WxH           open the window at this size (pixels)\n"
           "  --headless             run without a window or sound\n"
           "  --seconds S            with --headless: run S seconds of game time, then exit\n"
           "  --frames N             with --headless: run N frames, then exit\n"
           "  --screenshot FILE      with --headless: draw offscreen and write the last frame as "
           "PNG\n"
           "  --scene NAME           start in the named scene\n"
           "  --lang CODE            use this language (en, de, es, ru, ar)\n"
           "  --settings FILE        read settings from FILE\n"
           "  --set KEY=VALUE        override one setting\n"
           "  --export-save FILE     write a copy of the current save to FILE and exit\n"
           "  --import-save FILE     check FILE and make it the current save, then exit\n"
           "\n"
           "Environment:\n"
           "  DELVORA_DEBUG_MONEY=N  cheat for trying the game by hand: credits N (such as 5000\n"
           "                         or 1.5e6) to the purse once the mine has loaded; it is\n"
           "                         saved like any money\n";
}

// Expects the arguments without the program name, which would be refused as an unknown option.
// When an option is repeated the last value wins, except for --set, whose pairs all stay in the
// order given.
CommandLineResult ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLineResult result;
    CommandLine& options = result.options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Takes the next argument as the option's value and moves i past it, so the loop does not
        // read it as an option. Whatever follows is taken, even with dashes: "--scene --headless"
        // asks for a scene called "--headless". The reference argument still names the option
        // after the move.
        auto value = [&](std::string& out) {
            if (i + 1 >= arguments.size()) {
                result.error = argument + " needs a value";
                return false;
            }
            // An empty value is a script's unset variable, not a wish for the default.
            if (arguments[i + 1].empty()) {
                result.error = argument + " needs a value, not an empty one";
                return false;
            }
            out = arguments[++i];
            return true;
        };
        std::string text;
        if (argument == "--help" || argument == "-h") {
            // The walk goes on after a flag, so "--help --nope" returns both showHelp and an
            // error.
            options.showHelp = true;
        } else if (argument == "--version") {
            options.showVersion = true;
        } else if (argument == "--headless") {
            options.headless = true;
        } else if (argument == "--data-dir") {
            if (!value(options.dataDir)) {
                // Leaves the loop, not just this branch; value has already set the error. The
                // other options that take a value end the same way.
                break;
            }
        } else if (argument == "--window") {
            if (!value(text)) {
                break;
            }
            if (!ParseWindowSize(text, options.windowWidth, options.windowHeight)) {
                result.error = "--window needs a size like 540x960, not '" + text + "'";
                break;
            }
        } else if (argument == "--seconds") {
            if (!value(text)) {
                break;
            }
            double seconds = 0;
            if (!ParseDouble(text, seconds) || seconds < 0) {
                result.error = "--seconds needs a non-negative number, not '" + text + "'";
                break;
            }
            options.seconds = seconds;
        } else if (argument == "--frames") {
            if (!value(text)) {
                break;
            }
            std::uint64_t frames = 0;
            if (!ParseInteger(text, frames)) {
                result.error = "--frames needs a whole number, not '" + text + "'";
                break;
            }
            options.frames = frames;
        } else if (argument == "--scene") {
            if (!value(options.scene)) {
                break;
            }
        } else if (argument == "--screenshot") {
            if (!value(options.screenshot)) {
                break;
            }
        } else if (argument == "--lang") {
            if (!value(options.language)) {
                break;
            }
        } else if (argument == "--settings") {
            if (!value(options.settingsFile)) {
                break;
            }
        } else if (argument == "--set") {
            if (!value(text)) {
                break;
            }
            auto equals = text.find('=');
            // Only the key must be non-empty: "key=" passes with an empty value, and "a=b=c"
            // becomes the key "a" with the value "b=c". Whether the key exists is not checked
            // here.
            if (equals == std::string::npos || equals == 0) {
                result.error = "--set needs KEY=VALUE, not '" + text + "'";
                break;
            }
            options.settingOverrides.emplace_back(text.substr(0, equals), text.substr(equals + 1));
        } else if (argument == "--export-save") {
            if (!value(options.exportSave)) {
                break;
            }
        } else if (argument == "--import-save") {
            if (!value(options.importSave)) {
                break;
            }
        } else {
            result.error = "Unknown option '" + argument + "'";
            break;
        }
    }
    // Tests whether the options were given, not their values, so "--frames 0" without --headless
    // is refused too. Waiting until the loop is done lets --headless come last, and an earlier
    // error is not overwritten.
    if (result.error.empty() && (options.seconds || options.frames) && !options.headless) {
        result.error = "--seconds and --frames need --headless";
    }
    if (result.error.empty() && !options.screenshot.empty() && !options.headless) {
        result.error = "--screenshot needs --headless";
    }
    return result;
}

}  // namespace delvora
