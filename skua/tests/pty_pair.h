// A pseudo-terminal pair standing in for a serial line: the component opens
// the slave's path, the test reads and writes the master.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>
#include <functional>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

namespace navlo::skua {

class PtyPair {
public:
    PtyPair() {
        char name[256] = {};
        if (openpty(&master_, &slave_, name, nullptr, nullptr) == 0) {
            slave_path_ = QString::fromLocal8Bit(name);
            fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
        }
    }
    ~PtyPair() {
        close_master();
        if (slave_ >= 0) ::close(slave_);
    }
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    bool ok() const { return !slave_path_.isEmpty(); }
    const QString& slave_path() const { return slave_path_; }

    void write(const QByteArray& bytes) const { (void)!::write(master_, bytes.constData(), size_t(bytes.size())); }
    // What arrived at the master so far, waiting up to `quiet_ms` for more.
    QByteArray read(int quiet_ms = 50) const {
        QByteArray out;
        char buf[4096];
        for (;;) {
            QCoreApplication::processEvents();
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, quiet_ms) <= 0 || !(p.revents & POLLIN)) break;
            const ssize_t n = ::read(master_, buf, sizeof buf);
            if (n <= 0) break;
            out.append(buf, n);
        }
        return out;
    }
    void close_master() {
        if (master_ >= 0) ::close(master_);
        master_ = -1;
    }

private:
    int master_ = -1, slave_ = -1;
    QString slave_path_;
};

// Lets Qt deliver notifications until `done` or `ms` passed.
inline bool process_until(const std::function<bool()>& done, int ms = 2000) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

}  // namespace navlo::skua
