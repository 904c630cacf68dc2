#pragma once
#include <QObject>

class QSocketNotifier;

namespace platform {

// Turns the requests to end the program that reach it from outside (SIGTERM from the session at
// log-out, SIGINT from a terminal, SIGHUP when the terminal or session goes) into a signal on the
// event loop, where the program can close as it would on its own "Exit". Nothing but a byte
// written to a pipe happens inside the handler. One object per process.
class TerminationRequests : public QObject {
    Q_OBJECT
public:
    explicit TerminationRequests(QObject* parent = nullptr);
    ~TerminationRequests() override; // the previous handlers come back

    // The request that arrived first, 0 while none has.
    int FirstRequest() const { return first_; }
    // Ends the process the way the request would have without this object (the default action
    // of that signal), for a program that has finished its own close sequence.
    static void EndAsRequested(int request);

signals:
    // Once per request received, on the thread that created this object.
    void requested(int signalNumber);

private:
    void ReadPending();

    int pipe_[2] = {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
    int first_ = 0;
};

} // namespace platform
