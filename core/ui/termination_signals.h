// SIGTERM, SIGHUP and SIGINT (logout, shutdown, Ctrl+C) as an ordinary close
// request: the signal handler only writes a byte into a pipe, and the event
// loop calls the trainer's close path, which saves and releases the instance.
#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace navlo {

class TerminationSignals : public QObject {
    Q_OBJECT
public:
    // Installs the handlers (one object per program); `on_signal` runs in the
    // event loop after a signal arrived.
    explicit TerminationSignals(std::function<void()> on_signal, QObject* parent = nullptr);
    ~TerminationSignals() override;   // restores the default handlers

    bool installed() const { return notifier_ != nullptr; }

private:
    void drain();

    std::function<void()> on_signal_;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace navlo
