#include "engine/platform/QuitSignals.h"

#include <unistd.h>
#include <csignal>

namespace engine {

namespace {
// Signal handlers can only share state through a lock-free flag of static storage.
volatile std::sig_atomic_t quitRequested = 0;
volatile std::sig_atomic_t interruptCount = 0;

void HandleQuitSignal(int signal) {
    if (signal == SIGINT) {
        interruptCount = interruptCount + 1;
        if (interruptCount > 1) {
            _exit(130);
        }
    }
    quitRequested = 1;
}
}  // namespace

void QuitSignals::Install() {
    struct sigaction action {};
    action.sa_handler = HandleQuitSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool QuitSignals::TakeQuitRequest() {
    if (quitRequested == 0) {
        return false;
    }
    quitRequested = 0;
    return true;
}

}  // namespace engine
