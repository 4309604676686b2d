#pragma once

// SIGTERM, SIGINT and SIGHUP (a session ending, kill, a service manager, Ctrl+C, a closed terminal)
// as a Qt signal, so that the program ends as its close box ends it: the notification withdrawn and
// the sound stopped, with status 0. The handler only writes the signal's number to a pipe; the
// event loop reads it.

#include <QObject>

class QSocketNotifier;

namespace varnock {

class TerminationSignals : public QObject {
    Q_OBJECT
public:
    // Takes the three signals over for as long as it lives; one object at a time.
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

signals:
    void received(int signalNumber);

private:
    void onPipeReadable();

    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace varnock
