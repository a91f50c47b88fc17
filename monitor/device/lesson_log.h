// The log of a lesson: every record heard, in the order the monitor read
// it, with answers matched to their calls, distress alerts followed until
// they are acknowledged, and the stations that took part.
#pragma once

#include "heard_call.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <optional>
#include <vector>

namespace navlo::monitor {

struct LogRow {
    QDateTime seen;
    Family family = Family::Gannet;
    int source = 0;       // which exchange file
    int section = 1;      // lesson section of that file
    qint64 offset = 0;    // byte offset of the record in its file
    std::optional<HeardCall> call;   // empty: the record failed its checks
    int answers = -1;      // row this one answers, -1 none
    int answered_by = -1;  // first row that answered this one
    // A distress alert not acknowledged (or cancelled) yet.
    bool distress_open = false;
    // A distress alert repeated while still without acknowledgement.
    bool repeated_unanswered = false;
};

struct StationInfo {
    QString mmsi;
    Family family = Family::Gannet;
    int calls_sent = 0;       // calls and answers it sent
    int calls_answered = 0;   // calls of others it answered
    QDateTime last_heard;
};

// "MMSI;name" a line (a comma also separates); lines without an MMSI are skipped.
QHash<QString, QString> parse_class_list(const QByteArray& text);

class LessonLog {
public:
    void set_class_list(QHash<QString, QString> names) { names_ = std::move(names); }
    QString name_of(const QString& mmsi) const { return names_.value(mmsi); }

    // Adds the record at `offset` of `source` and returns its row; the
    // call it answers and the alerts it closes change with it.
    int add(int source, Family family, int section, qint64 offset, const char* bytes, const QDateTime& seen);
    void clear();

    const std::vector<LogRow>& rows() const { return rows_; }
    // In the order they were first heard.
    const std::vector<StationInfo>& stations() const { return stations_; }
    // The station list entry of `mmsi`, -1 when never heard.
    int station_index(const QString& mmsi) const { return station_of_.value(mmsi, -1); }

private:
    int find_answered(const LogRow& answer) const;
    void note_station(const LogRow& row);

    QHash<QString, QString> names_;
    std::vector<LogRow> rows_;
    std::vector<StationInfo> stations_;
    QHash<QString, int> station_of_;
    // Rows of each source and section, in order: where answers are looked for.
    QHash<qint64, std::vector<int>> rows_of_section_;
};

}  // namespace navlo::monitor
