#pragma once

#include <string_view>

namespace delvora::sim {

// One line on the terminal, redrawn in place; silent when standard error is no terminal.
class ProgressBar {
public:
    ProgressBar();
    void Show(double fraction, std::string_view note);
    void Finish();

private:
    bool terminal = false;
    int shownPercent = -1;
};

}  // namespace delvora::sim
