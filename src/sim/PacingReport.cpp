/*
 * Turns a run's log into pacing figures and prints them. The constructor does the main work in two
 * passes: the purchases give the shaft times and the longest purchase waits, and the looks give
 * the time in which nothing was affordable. Both passes file their longest waits under a phase
 * through PhaseOf(), which creates phases on demand. The query methods then read these results or
 * the log, and Text() puts them together.
 */
#include "sim/PacingReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace delvora::sim {

// Rounding to whole seconds comes first so that no part can show 60: 3599.6 becomes 3600 and
// prints as "1h 00m 00s". From one day up the seconds are dropped, so 90000 prints as "1d 01h
// 00m". A negative time, which TimeToShaft() uses for a shaft not reached, prints as "never".
std::string FormatGameTime(double seconds) {
    if (seconds < 0) {
        return "never";
    }
    const auto total = static_cast<long long>(std::llround(seconds));
    char buffer[48];
    if (total >= 86400) {
        std::snprintf(buffer, sizeof buffer, "%lldd %02lldh %02lldm", total / 86400,
                      total / 3600 % 24, total / 60 % 60);
    } else if (total >= 3600) {
        std::snprintf(buffer, sizeof buffer, "%lldh %02lldm %02llds", total / 3600, total / 60 % 60,
                      total % 60);
    } else {
        std::snprintf(buffer, sizeof buffer, "%lldm %02llds", total / 60, total % 60);
    }
    return buffer;
}

// Shafts 1 to 5 fall in phase 0 and 6 to 10 in phase 1; a count below 1 is held to phase 0. Phases
// skipped on the way are added with zero waits. The reference lasts only until a later call makes
// the vector grow.
PacingReport::Phase& PacingReport::PhaseOf(int shafts) {
    const auto index = static_cast<std::size_t>(std::max(0, shafts - 1) / kShaftsPerPhase);
    while (phases.size() <= index) {
        Phase phase;
        phase.firstShaft = static_cast<int>(phases.size()) * kShaftsPerPhase + 1;
        phases.push_back(phase);
    }
    return phases[index];
}

PacingReport::PacingReport(const RunLog& runLog) : log(runLog) {
    // The first shaft is there from the start, at time 0.
    shaftTimes.push_back(0);
    int shaftsBefore = 1;
    for (const RunLog::Bought& bought : log.Purchases()) {
        // The wait belongs to the phase the mine was in before the purchase, so the wait for shaft
        // 6 counts for shafts 1 to 5.
        Phase& phase = PhaseOf(shaftsBefore);
        phase.longestPurchaseWait = std::max(phase.longestPurchaseWait, bought.waitSeconds);
        // A purchase that opens no shaft adds nothing here; one that raised the count by several
        // would give each the same time.
        while (static_cast<int>(shaftTimes.size()) < bought.shaftsAfter) {
            shaftTimes.push_back(bought.seconds);
        }
        shaftsBefore = bought.shaftsAfter;
    }
    for (std::size_t i = 1; i < shaftTimes.size(); ++i) {
        shaftIntervals.push_back(shaftTimes[i] - shaftTimes[i - 1]);
    }

    // Each look stands for the time until the next one.
    const std::vector<RunLog::Look>& looks = log.Looks();
    double lookedSeconds = 0;
    double nothingSeconds = 0;
    double stretchStart = -1;
    int stretchShafts = 1;
    // The last look lasts until the last sample. Without samples the end is 0 and the clamp below
    // keeps the span from going negative.
    const double end = log.Samples().empty() ? 0 : log.Samples().back().seconds;
    for (std::size_t i = 0; i < looks.size(); ++i) {
        const double until = i + 1 < looks.size() ? looks[i + 1].seconds : end;
        const double span = std::max(
            0.0, until - looks[i].seconds - log.AbsentSecondsBetween(looks[i].seconds, until));
        lookedSeconds += span;
        if (!looks[i].anyAffordable) {
            nothingSeconds += span;
            // A negative start means no stretch is open. Looks at 10 s and 20 s with nothing
            // affordable and one at 30 s with something form a single stretch of 20 s, filed under
            // the shafts at its start.
            if (stretchStart < 0) {
                stretchStart = looks[i].seconds;
                stretchShafts = looks[i].shafts;
            }
        }
        // The last look must close an open stretch too, or a run that ends with nothing affordable
        // would lose it.
        const bool stretchEnds = looks[i].anyAffordable || i + 1 == looks.size();
        if (stretchStart >= 0 && stretchEnds) {
            const double stop = looks[i].anyAffordable ? looks[i].seconds : until;
            const double length =
                stop - stretchStart - log.AbsentSecondsBetween(stretchStart, stop);
            Phase& phase = PhaseOf(stretchShafts);
            phase.longestNothingAffordable = std::max(phase.longestNothingAffordable, length);
            stretchStart = -1;
        }
    }
    nothingAffordableShare = lookedSeconds > 0 ? nothingSeconds / lookedSeconds : 0;
}

double PacingReport::TimeToShaft(int shafts) const {
    if (shafts < 1 || shafts > static_cast<int>(shaftTimes.size())) {
        return -1;
    }
    return shaftTimes[static_cast<std::size_t>(shafts - 1)];
}

// Fits a line through the logarithm of each wait against the shaft number; the exponential of its
// slope is the factor per shaft. Waits of 100, 200 and 400 seconds for shafts 3, 4 and 5 give 2.
double PacingReport::GrowthPerShaft() const {
    double n = 0, sumX = 0, sumY = 0, sumXX = 0, sumXY = 0;
    for (std::size_t i = 0; i < shaftIntervals.size(); ++i) {
        const int shaft = static_cast<int>(i) + 2;
        const int intoPhase = (shaft - 1) % kShaftsPerPhase;
        // Leaves out shafts 6 and 7, 11 and 12, and so on. The first test keeps shaft 2, which has
        // the same remainder as shaft 7 but no barrier before it.
        if (shaft > kShaftsPerPhase && intoPhase <= 1) {
            continue;
        }
        // Zero has no logarithm, and shafts opened at the same moment have a wait of zero.
        if (shaftIntervals[i] <= 0) {
            continue;
        }
        const double x = shaft;
        const double y = std::log(shaftIntervals[i]);
        n += 1;
        sumX += x;
        sumY += y;
        sumXX += x * x;
        sumXY += x * y;
    }
    const double spread = n * sumXX - sumX * sumX;
    if (n < 3 || spread <= 0) {
        return 0;
    }
    return std::exp((n * sumXY - sumX * sumY) / spread);
}

// Counts the times up to and including the given second: with shafts at 0, 60 and 200, second 60
// gives 2. The search relies on the times being in ascending order.
int PacingReport::ShaftsAt(double seconds) const {
    return static_cast<int>(std::upper_bound(shaftTimes.begin(), shaftTimes.end(), seconds) -
                            shaftTimes.begin());
}

int PacingReport::ManagersAt(double seconds) const {
    int managers = 0;
    for (const RunLog::Bought& bought : log.Purchases()) {
        // Managers are known only by the end of the item text, the ending
        // PurchaseRule::AddManager() gives its labels. With another ending they would not be
        // counted.
        if (bought.seconds <= seconds && bought.item.ends_with(" manager")) {
            ++managers;
        }
    }
    return managers;
}

std::string PacingReport::Text() const {
    std::string text;
    char line[160];
    text += "time to shaft:";
    for (int n : {5, 10, 20, 30, 50}) {
        text += "  " + std::to_string(n) + ": " + FormatGameTime(TimeToShaft(n));
    }
    text += "\n";
    std::snprintf(line, sizeof line, "first 30 minutes: %d shafts, %d managers\n", ShaftsAt(1800),
                  ManagersAt(1800));
    text += line;
    text += "shaft n after shaft n-1 (time, and times the wait before):\n";
    for (std::size_t i = 0; i < shaftIntervals.size(); ++i) {
        std::snprintf(line, sizeof line, "  %2zu: %s", i + 2,
                      FormatGameTime(shaftIntervals[i]).c_str());
        text += line;
        // The first wait has none before it, and a zero wait before it would mean dividing by
        // zero.
        if (i > 0 && shaftIntervals[i - 1] > 0) {
            std::snprintf(line, sizeof line, "  x%.2f", shaftIntervals[i] / shaftIntervals[i - 1]);
            text += line;
        }
        text += "\n";
    }
    std::snprintf(line, sizeof line,
                  "each shaft's wait against the one before, fitted away from barriers: x%.2f\n",
                  GrowthPerShaft());
    text += line;
    text += "per phase: longest wait for any purchase / longest with nothing affordable:\n";
    for (const Phase& phase : phases) {
        std::snprintf(line, sizeof line, "  shafts %2d-%2d: %s / %s\n", phase.firstShaft,
                      phase.firstShaft + kShaftsPerPhase - 1,
                      FormatGameTime(phase.longestPurchaseWait).c_str(),
                      FormatGameTime(phase.longestNothingAffordable).c_str());
        text += line;
    }
    std::snprintf(line, sizeof line, "share of time with nothing affordable: %.1f %%\n",
                  100 * nothingAffordableShare);
    text += line;
    return text;
}

}  // namespace delvora::sim
