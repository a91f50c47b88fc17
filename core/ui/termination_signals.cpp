/*
 * Turns termination signals into a callback that the Qt event loop runs, by way of a socket pair.
 * The handler writes one byte, a socket notifier then wakes drain(), and drain() empties the
 * socket and calls the stored function once for however many signals arrived.
 */
#include "termination_signals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace navlo {

namespace {
constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};
int pipe_fds[2] = {-1, -1};   // [0] read by the event loop, [1] written by the handler

void on_signal(int) {
    // errno is saved and restored because write() may change it under the code the signal
    // interrupted.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(pipe_fds[1], &byte, 1);   // async-signal-safe
    errno = saved;
}
}  // namespace

TerminationSignals::TerminationSignals(std::function<void()> on_signal_fn, QObject* parent)
    : QObject(parent), on_signal_(std::move(on_signal_fn)) {
    // A second object returns here without a notifier, so its installed() is false and its
    // destructor does nothing.
    if (pipe_fds[0] >= 0) return;   // one per program
    // The socket is non-blocking, so a full buffer drops the byte rather than block the handler,
    // and drain() stops once it is empty. If the pair cannot be made, no handler is installed.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, pipe_fds) != 0) return;
    notifier_ = new QSocketNotifier(pipe_fds[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::drain);
    struct sigaction sa = {};
    sa.sa_handler = on_signal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int s : kSignals) ::sigaction(s, &sa, nullptr);
}

TerminationSignals::~TerminationSignals() {
    if (!notifier_) return;
    // The default handlers come back before the sockets close, so no handler can write to a closed
    // descriptor.
    for (int s : kSignals) ::signal(s, SIG_DFL);
    ::close(pipe_fds[0]);
    ::close(pipe_fds[1]);
    pipe_fds[0] = pipe_fds[1] = -1;
}

void TerminationSignals::drain() {
    char buffer[16];
    bool any = false;
    while (::read(pipe_fds[0], buffer, sizeof buffer) > 0) any = true;
    if (any && on_signal_) on_signal_();
}

}  // namespace navlo
