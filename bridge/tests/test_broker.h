// A private mosquitto for one test: on 127.0.0.1 and a free port, with its
// own configuration, persistence and password file in a temporary folder.
// It never touches a system broker, and the destructor stops it even when
// the test failed.
#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <utility>
#include <vector>

namespace navlo::bridge::testing {

class TestBroker {
public:
    // With `users` the broker asks for a login; without, anyone may connect.
    explicit TestBroker(std::vector<std::pair<QString, QString>> users = {});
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
};

// The mosquitto program, or empty when it is not installed.
QString mosquitto_program();

}  // namespace navlo::bridge::testing
