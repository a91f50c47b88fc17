// The auklet's three call logs, 50 entries each with entry 0 the newest:
// received distress alerts, other received calls and the calls this station
// sent. Kept in memory, loaded at start and written at close.
#pragma once

#include "auklet_records.h"

#include <QString>
#include <array>

namespace navlo::auklet {

inline constexpr int kLogEntries = 50;
using CallLog = std::array<AukletLogEntry, kLogEntries>;

struct CallLogs {
    CallLog distress;
    CallLog received;
    CallLog transmitted;
};

// "DISTR1.RX", "OTHER1.RX", "OTHER1.TX" for instance 1.
QString distress_log_name(QChar instance_digit);
QString received_log_name(QChar instance_digit);
QString transmitted_log_name(QChar instance_digit);

// Every entry cleared, then whole records from the start of the file, up to
// 50; a missing file leaves the log empty, a short one fills the first
// entries, a trailing part of a record is ignored.
CallLog load_call_log(const QString& path);
// All 50 entries; the file is replaced whole, so a failed write leaves the
// previous file. False when it could not be written.
bool save_call_log(const QString& path, const CallLog& log);

CallLogs load_call_logs(const QString& folder, QChar instance_digit);
bool save_call_logs(const QString& folder, QChar instance_digit, const CallLogs& logs);

// Moves every entry down by one (the last is dropped) and puts `entry` first.
void push_newest(CallLog& log, const AukletLogEntry& entry);

}  // namespace navlo::auklet
