// The broker side of the bridge, on libmosquitto: one MQTT 3.1.1 session
// that survives reconnects (the broker keeps the subscription and queues
// what arrives meanwhile), QoS 1 both ways, reconnecting with a growing
// pause after a loss. Runs in the caller's thread: step() does the network
// work and calls the message handler from inside.
#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>
#include <set>

struct mosquitto;
struct mosquitto_message;

namespace navlo::bridge {

struct BrokerSettings {
    QString host = QStringLiteral("localhost");
    int port = 1883;
    QString client_id;       // stable per folder and lesson, so the broker keeps the session
    QString user;            // empty: no login
    QString password;
    QString tls_ca;          // empty: no TLS
    int keepalive_s = 10;
    int backoff_first_ms = 100;
    int backoff_max_ms = 2000;
};

class MqttLink {
public:
    using Log = std::function<void(const QString&)>;
    using Handler = std::function<void(const QString& topic, const QByteArray& payload)>;

    MqttLink(BrokerSettings settings, QString subscription, Log log, Handler handler);
    ~MqttLink();
    MqttLink(const MqttLink&) = delete;
    MqttLink& operator=(const MqttLink&) = delete;

    // Sets up the session and starts connecting; false (and a German reason in
    // `error`) when the settings cannot work (a CA file that is missing).
    bool start(QString* error);
    // Network work for at most `timeout_ms`; reconnects when it is time.
    void step(int timeout_ms);
    // Sends with QoS 1; false when the library would not take the message
    // (not connected): the caller keeps it for later.
    bool publish(const QString& topic, const QByteArray& payload);
    // Waits up to `timeout_ms` until every message sent was acknowledged, then disconnects.
    void finish(int timeout_ms);

    bool connected() const { return connected_; }
    // The broker refused the login: retrying cannot help.
    bool refused() const { return !refusal_.isEmpty(); }
    const QString& refusal() const { return refusal_; }
    // Messages handed to the library and not yet acknowledged by the broker.
    std::size_t unacknowledged() const { return pending_.size(); }

private:
    static void on_connect(mosquitto*, void* self, int rc);
    static void on_disconnect(mosquitto*, void* self, int rc);
    static void on_message(mosquitto*, void* self, const mosquitto_message* m);
    static void on_publish(mosquitto*, void* self, int mid);
    static void on_subscribe(mosquitto*, void* self, int mid, int count, const int* granted);
    void lost(int rc);
    void try_connect();

    BrokerSettings settings_;
    QString subscription_;
    Log log_;
    Handler handler_;
    mosquitto* mosq_ = nullptr;
    bool connected_ = false;
    bool connecting_ = false;
    bool ever_connected_ = false;
    bool reported_unreachable_ = false;
    QString refusal_;
    int backoff_ms_ = 0;
    std::chrono::steady_clock::time_point next_attempt_{};
    std::set<int> pending_;
};

}  // namespace navlo::bridge
