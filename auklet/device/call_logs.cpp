/*
 * Reads and writes an instance's three call log files and keeps each log newest first. A log file
 * is 50 log entries laid end to end with no header, so entry i starts at byte i * 144. Loading
 * starts from cleared entries and decodes only whole records. Saving always writes all 50 entries
 * through replace_file.
 */
#include "call_logs.h"

#include "device/files.h"

#include <QFile>

#include <algorithm>

namespace navlo::auklet {

QString distress_log_name(QChar d) { return QStringLiteral("DISTR") + d + QStringLiteral(".RX"); }
QString received_log_name(QChar d) { return QStringLiteral("OTHER") + d + QStringLiteral(".RX"); }
QString transmitted_log_name(QChar d) { return QStringLiteral("OTHER") + d + QStringLiteral(".TX"); }

CallLog load_call_log(const QString& path) {
    CallLog log;
    log.fill(AukletLogEntry::cleared());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return log;
    const QByteArray bytes = file.read(qint64(kLogEntries) * AukletLogEntry::kSize);
    // A 300-byte file holds 2 whole entries (288 bytes); the other 48 stay cleared.
    const int whole = std::min<int>(kLogEntries, int(bytes.size() / AukletLogEntry::kSize));
    const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    for (int i = 0; i < whole; ++i) log[i] = AukletLogEntry::decode(p + i * AukletLogEntry::kSize);
    return log;
}

bool save_call_log(const QString& path, const CallLog& log) {
    // Always 50 * 144 = 7200 bytes.
    QByteArray bytes(kLogEntries * AukletLogEntry::kSize, '\0');
    auto* p = reinterpret_cast<std::uint8_t*>(bytes.data());
    for (int i = 0; i < kLogEntries; ++i) log[i].encode(p + i * AukletLogEntry::kSize);
    return replace_file(path, bytes);
}

CallLogs load_call_logs(const QString& folder, QChar d) {
    return {load_call_log(folder + distress_log_name(d)), load_call_log(folder + received_log_name(d)),
            load_call_log(folder + transmitted_log_name(d))};
}

bool save_call_logs(const QString& folder, QChar d, const CallLogs& logs) {
    // Each file on its own: one that fails does not keep the others from being written.
    const bool distress = save_call_log(folder + distress_log_name(d), logs.distress);
    const bool received = save_call_log(folder + received_log_name(d), logs.received);
    const bool transmitted = save_call_log(folder + transmitted_log_name(d), logs.transmitted);
    return distress && received && transmitted;
}

void push_newest(CallLog& log, const AukletLogEntry& entry) {
    // Copies entries 0..48 into 1..49 starting from the end, so no entry is overwritten before it
    // is copied; the old entry 49 is lost.
    std::move_backward(log.begin(), log.end() - 1, log.end());
    log[0] = entry;
}

}  // namespace navlo::auklet
