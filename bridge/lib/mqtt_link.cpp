/*
 * Wraps one libmosquitto client that runs on the caller's thread: `step` pumps the network, and
 * every callback fires inside the `mosquitto_loop` calls made by `step` or `finish`, with `this`
 * as user data. The flags `connected_` and `connecting_`, the retry time `next_attempt_` and the
 * doubling `backoff_ms_` form a small state machine: `start` and `try_connect` begin a connection,
 * `on_connect` confirms or refuses it, and `lost` schedules the next attempt. `publish` sends at
 * QoS 1 and records each message id in `pending_`, which `on_publish` clears on acknowledgement.
 * `start` must succeed before the other methods do anything.
 */
#include "mqtt_link.h"

#include <QFileInfo>
#include <mosquitto.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>

namespace navlo::bridge {

namespace {

// `mosquitto_lib_init` runs once per process, however many links are started.
void init_library() {
    static std::once_flag once;
    std::call_once(once, [] { mosquitto_lib_init(); });
}

// Why the broker could not be reached, in German where a teacher can act on it.
struct ErrnoText {
    int error;
    const char* text;
};
constexpr ErrnoText kErrnoTexts[] = {
    {ECONNREFUSED, "Verbindung abgewiesen – läuft dort ein Broker auf diesem Port?"},
    {EHOSTUNREACH, "Rechner nicht erreichbar"},
    {ENETUNREACH, "Netz nicht erreichbar"},
    {ETIMEDOUT, "Zeitüberschreitung"},
    {ECONNRESET, "Verbindung vom Broker getrennt"},
};

// Only `MOSQ_ERR_ERRNO` carries an errno; the five common network errors get German text, any
// other errno falls back to `strerror`, and other library codes to `mosquitto_strerror`.
QString failure_text(int rc, int error) {
    // `MOSQ_ERR_EAI` is a failed name lookup.
    if (rc == MOSQ_ERR_EAI) return QStringLiteral("Rechnername unbekannt");
    if (rc == MOSQ_ERR_ERRNO) {
        for (const ErrnoText& t : kErrnoTexts)
            if (t.error == error) return QString::fromUtf8(t.text);
        return QString::fromLocal8Bit(std::strerror(error));
    }
    return QString::fromUtf8(mosquitto_strerror(rc));
}

// The broker's answer to a login, in the words a teacher can act on.
struct ConnackText {
    int code;
    const char* text;
    bool fatal;
};
// These are the MQTT 3.1.1 CONNACK return codes. A fatal entry sets `refusal_`, which ends the
// run, while code 3 and any unknown code are retried with backoff.
constexpr ConnackText kConnack[] = {
    {1, "Der Broker versteht MQTT 3.1.1 nicht", true},
    {2, "Der Broker lehnt die Kennung der Funkbrücke ab", true},
    {3, "Der Broker ist gerade nicht bereit", false},
    {4, "Anmeldung abgelehnt: Benutzername oder Passwort falsch", true},
    {5, "Anmeldung abgelehnt: Benutzername oder Passwort falsch oder keine Berechtigung", true},
};

QString broker_name(const BrokerSettings& s) { return QStringLiteral("%1:%2").arg(s.host).arg(s.port); }

}  // namespace

MqttLink::MqttLink(BrokerSettings settings, QString subscription, Log log, Handler handler)
    : settings_(std::move(settings)), subscription_(std::move(subscription)), log_(std::move(log)),
      handler_(std::move(handler)) {}

// A session exists only after a successful `mosquitto_new` in `start`.
MqttLink::~MqttLink() {
    if (mosq_) mosquitto_destroy(mosq_);
}

bool MqttLink::start(QString* error) {
    init_library();
    // No clean session: the broker keeps the subscription and queues this
    // bridge's messages while it is away, and resent messages are taken.
    mosq_ = mosquitto_new(settings_.client_id.toUtf8().constData(), false, this);
    if (!mosq_) {
        *error = QStringLiteral("Die MQTT-Sitzung kann nicht angelegt werden");
        return false;
    }
    // Fixing the protocol at 3.1.1 keeps the broker's answers within the codes listed in
    // `kConnack`.
    mosquitto_int_option(mosq_, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V311);
    mosquitto_connect_callback_set(mosq_, &MqttLink::on_connect);
    mosquitto_disconnect_callback_set(mosq_, &MqttLink::on_disconnect);
    mosquitto_message_callback_set(mosq_, &MqttLink::on_message);
    mosquitto_publish_callback_set(mosq_, &MqttLink::on_publish);
    mosquitto_subscribe_callback_set(mosq_, &MqttLink::on_subscribe);
    // Credentials are set only when a user is given; an empty password is passed as null, so only
    // the user name is sent.
    if (!settings_.user.isEmpty() &&
        mosquitto_username_pw_set(mosq_, settings_.user.toUtf8().constData(),
                                  settings_.password.isEmpty() ? nullptr : settings_.password.toUtf8().constData()) !=
            MOSQ_ERR_SUCCESS) {
        *error = QStringLiteral("Benutzername oder Passwort sind nicht verwendbar");
        return false;
    }
    if (!settings_.tls_ca.isEmpty()) {
        // Readability is checked first so that a missing or unreadable CA file gets its own
        // message instead of a generic TLS setup error.
        if (!QFileInfo(settings_.tls_ca).isReadable()) {
            *error = QStringLiteral("Die CA-Datei %1 kann nicht gelesen werden").arg(settings_.tls_ca);
            return false;
        }
        // A `cert_reqs` of 1 asks for the broker's certificate to be verified against the CA file,
        // with TLS 1.2 as the protocol.
        if (mosquitto_tls_set(mosq_, settings_.tls_ca.toLocal8Bit().constData(), nullptr, nullptr, nullptr, nullptr) !=
                MOSQ_ERR_SUCCESS ||
            mosquitto_tls_opts_set(mosq_, 1, "tlsv1.2", nullptr) != MOSQ_ERR_SUCCESS) {
            *error = QStringLiteral("TLS mit der CA-Datei %1 lässt sich nicht einrichten").arg(settings_.tls_ca);
            return false;
        }
    }
    if (log_) log_(QStringLiteral("Verbinde mit Broker %1%2").arg(broker_name(settings_),
                                                                  settings_.tls_ca.isEmpty() ? QString() : QStringLiteral(" (TLS)")));
    backoff_ms_ = settings_.backoff_first_ms;
    // An immediate connect failure is not returned as an error: `lost` schedules a retry and
    // `start` still reports success.
    const int rc = mosquitto_connect_async(mosq_, settings_.host.toUtf8().constData(), settings_.port,
                                           settings_.keepalive_s);
    if (rc == MOSQ_ERR_SUCCESS) connecting_ = true;
    else lost(rc);
    return true;
}

// Called from `step` while idle; before `next_attempt_` it does nothing, and `step` then just
// sleeps.
void MqttLink::try_connect() {
    if (std::chrono::steady_clock::now() < next_attempt_) return;
    const int rc = mosquitto_reconnect_async(mosq_);
    if (rc == MOSQ_ERR_SUCCESS) connecting_ = true;
    else lost(rc);
}

// Called on every failed attempt and every lost connection; it clears both state flags and sets
// when the next attempt may start.
void MqttLink::lost(int rc) {
    const int error = errno;   // before anything else can change it
    const bool was_up = connected_;
    connected_ = false;
    connecting_ = false;
    // After a fatal refusal nothing is logged and no retry time is set, so `step` only sleeps from
    // then on.
    if (refused()) return;
    // One line per loss, not one per attempt.
    if (was_up && log_) log_(QStringLiteral("Verbindung zum Broker verloren (%1), neuer Versuch folgt").arg(failure_text(rc, error)));
    // Before the first success, unreachability is reported once, not on every attempt.
    if (!ever_connected_ && !reported_unreachable_ && log_) {
        reported_unreachable_ = true;
        log_(QStringLiteral("Broker %1 nicht erreichbar (%2), neue Versuche folgen")
                 .arg(broker_name(settings_), failure_text(rc, error)));
    }
    // The wait doubles after each loss up to `backoff_max_ms`: with a first wait of 1000 ms and a
    // maximum of 30000 ms the waits run 1000, 2000, 4000, 8000, 16000 and then 30000. `on_connect`
    // resets it.
    next_attempt_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(backoff_ms_);
    backoff_ms_ = std::min(backoff_ms_ * 2, settings_.backoff_max_ms);
}

// Always takes about `timeout_ms`: it sleeps when there is nothing to drive, otherwise it blocks
// in `mosquitto_loop` for up to that long.
void MqttLink::step(int timeout_ms) {
    if (!mosq_ || refused()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(timeout_ms));
        return;
    }
    if (!connected_ && !connecting_) try_connect();
    if (!connected_ && !connecting_) {
        std::this_thread::sleep_for(std::chrono::milliseconds(timeout_ms));
        return;
    }
    // All callbacks, and with them the handler and the mirror's `receive`, run during this call.
    const int rc = mosquitto_loop(mosq_, timeout_ms, 1);
    // A loop error counts as a loss only while the link considered itself up or connecting, so a
    // finished or already lost link schedules no extra retry.
    if (rc != MOSQ_ERR_SUCCESS && (connected_ || connecting_)) lost(rc);
}

// Returns false while disconnected or when the library refuses the message, so the caller keeps
// the record and tries again later; nothing is retained on the broker.
bool MqttLink::publish(const QString& topic, const QByteArray& payload) {
    if (!connected_) return false;
    int mid = 0;
    const int rc = mosquitto_publish(mosq_, &mid, topic.toUtf8().constData(), int(payload.size()),
                                     payload.constData(), 1, false);
    if (rc != MOSQ_ERR_SUCCESS) return false;
    // The id stays in `pending_` until the broker's PUBACK triggers `on_publish`, so `pending_`
    // counts what is not yet acknowledged.
    pending_.insert(mid);
    return true;
}

// Pumps the link in 10 ms steps until every publish is acknowledged, the connection drops or
// `timeout_ms` has passed, then disconnects.
void MqttLink::finish(int timeout_ms) {
    if (!mosq_) return;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (connected_ && !pending_.empty() && std::chrono::steady_clock::now() < end) step(10);
    if (connected_) {
        mosquitto_disconnect(mosq_);
        // One more loop turn sends the DISCONNECT packet.
        mosquitto_loop(mosq_, 10, 1);
    }
    connected_ = false;
}

// Runs when the broker answers the login; `rc` is the CONNACK return code, 0 on success.
void MqttLink::on_connect(mosquitto* mosq, void* self, int rc) {
    auto* link = static_cast<MqttLink*>(self);
    link->connecting_ = false;
    if (rc != 0) {
        const ConnackText* known = nullptr;
        for (const ConnackText& c : kConnack)
            if (c.code == rc) known = &c;
        const QString text = known ? QString::fromUtf8(known->text)
                                   : QStringLiteral("Der Broker lehnt die Verbindung ab (Code %1)").arg(rc);
        // Only known fatal codes set `refusal_`; every refusal still goes through `lost`, which
        // stops retrying once `refused()` holds.
        if (known && known->fatal) link->refusal_ = text;
        if (link->log_) link->log_(text);
        link->lost(MOSQ_ERR_CONN_REFUSED);
        return;
    }
    link->connected_ = true;
    // A successful login resets the backoff, so the next loss retries after the first wait again.
    link->backoff_ms_ = link->settings_.backoff_first_ms;
    if (link->log_)
        link->log_(QStringLiteral("%1 mit Broker %2")
                       .arg(link->ever_connected_ ? QStringLiteral("Wieder verbunden") : QStringLiteral("Verbunden"),
                            broker_name(link->settings_)));
    link->ever_connected_ = true;
    // The subscription is renewed at QoS 1 after every connect, including reconnects, even though
    // the broker keeps the session.
    mosquitto_subscribe(mosq, nullptr, link->subscription_.toUtf8().constData(), 1);
}

// A nonzero `rc` is an unexpected drop and schedules a retry; 0 follows the requested disconnect
// in `finish` and only marks the link down.
void MqttLink::on_disconnect(mosquitto*, void* self, int rc) {
    auto* link = static_cast<MqttLink*>(self);
    if (rc != 0) link->lost(MOSQ_ERR_CONN_LOST);
    else link->connected_ = false;
}

// Topic and payload are copied into Qt types before the handler runs, since libmosquitto owns the
// message.
void MqttLink::on_message(mosquitto*, void* self, const mosquitto_message* m) {
    auto* link = static_cast<MqttLink*>(self);
    if (link->handler_)
        link->handler_(QString::fromUtf8(m->topic),
                       QByteArray(static_cast<const char*>(m->payload), m->payloadlen));
}

// For QoS 1 this fires on the broker's PUBACK, which makes the message acknowledged.
void MqttLink::on_publish(mosquitto*, void* self, int mid) { static_cast<MqttLink*>(self)->pending_.erase(mid); }

// A granted value above 2 is no QoS level; the broker uses it to signal a refused subscription,
// usually for lack of access rights.
void MqttLink::on_subscribe(mosquitto*, void* self, int, int count, const int* granted) {
    auto* link = static_cast<MqttLink*>(self);
    if (!link->log_) return;
    if (count >= 1 && granted[0] > 2)
        link->log_(QStringLiteral("Der Broker verweigert das Abonnement von %1: Zugriffsrechte (ACL) prüfen")
                       .arg(link->subscription_));
    else
        link->log_(QStringLiteral("Empfange %1").arg(link->subscription_));
}

}  // namespace navlo::bridge
