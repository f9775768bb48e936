#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace delvora::sim {

// What happened in one run, in game seconds from its start.
class RunLog {
public:
    struct Sample {
        double seconds = 0;
        std::string purse;  // the purse's storage form, "1.5e3"
        double incomePerSecond = 0;
        std::string idleRate;
        int shafts = 0;
        std::string levels;  // elevator, warehouse | every shaft
    };
    struct Bought {
        double seconds = 0;
        std::string item;
        std::string price;
        int shaftsAfter = 0;
        double waitSeconds = 0;  // since the purchase before, or since the start
    };
    // One look at the purse while the game was in front.
    struct Look {
        double seconds = 0;
        bool anyAffordable = false;
        int shafts = 0;
    };

    void AddSample(Sample sample) { samples.push_back(std::move(sample)); }
    void AddPurchase(double seconds, std::string item, std::string price, int shaftsAfter);
    void AddLook(double seconds, bool anyAffordable, int shafts);
    // Idle earnings taken on a return (storage form), and ad boosts taken.
    void AddCollection(double seconds, std::string amount) {
        collections.push_back({seconds, std::move(amount)});
    }
    void AddAdBoost(double seconds) { adBoosts.push_back(seconds); }
    const std::vector<std::pair<double, std::string>>& Collections() const { return collections; }
    const std::vector<double>& AdBoosts() const { return adBoosts; }
    // The game was closed from `from` to `to`: those seconds are no wait for anything.
    void AddAbsence(double from, double to) { absences.push_back({from, to}); }

    const std::vector<Sample>& Samples() const { return samples; }
    const std::vector<Bought>& Purchases() const { return purchases; }
    const std::vector<Look>& Looks() const { return looks; }
    double AbsentSecondsBetween(double from, double to) const;

    // One file: a "sample" row every interval, then a "purchase" row for every purchase, then an
    // "idle" row for every collection of idle earnings (the amount in the price column).
    void WriteCsv(const std::filesystem::path& path) const;

private:
    std::vector<Sample> samples;
    std::vector<Bought> purchases;
    std::vector<Look> looks;
    std::vector<std::pair<double, double>> absences;
    std::vector<std::pair<double, std::string>> collections;
    std::vector<double> adBoosts;
};

}  // namespace delvora::sim
