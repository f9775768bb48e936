#include "sim/RunLog.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace delvora::sim {

namespace {
// Items and level lists carry spaces but never commas or quotes; quoting keeps CSV readers safe
// should a label ever grow one.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') {
            out += '"';
        }
        out += c;
    }
    return out + "\"";
}

std::string Seconds(double seconds) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3f", seconds);
    return buffer;
}
}  // namespace

void RunLog::AddPurchase(double seconds, std::string item, std::string price, int shaftsAfter) {
    const double previous = purchases.empty() ? 0 : purchases.back().seconds;
    const double wait = seconds - previous - AbsentSecondsBetween(previous, seconds);
    purchases.push_back({seconds, std::move(item), std::move(price), shaftsAfter, wait});
}

void RunLog::AddLook(double seconds, bool anyAffordable, int shafts) {
    looks.push_back({seconds, anyAffordable, shafts});
}

double RunLog::AbsentSecondsBetween(double from, double to) const {
    double absent = 0;
    for (const auto& [start, end] : absences) {
        absent += std::max(0.0, std::min(end, to) - std::max(start, from));
    }
    return absent;
}

void RunLog::WriteCsv(const std::filesystem::path& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        throw std::runtime_error("Cannot write " + path.string());
    }
    out << "time_s,kind,purse,income_per_s,idle_per_s,shafts,levels,item,price,wait_s\n";
    // Samples first, then purchases, each in time order: a plot that leaves out one kind then
    // draws the other as one unbroken line.
    for (const Sample& s : samples) {
        char income[32];
        std::snprintf(income, sizeof income, "%.6g", s.incomePerSecond);
        out << Seconds(s.seconds) << ",sample," << s.purse << "," << income << "," << s.idleRate
            << "," << s.shafts << "," << Quoted(s.levels) << ",,,\n";
    }
    for (const Bought& b : purchases) {
        out << Seconds(b.seconds) << ",purchase,,,," << b.shaftsAfter << ",," << Quoted(b.item)
            << "," << b.price << "," << Seconds(b.waitSeconds) << "\n";
    }
    for (const auto& [seconds, amount] : collections) {
        out << Seconds(seconds) << ",idle,,,,,,\"idle earnings\"," << amount << ",\n";
    }
    if (!out.flush()) {
        throw std::runtime_error("Cannot write " + path.string());
    }
}

}  // namespace delvora::sim
