/*
 * Writes a gnuplot script for the runs' CSV files and runs it. WriteScript() names the CSV and PNG
 * files without a folder, so the CSV files must lie in the output folder and gnuplot must work
 * from there; Draw() sees to the second by changing into the script's folder first. A script that
 * cannot be written throws, while a failed drawing only returns false with a reason.
 */
#include "sim/Plotter.h"

#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <stdexcept>

// POSIX leaves this declaration to the program; Draw() passes it on so that gnuplot inherits the
// environment.
extern char** environ;

namespace delvora::sim {

namespace {

// gnuplot string literal in single quotes: a quote is doubled.
std::string Literal(const std::string& text) {
    // The text it's becomes 'it''s'.
    std::string out = "'";
    for (char c : text) {
        out += c;
        if (c == '\'') {
            out += '\'';
        }
    }
    return out + "'";
}

// Builds one plot command with a curve per run, joined by commas and continued lines. The colour
// follows the position in the list, so a run keeps its colour in every picture.
std::string PlotLines(const std::vector<Plotter::Series>& series, const std::string& using_,
                      const std::string& style) {
    std::string text = "plot ";
    for (std::size_t i = 0; i < series.size(); ++i) {
        if (i > 0) {
            text += ", \\\n     ";
        }
        text += Literal(series[i].csv.filename().string()) + " using " + using_ + " " + style +
                " lc " + std::to_string(i + 1) + " title " + Literal(series[i].label);
    }
    return text + "\n";
}

}  // namespace

std::filesystem::path Plotter::WriteScript(const std::filesystem::path& outDir,
                                           const std::vector<Series>& series) {
    const std::filesystem::path script = outDir / "plots.gp";
    std::ofstream out(script, std::ios::binary | std::ios::trunc);
    if (!out) {
        throw std::runtime_error("Cannot write " + script.string());
    }
    // Rows are "sample" or "purchase" (column 2); the other kind is left out as NaN.
    const std::string sample = "(strcol(2) eq 'sample'";
    // The bracket is left open on purpose: each use below adds its own condition and closes it.
    const std::string bought = "(strcol(2) eq 'purchase'";
    // Order matters, since gnuplot settings last until changed. The log scale set for the purse
    // also serves income and waits, which is why those plots drop values of zero or less, and it
    // is unset before the shaft counts. Column 1 is divided by 3600 to give hours, so 5400 lands
    // at 1.5.
    out << "# Written by delvora-sim; run it with gnuplot from this folder.\n"
        << "set datafile separator ','\n"
        << "set terminal pngcairo noenhanced size 1400,900 font 'DejaVu Sans,11'\n"
        << "set key top left\n"
        << "set grid\n"
        << "set xlabel 'game hours'\n"
        << "set output 'purse_income.png'\n"
        << "set multiplot layout 2,1 title 'Purse and income'\n"
        << "set logscale y\n"
        << "set ylabel 'purse'\n"
        << PlotLines(series, "($1/3600):" + sample + " && $3 > 0 ? $3 : NaN)", "with lines lw 2")
        << "set ylabel 'income per second'\n"
        << PlotLines(series, "($1/3600):" + sample + " && $4 > 0 ? $4 : NaN)", "with lines lw 1")
        << "unset multiplot\n"
        << "set output 'purchase_waits.png'\n"
        << "set title 'Time between purchases (closed-game time left out)'\n"
        << "set ylabel 'seconds since the purchase before'\n"
        << PlotLines(series, "($1/3600):" + bought + " && $10 > 0 ? $10 : NaN)",
                     "with points pt 7 ps 0.5")
        << "unset logscale y\n"
        << "set output 'shafts.png'\n"
        << "set title 'Shafts opened'\n"
        << "set ylabel 'shafts'\n"
        << "set yrange [0:51]\n"
        << PlotLines(series, "($1/3600):" + sample + " ? $6 : NaN)", "with steps lw 2")
        << "unset output\n";
    // Output is buffered, so a full disk may show up only when it is flushed.
    if (!out.flush()) {
        throw std::runtime_error("Cannot write " + script.string());
    }
    return script;
}

bool Plotter::Draw(const std::filesystem::path& script, std::string& why) {
    // The script names its files relative to its folder; gnuplot is started there by argument,
    // never through a shell.
    const std::string folder = script.parent_path().empty() ? "." : script.parent_path().string();
    const std::string command =
        "cd " + Literal(folder) + "; load " + Literal(script.filename().string());
    std::vector<std::string> args{"gnuplot", "-e", command};
    // These pointers lead into the strings of args, which must stay alive and unchanged until the
    // spawn; the list has to end with a null pointer.
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    // Searches PATH for the program and returns an error number directly, with zero for success.
    if (posix_spawnp(&pid, "gnuplot", nullptr, nullptr, argv.data(), environ) != 0) {
        why = "gnuplot is not installed";
        return false;
    }
    int status = 0;
    if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        // Some systems report a program that could not be started only through the child's exit
        // status 127, so the same reason is given here as above.
        why = WIFEXITED(status) && WEXITSTATUS(status) == 127 ? "gnuplot is not installed"
                                                              : "gnuplot failed";
        return false;
    }
    return true;
}

}  // namespace delvora::sim
