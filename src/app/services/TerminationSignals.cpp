/*
 * Turns SIGTERM, SIGHUP and SIGINT into a call on the GUI thread. The handler writes one byte into
 * a socket pair, a QSocketNotifier on the other end wakes the event loop, and the slot drains the
 * byte and runs the callback.
 */
#include "app/services/TerminationSignals.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace pw::app {

namespace {

// The signal handler may only write to a descriptor; the GUI thread reads the other end.
int gSignalPipe[2] = {-1, -1};

void OnSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(gSignalPipe[0], &byte, 1);
}

} // namespace

TTerminationSignals::TTerminationSignals(std::function<void()> onRequest, QObject* parent)
    : QObject(parent), FOnRequest(std::move(onRequest)) {
    // If the socket pair cannot be created, no handler is installed and the signals keep their
    // default actions.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, gSignalPipe) != 0) return;
    FNotifier = new QSocketNotifier(gSignalPipe[1], QSocketNotifier::Read, this);
    connect(FNotifier, &QSocketNotifier::activated, this, [this] {
        char byte = 0;
        [[maybe_unused]] const ssize_t read = ::read(gSignalPipe[1], &byte, 1);
        if (FOnRequest) FOnRequest();
    });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets system calls interrupted by a signal resume instead of failing.
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGHUP, SIGINT})
        ::sigaction(signal, &action, nullptr);
}

TTerminationSignals::~TTerminationSignals() {
    // The default actions are restored before the descriptors close, so a signal arriving later
    // ends the program instead of reaching the handler.
    for (int signal : {SIGTERM, SIGHUP, SIGINT})
        ::signal(signal, SIG_DFL);
    delete FNotifier;
    FNotifier = nullptr;
    for (int& fd : gSignalPipe) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
}

} // namespace pw::app
