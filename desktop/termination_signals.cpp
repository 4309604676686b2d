/*
 * Carries a signal out of its handler into the event loop: the handler writes one byte to a pipe,
 * and the notifier on the read end calls onPipeReadable(), which emits received(). The pipe's ends
 * are globals because a signal handler is handed no object.
 */
#include "desktop/termination_signals.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace varnock {

namespace {

constexpr std::array kSignals{SIGTERM, SIGINT, SIGHUP};
std::array<int, 2> pipeEnds{-1, -1};  // read, write

void onSignal(int signalNumber)
{
    // write() may change errno under the code that the signal interrupted.
    const int saved = errno;
    const auto byte = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &byte, 1);  // full: one is pending
    errno = saved;
}

}  // namespace

TerminationSignals::TerminationSignals(QObject* parent)
    : QObject(parent)
{
    // Non-blocking, so that a full pipe cannot hold up the handler and the read loop ends once the
    // pipe is empty.
    if (::pipe2(pipeEnds.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
        return;  // the signals keep their default action
    }
    notifier_ = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::onPipeReadable);
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : kSignals) {
        ::sigaction(signalNumber, &action, nullptr);
    }
}

TerminationSignals::~TerminationSignals()
{
    if (!notifier_) {
        return;
    }
    // Done before the pipe closes, so that no handler writes to a closed descriptor.
    for (const int signalNumber : kSignals) {
        std::signal(signalNumber, SIG_DFL);
    }
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    pipeEnds = {-1, -1};
}

void TerminationSignals::onPipeReadable()
{
    unsigned char byte = 0;
    while (::read(pipeEnds[0], &byte, 1) == 1) {
        emit received(byte);
    }
}

}  // namespace varnock
