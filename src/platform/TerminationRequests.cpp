/*
 * Installs handlers for SIGTERM, SIGINT and SIGHUP that write the signal number as one byte into a
 * non-blocking pipe. A notifier on the read end calls ReadPending on the event loop, which records
 * the first request and emits requested for each byte. The destructor restores the saved handlers,
 * and EndAsRequested re-raises a signal with its default action.
 */
#include "TerminationRequests.h"

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
// Global because the handler cannot reach the object; -1 makes the handler write nothing.
volatile std::sig_atomic_t gWriteEnd = -1;
struct sigaction gPrevious[std::size(kSignals)];

void OnSignal(int signalNumber) {
    // The write may change errno under the code the signal interrupted, so errno is saved and
    // restored.
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    if (gWriteEnd >= 0) {
        const ssize_t n = write(gWriteEnd, &byte, 1); // a full pipe already holds a request
        (void)n;
    }
    errno = savedErrno;
}

} // namespace

TerminationRequests::TerminationRequests(QObject* parent) : QObject(parent) {
    // If the pipe cannot be made, no handler is installed and pipe_[0] stays -1, so the destructor
    // does nothing.
    if (pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) return;
    gWriteEnd = pipe_[1];
    notifier_ = new QSocketNotifier(pipe_[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { ReadPending(); });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < std::size(kSignals); ++i)
        sigaction(kSignals[i], &action, &gPrevious[i]);
}

TerminationRequests::~TerminationRequests() {
    if (pipe_[0] < 0) return;
    for (size_t i = 0; i < std::size(kSignals); ++i)
        sigaction(kSignals[i], &gPrevious[i], nullptr);
    gWriteEnd = -1;
    close(pipe_[0]);
    close(pipe_[1]);
}

void TerminationRequests::ReadPending() {
    unsigned char bytes[16];
    ssize_t n;
    // Reads until the non-blocking pipe is empty, which makes read return -1.
    while ((n = read(pipe_[0], bytes, sizeof bytes)) > 0) {
        for (ssize_t i = 0; i < n; ++i) {
            if (!first_) first_ = bytes[i];
            emit requested(bytes[i]);
        }
    }
}

void TerminationRequests::EndAsRequested(int request) {
    if (request <= 0) return;
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    // Restores the default action before raising, so the signal ends the process instead of
    // reaching OnSignal again.
    sigaction(request, &action, nullptr);
    raise(request);
}

} // namespace platform
