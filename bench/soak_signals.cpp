/*
 * Turns SIGINT and SIGTERM into an ordinary call from the Qt event loop. The handler sets a flag
 * and writes one byte to a socket pair; the notifier on the other end reads it and calls onStop_.
 * Flag and descriptors are globals, since a handler gets no object, so only one StopSignals may
 * live at a time.
 */
#include "soak_signals.h"
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace soak {

namespace {

// Not reset anywhere, so raised() stays true once a signal has come.
volatile std::sig_atomic_t stopRaised = 0;
int wakeFds[2] = {-1, -1};   // [0] read by the event loop, [1] written by the handler

extern "C" void onSignal(int)
{
    stopRaised = 1;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(wakeFds[1], &byte, 1);
}

void handle(int signal, void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

} // namespace

StopSignals::StopSignals(std::function<void()> onStop) : onStop_(std::move(onStop))
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, wakeFds) != 0) return;
    notifier_ = std::make_unique<QSocketNotifier>(wakeFds[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
        char byte;
        [[maybe_unused]] const ssize_t n = ::read(wakeFds[0], &byte, 1);
        if (onStop_) onStop_();
    });
    handle(SIGINT, onSignal);
    handle(SIGTERM, onSignal);
}

StopSignals::~StopSignals()
{
    // The handlers go first, so that none can write to a descriptor closed below.
    handle(SIGINT, SIG_DFL);
    handle(SIGTERM, SIG_DFL);
    notifier_.reset();
    for (int& fd : wakeFds)
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
        }
}

bool StopSignals::raised()
{
    return stopRaised != 0;
}

} // namespace soak
