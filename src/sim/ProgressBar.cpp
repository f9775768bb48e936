/*
 * Draws a text progress bar on standard error, redrawing only when the whole percentage changes.
 */
#include "sim/ProgressBar.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace delvora::sim {

namespace {
constexpr int kWidth = 40;
}

ProgressBar::ProgressBar() : terminal(isatty(STDERR_FILENO) != 0) {}

void ProgressBar::Show(double fraction, std::string_view note) {
    const int percent = std::clamp(static_cast<int>(fraction * 100), 0, 100);
    if (!terminal || percent == shownPercent) {
        return;
    }
    shownPercent = percent;
    // Integer division rounds down: 55 percent fills 22 of the 40 places.
    const int filled = percent * kWidth / 100;
    std::string bar(static_cast<std::size_t>(filled), '#');
    bar.append(static_cast<std::size_t>(kWidth - filled), '.');
    std::fprintf(stderr, "\r[%s] %3d%% %.*s", bar.c_str(), percent, static_cast<int>(note.size()),
                 note.data());
    std::fflush(stderr);
}

// Ends the line only if a bar was drawn, then resets so that the next Show() draws again.
void ProgressBar::Finish() {
    if (terminal && shownPercent >= 0) {
        std::fprintf(stderr, "\n");
    }
    shownPercent = -1;
}

}  // namespace delvora::sim
