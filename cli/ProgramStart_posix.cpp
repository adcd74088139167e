#include "cli/ProgramStart.h"

#include <csignal>

#include "engine/StopRequest.h"
#include "engine/system/PendingTemporary.h"

namespace mervaro {

namespace {

volatile std::sig_atomic_t stoppingSignal = 0;

// The first signal ends the command at its next safe point, through its failure path; a
// second one ends the program at once, taking the join's temporary with it as that path would.
void stopCommand(int signal) {
    if (stoppingSignal != 0) {
        removePendingTemporary();
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    stoppingSignal = signal;
    requestStop();
}

// Without SA_RESTART, so that a blocking open or read (a pipe nobody writes to) is cut short
// and the command sees the request. A signal the program was started to ignore stays ignored.
void stopOn(int signal) {
    struct sigaction previous {};
    if (sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) return;
    struct sigaction action {};
    action.sa_handler = stopCommand;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

}  // namespace

std::optional<std::vector<std::string>> startProgram(int argc, char** argv) {
    // Past a file size limit, or into a pipe whose reader has gone, a write then fails with
    // its reason instead of ending the program without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) stopOn(signal);
    // Names are bytes here, taken as they come.
    return std::vector<std::string>(argv + 1, argv + argc);
}

void endAtOnceOnSignals() {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler == stopCommand)
            std::signal(signal, SIG_DFL);
    }
    // One that came before is not left waiting for the command to end.
    endByStoppingSignal();
}

void endByStoppingSignal() {
    if (stoppingSignal == 0) return;
    std::signal(stoppingSignal, SIG_DFL);
    std::raise(stoppingSignal);
}

}  // namespace mervaro
