/*
 * Expands the options into a list of labelled runs, plays them one by one or in forked child
 * processes, and joins the results into one summary. A run leaves its results on disk under its
 * label, and Finish reads them back by the same names. This works alike for both ways of playing,
 * since a child's memory is gone once it exits and the parent gets only its files, progress bytes
 * and exit status. PlayAll creates the output folder, so it has to come before Finish.
 */
#include "sim/RunSet.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <fstream>
#include <map>
#include <sstream>

#include "sim/ActiveStrategy.h"
#include "sim/CasualStrategy.h"
#include "sim/NoAdsStrategy.h"
#include "sim/PacingReport.h"
#include "sim/Plotter.h"
#include "sim/ProgressBar.h"
#include "sim/Simulation.h"

namespace delvora::sim {

namespace {

std::string TimingText(const Simulation& simulation, double gameSeconds) {
    const Simulation::Timing& t = simulation.GetTiming();
    // A zero divisor gives 0 instead of infinity, so a run with no measured time still prints.
    // With 172800 game seconds in 86.4 wall seconds the speed is 2000.
    const auto per = [](double a, double b) { return b > 0 ? a / b : 0; };
    char line[320];
    std::snprintf(line, sizeof line,
                  "wall time: %.1f s, %.0f game seconds per wall second; game frames %.1f s "
                  "(%.0f %% of it), %llu frames, %.2f us a frame; processor time %.1f s, %.0f "
                  "game seconds per processor second\n",
                  t.totalWallSeconds, per(gameSeconds, t.totalWallSeconds), t.frameWallSeconds,
                  100 * per(t.frameWallSeconds, t.totalWallSeconds),
                  static_cast<unsigned long long>(t.frames),
                  1e6 * per(t.frameWallSeconds, static_cast<double>(t.frames)), t.cpuSeconds,
                  per(gameSeconds, t.cpuSeconds));
    return line;
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// The order is strategy, then balance, then seed, and Finish keeps it in the summary and the
// plots. Two strategies with two seeds from 5 give active-seed5, active-seed6, casual-seed5 and
// casual-seed6; a single seed or a single balance table adds nothing to the label.
RunSet::RunSet(SimOptions optionsIn) : options(std::move(optionsIn)) {
    std::vector<std::optional<std::filesystem::path>> balances;
    if (options.balances.empty()) {
        // One empty entry stands for the game's own table; with no entry at all the loops below
        // would make no runs.
        balances.emplace_back();
    }
    for (const auto& balance : options.balances) {
        balances.emplace_back(balance);
    }
    std::map<std::string, int> seen;
    for (const std::string& strategy : options.strategies) {
        for (const auto& balance : balances) {
            for (int s = 0; s < options.seeds; ++s) {
                Run run;
                run.strategy = strategy;
                run.seed = options.seed + static_cast<std::uint32_t>(s);
                run.balance = balance;
                run.label = strategy;
                if (balance && options.balances.size() > 1) {
                    run.label += '-';
                    run.label += balance->stem().string();
                }
                if (options.seeds > 1) {
                    run.label += "-seed";
                    run.label += std::to_string(run.seed);
                }
                // Two tables of the same name still get files of their own.
                if (const int n = seen[run.label]++; n > 0) {
                    // The count belongs to the label without this suffix: a/hard.json and
                    // b/hard.json both give active-hard, so the second finds n at 1 and becomes
                    // active-hard-2.
                    run.label += '-';
                    run.label += std::to_string(n + 1);
                }
                runs.push_back(run);
            }
        }
    }
}

std::unique_ptr<Strategy> RunSet::MakeStrategy(const std::string& name) const {
    if (name == "casual") {
        return std::make_unique<CasualStrategy>(options.visitHours, options.visitMinutes);
    }
    if (name == "noads") {
        return std::make_unique<NoAdsStrategy>();
    }
    // Any other name falls through to the active player; ParseSimOptions has already turned away
    // names outside its three.
    return std::make_unique<ActiveStrategy>();
}

// Standard exceptions end here as a false result, so one failed run does not stop the others, and
// in a forked child they cannot unwind into its copy of the parent's loop. A negative progressFd
// draws the bar in this process; otherwise the percents go down the pipe.
bool RunSet::PlayOne(const Run& run, int progressFd) const {
    try {
        SimulationSettings settings;
        settings.gameSeconds = options.hours * 3600;
        settings.seed = run.seed;
        settings.balanceFile = run.balance;
        settings.sampleEverySeconds = options.sampleSeconds;
        ProgressBar bar;
        settings.onProgress = [&bar, &run, progressFd](double fraction) {
            if (progressFd >= 0) {
                // A fraction of 0.376 goes out as the byte 37. One byte is enough for 0 to 100 and
                // cannot arrive in pieces.
                const auto percent = static_cast<unsigned char>(fraction * 100);
                [[maybe_unused]] const auto written = write(progressFd, &percent, 1);
            } else {
                bar.Show(fraction, run.label);
            }
        };
        Simulation simulation(settings, MakeStrategy(run.strategy));
        simulation.Run();
        bar.Finish();
        simulation.Log().WriteCsv(options.outDir / (run.label + ".csv"));
        std::string text = "== " + run.label + ": " + run.strategy + ", seed " +
                           std::to_string(run.seed) + ", balance " +
                           (run.balance ? run.balance->string() : std::string("the game's")) +
                           ", " + FormatGameTime(settings.gameSeconds) + " of game time\n";
        text += TimingText(simulation, settings.gameSeconds);
        text += "purchases: " + std::to_string(simulation.Log().Purchases().size()) +
                "; final purse " + simulation.Log().Samples().back().purse + ", " +
                std::to_string(simulation.Log().Samples().back().shafts) + " shafts\n";
        text += PacingReport(simulation.Log()).Text();
        std::ofstream out(options.outDir / (run.label + ".summary.txt"),
                          std::ios::binary | std::ios::trunc);
        out << text;
        // Flushing first brings a late write error into the result; a file that failed to open
        // gives false too.
        return static_cast<bool>(out.flush());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "delvora-sim: %s: %s\n", run.label.c_str(), error.what());
        return false;
    }
}

int RunSet::PlayAll() {
    std::filesystem::create_directories(options.outDir);
    // A lone run stays in this process even when more jobs are allowed.
    if (options.jobs > 1 && runs.size() > 1) {
        return PlayInParallel();
    }
    int failed = 0;
    for (const Run& run : runs) {
        failed += PlayOne(run, -1) ? 0 : 1;
    }
    return failed;
}

// Keeps up to options.jobs children going, each playing one run and holding the write end of a
// pipe. The end of that pipe is the sign that a child is done, and its exit status tells whether
// the run failed.
int RunSet::PlayInParallel() {
    struct Child {
        pid_t pid = -1;
        int fd = -1;
        // Index into runs and percent, which stays right while children shrinks and shifts.
        std::size_t run = 0;
    };
    std::vector<int> percent(runs.size(), 0);
    std::vector<Child> children;
    std::size_t next = 0;
    int failed = 0;
    ProgressBar bar;
    // Text still buffered at the fork would be copied into the child and printed a second time by
    // its own flush.
    std::fflush(nullptr);
    while (next < runs.size() || !children.empty()) {
        while (next < runs.size() && static_cast<int>(children.size()) < options.jobs) {
            int fds[2];
            if (pipe(fds) != 0) {
                throw std::runtime_error("Cannot make a pipe for a run");
            }
            const pid_t pid = fork();
            if (pid < 0) {
                throw std::runtime_error("Cannot start a process for a run");
            }
            if (pid == 0) {
                // The child plays one run in a fresh game and data folder of its own.
                close(fds[0]);
                const bool ok = PlayOne(runs[next], fds[1]);
                close(fds[1]);
                // _exit skips the usual flush of open streams, so it is done by hand. It also
                // skips exit handlers and static destructors, which belong to the parent.
                std::fflush(nullptr);
                _exit(ok ? 0 : 1);
            }
            // While the parent held this end, read would not report the end of the pipe after the
            // child exits. Closing it before the next fork also keeps later children from
            // inheriting it.
            close(fds[1]);
            children.push_back({pid, fds[0], next});
            ++next;
        }
        // Rebuilt each round in the order of children, so index i means the same child in both
        // lists.
        std::vector<pollfd> polls;
        for (const Child& child : children) {
            polls.push_back({child.fd, POLLIN, 0});
        }
        poll(polls.data(), polls.size(), 500);
        for (std::size_t i = 0; i < children.size();) {
            unsigned char buffer[64];
            // A closed pipe may raise POLLHUP without POLLIN, and read then returns 0. The -1
            // stands for nothing to read this round.
            const ssize_t got = (polls[i].revents & (POLLIN | POLLHUP)) != 0
                                    ? read(children[i].fd, buffer, sizeof buffer)
                                    : -1;
            if (got > 0) {
                // Only the newest percent matters: of the bytes 40, 41, 42 the last one is kept.
                percent[children[i].run] = buffer[got - 1];
            }
            if (got == 0) {
                close(children[i].fd);
                int status = 0;
                // The child has closed its end by now, so this wait is short; it also keeps
                // finished children from staying behind as zombies.
                waitpid(children[i].pid, &status, 0);
                if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                    ++failed;
                }
                // A failed run counts as done too, so the shared bar can still fill up.
                percent[children[i].run] = 100;
                // Both lists lose the same entry, and i stays put because the next child has moved
                // into its place.
                children.erase(children.begin() + static_cast<std::ptrdiff_t>(i));
                polls.erase(polls.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            ++i;
        }
        double sum = 0;
        for (int p : percent) {
            sum += p;
        }
        // The mean over all runs, with those not yet started at 0: four runs at 100, 50, 0 and 0
        // give 150 / 400 = 0.375.
        bar.Show(sum / (100.0 * static_cast<double>(runs.size())),
                 std::to_string(runs.size()) + " runs, " + std::to_string(options.jobs) + " jobs");
    }
    bar.Finish();
    return failed;
}

std::string RunSet::Finish() {
    std::string text;
    std::vector<Plotter::Series> series;
    for (const Run& run : runs) {
        const std::filesystem::path summary = options.outDir / (run.label + ".summary.txt");
        const std::filesystem::path csv = options.outDir / (run.label + ".csv");
        // A run without a summary or CSV on disk is left out, so the rest can still be reported.
        if (std::filesystem::exists(summary)) {
            text += ReadText(summary) + "\n";
        }
        if (std::filesystem::exists(csv)) {
            series.push_back({run.label, csv});
        }
    }
    if (!series.empty()) {
        // Written even when plots are off, because the text below names the script for drawing
        // them later.
        const std::filesystem::path script = Plotter::WriteScript(options.outDir, series);
        std::string why;
        if (!options.plots) {
            text += "plots: not drawn (--no-plots); gnuplot " + script.string() + " draws them\n";
        } else if (Plotter::Draw(script, why)) {
            text += "plots: " + (options.outDir / "purse_income.png").string() + ", " +
                    (options.outDir / "purchase_waits.png").string() + ", " +
                    (options.outDir / "shafts.png").string() + "\n";
        } else {
            text += "plots: not drawn, " + why + "; the CSV files and " + script.string() +
                    " are written\n";
        }
    }
    std::ofstream out(options.outDir / "summary.txt", std::ios::binary | std::ios::trunc);
    out << text;
    return text;
}

}  // namespace delvora::sim
