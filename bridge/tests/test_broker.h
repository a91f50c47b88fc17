// A private mosquitto for one test: on 127.0.0.1 and a free port, with its
// own configuration, persistence and password file in a temporary folder.
// It never touches a system broker, and the destructor stops it even when
// the test failed.
#pragma once

#include "bridge.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QStringList>
#include <atomic>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace navlo::bridge::testing {

class TestBroker {
public:
    // With `users` the broker asks for a login; without, anyone may connect.
    explicit TestBroker(std::vector<std::pair<QString, QString>> users = {});

    // Makes a throw-away CA (`ca_name`.crt in the broker's folder) and, for
    // the first one, a certificate for 127.0.0.1 signed by it, which the
    // broker then serves TLS with. Returns the CA file; empty when openssl failed.
    QString make_tls(const QString& ca_name = QStringLiteral("ca"));
    ~TestBroker();

    // Starts mosquitto and waits until it accepts connections; false and a
    // reason (mosquitto missing, would not start) otherwise.
    bool start(QString* error);
    // Stops it the way a service stop does (SIGTERM: the sessions are saved).
    void stop();
    int port() const { return port_; }
    QString log() const;

private:
    QTemporaryDir dir_;
    std::vector<std::pair<QString, QString>> users_;
    QProcess process_;
    int port_ = 0;
    bool tls_ = false;
};

// Lets `process` end with the program that started it, even one that
// crashed, so a failed test leaves no broker or bridge running.
void end_with_parent(QProcess& process);

// The mosquitto program, or empty when it is not installed.
QString mosquitto_program();

inline const QString kLesson = QStringLiteral("kurs");

// A bridge running in its own thread until the object goes.
class RunningBridge {
public:
    RunningBridge(int port, const QString& folder, const QString& tls_ca = {})
        : bridge_(config(port, folder, tls_ca), [this](const QString& l) {
        std::lock_guard g(mutex_);
        log_ << l;
    }) {
        thread_ = std::thread([this] { bridge_.run(stop_); });
    }
    ~RunningBridge() {
        stop_ = true;
        thread_.join();
    }
    QString log() const {
        std::lock_guard g(mutex_);
        return log_.join('\n');
    }
    // Connected, subscribed, and following the folder's gannet file.
    bool ready() const {
        const QString l = log();
        return l.contains("Empfange navlo/" + kLesson + "/+") && l.contains("RIREZ5.DAT (Gannet)");
    }

private:
    static BridgeConfig config(int port, const QString& folder, const QString& tls_ca) {
        BridgeConfig c;
        c.broker.tls_ca = tls_ca;
        c.broker.host = "127.0.0.1";
        c.broker.port = port;
        c.lesson = kLesson;
        c.exchange_dir = folder;
        return c;
    }
    mutable std::mutex mutex_;
    QStringList log_;
    Bridge bridge_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace navlo::bridge::testing
