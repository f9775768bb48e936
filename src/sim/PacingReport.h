#pragma once

#include <string>
#include <vector>

#include "sim/RunLog.h"

namespace delvora::sim {

// The pacing figures of one run: when shafts open, the longest waits, and how often the purse
// could buy nothing at all. Closed-game time counts as no wait.
class PacingReport {
public:
    static constexpr int kShaftsPerPhase = 5;  // a barrier below every fifth shaft

    struct Phase {
        int firstShaft = 1;
        double longestPurchaseWait = 0;
        double longestNothingAffordable = 0;
    };

    explicit PacingReport(const RunLog& log);

    // Game seconds until the mine had this many shafts; negative when it never had.
    double TimeToShaft(int shafts) const;
    // Seconds from the purchase of shaft n - 1 to that of shaft n, for n = 2, 3, ...
    const std::vector<double>& ShaftIntervals() const { return shaftIntervals; }
    // How many times longer each shaft takes than the one before, fitted (least squares on the
    // logarithm) over the shafts not next to a barrier: the one behind a barrier waits out its
    // lock, and the one after it is bought with what piled up meanwhile. 0 with fewer than three.
    double GrowthPerShaft() const;
    const std::vector<Phase>& Phases() const { return phases; }
    double NothingAffordableShare() const { return nothingAffordableShare; }
    int ShaftsAt(double seconds) const;
    int ManagersAt(double seconds) const;

    std::string Text() const;

private:
    Phase& PhaseOf(int shafts);

    RunLog log;                      // a copy: a report may outlive the run it describes
    std::vector<double> shaftTimes;  // index n - 1: when the mine reached n shafts
    std::vector<double> shaftIntervals;
    std::vector<Phase> phases;
    double nothingAffordableShare = 0;
};

// "1h 02m 05s" for game seconds.
std::string FormatGameTime(double seconds);

}  // namespace delvora::sim
