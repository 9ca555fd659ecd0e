#include "app/stop_signals.h"

#include <csignal>
#include <iterator>

namespace gl::app {

namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};
volatile std::sig_atomic_t receivedSignal = 0;
struct sigaction previous[std::size(kStopSignals)];
bool installed[std::size(kStopSignals)] = {};

void markStop(int signal) {
    if (receivedSignal == 0) receivedSignal = signal;
}

}  // namespace

StopSignals::StopSignals() {
    receivedSignal = 0;
    for (size_t i = 0; i < std::size(kStopSignals); ++i) {
        installed[i] = false;
        if (::sigaction(kStopSignals[i], nullptr, &previous[i]) != 0) continue;
        if (previous[i].sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = markStop;
        sigemptyset(&action.sa_mask);
        // Reset after the first: the next one of the kind takes its default course at once.
        // Restarted calls: a read or a write under way is not cut short by the request.
        action.sa_flags = SA_RESETHAND | SA_RESTART;
        installed[i] = ::sigaction(kStopSignals[i], &action, nullptr) == 0;
    }
}

StopSignals::~StopSignals() {
    for (size_t i = 0; i < std::size(kStopSignals); ++i)
        if (installed[i]) ::sigaction(kStopSignals[i], &previous[i], nullptr);
}

int StopSignals::received() {
    return receivedSignal;
}

}  // namespace gl::app
