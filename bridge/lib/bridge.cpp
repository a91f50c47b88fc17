/*
 * Mirrors one exchange folder to the lesson's broker topics and back until `stop` is set or the
 * broker refuses the login. `run` takes the folder lock, scans the folder once so that records
 * already there count as old, and then opens the MQTT link. Messages from the broker reach the
 * mirror through the link's handler, which runs inside `link.step`. Each loop turn pumps the link,
 * rescans the folder every `scan_ms` and, while connected, moves new local records through a FIFO
 * outbox to `publish`. At the end it flushes what it can, waits up to 2000 ms for acknowledgements
 * and logs the mirror's counts.
 */
#include "bridge.h"

#include "folder_lock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QRandomGenerator>
#include <QSysInfo>
#include <chrono>
#include <deque>

namespace navlo::bridge {

namespace {
// Records read but not yet handed to the broker; above this, reading waits.
constexpr std::size_t kOutboxLimit = 2000;
}  // namespace

// The trailing '/' lets `run` build both the subscription (prefix + '+') and each file's topic
// (prefix + file name) by plain concatenation.
QString lesson_topic(const QString& lesson) { return QStringLiteral("navlo/%1/").arg(lesson); }

// The id depends only on the host name, the resolved folder path and the lesson, so the same
// folder and lesson on the same host always get the same id, however the folder path was written.
QString bridge_client_id(const QString& exchange_dir, const QString& lesson) {
    const QByteArray key = (QSysInfo::machineHostName() + '|' + QDir(exchange_dir).canonicalPath() + '|' + lesson).toUtf8();
    return QStringLiteral("funkbruecke-") +
           QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(10));
}

// A configured client id is kept as given; only an empty one is derived.
Bridge::Bridge(BridgeConfig config, Log log) : config_(std::move(config)), log_(std::move(log)) {
    if (config_.broker.client_id.isEmpty())
        config_.broker.client_id = bridge_client_id(config_.exchange_dir, config_.lesson);
}

int Bridge::run(const std::atomic<bool>& stop) {
    // The lock lives until `run` returns, so a second bridge on the folder fails here with
    // `kCannotStart` before anything is read or sent.
    const FolderLock lock(config_.exchange_dir);
    if (!lock.held()) {
        log_(lock.error());
        return kCannotStart;
    }
    log_(QStringLiteral("Funkbrücke für %1, Unterricht %2").arg(config_.exchange_dir, config_.lesson));
    // A new id for every run: a restarted bridge counts from 1 again.
    const std::uint64_t id = QRandomGenerator::system()->generate64();
    // The mirror stamps this id on every outgoing payload and drops incoming payloads that carry
    // it, which are this run's own messages coming back through the subscription.
    ExchangeMirror mirror(config_.exchange_dir, id, log_);
    mirror.scan();

    const QString prefix = lesson_topic(config_.lesson);
    // The '+' wildcard matches exactly one topic level, so the handler sees only direct file
    // topics; it strips the prefix and passes the bare file name to the mirror.
    MqttLink link(config_.broker, prefix + '+', log_, [&](const QString& topic, const QByteArray& payload) {
        if (topic.startsWith(prefix)) mirror.receive(topic.mid(prefix.size()), payload);
    });
    QString error;
    // `start` fails only on local setup errors; an unreachable broker is not a failure here,
    // because the link keeps retrying inside `step`.
    if (!link.start(&error)) {
        log_(error);
        return kCannotStart;
    }

    std::deque<ExchangeMirror::Outgoing> outbox;
    // Records leave strictly from the front, and one is removed only once `publish` accepts it, so
    // a refused publish stops the batch and keeps the order for the next turn.
    auto send = [&] {
        while (!outbox.empty() && link.publish(prefix + outbox.front().file_name, outbox.front().payload))
            outbox.pop_front();
    };
    auto last_scan = std::chrono::steady_clock::now();
    int exit_code = kStopped;
    while (!stop.load()) {
        link.step(config_.poll_ms);
        // Only a fatal login answer ends the loop; lost connections are retried by the link
        // itself.
        if (link.refused()) {
            exit_code = kLoginRefused;
            break;
        }
        const auto now = std::chrono::steady_clock::now();
        if (now - last_scan >= std::chrono::milliseconds(config_.scan_ms)) {
            mirror.scan();
            last_scan = now;
        }
        // While the broker is away the files keep their read positions: what
        // was appended meanwhile is read and sent after the reconnect.
        if (!link.connected()) continue;
        // The size is checked only before collecting, so with `collect`'s default limit of 256 the
        // outbox can reach 2255 records; while it is at 2000 or more, new records stay unread in
        // the files.
        if (outbox.size() < kOutboxLimit)
            for (ExchangeMirror::Outgoing& o : mirror.collect()) outbox.push_back(std::move(o));
        send();
    }
    // The final flush happens only when connected, and `finish` then waits at most 2000 ms for the
    // broker's acknowledgements.
    if (link.connected()) {
        send();
        link.finish(2000);
    }
    counts_ = mirror.counts();
    if (!outbox.empty() || link.unacknowledged() > 0)
        log_(QStringLiteral("Beim Beenden nicht bestätigt: %1 Sätze").arg(outbox.size() + link.unacknowledged()));
    log_(QStringLiteral("Funkbrücke beendet: %1 gesendet, %2 empfangen, %3 doppelt, %4 verworfen")
             .arg(counts_.published)
             .arg(counts_.appended)
             .arg(counts_.duplicates)
             .arg(counts_.rejected));
    return exit_code;
}

}  // namespace navlo::bridge
