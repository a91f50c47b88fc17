/*
 * Builds the lesson log one record at a time. Each added record is decoded and linked to the call
 * it answers within its own source and section. It also marks earlier distress alerts as repeated
 * or closed, and then its sender's station entry is updated. rows_of_section_ keeps each file
 * section's row indices in order, so matching never crosses a restart of a file. The class list is
 * parsed separately and consulted only when names are shown.
 */
#include "lesson_log.h"

#include <QRegularExpression>

namespace navlo::monitor {

namespace {

// Source in the high 32 bits, section in the low 32; e.g. source 2, section 3 gives
// 0x0000000200000003.
qint64 section_key(int source, int section) { return (qint64(source) << 32) | quint32(section); }

bool is_distress_alert(const LogRow& r) { return r.call && r.call->role == Role::DistressAlert; }

}  // namespace

QHash<QString, QString> parse_class_list(const QByteArray& text) {
    QHash<QString, QString> names;
    for (QString line : QString::fromUtf8(text).split('\n')) {
        line = line.trimmed();
        // The first semicolon or comma splits MMSI from name; a line that starts with one, or has
        // neither, is skipped.
        const qsizetype cut = line.indexOf(QRegularExpression(QStringLiteral("[;,]")));
        if (cut <= 0) continue;
        const QString mmsi = line.left(cut).trimmed().remove('"');
        const QString name = line.mid(cut + 1).trimmed().remove('"');
        // Only an all-digit MMSI is kept, so a header line such as "MMSI;Name" drops out; a
        // repeated MMSI takes the later name.
        bool digits = !mmsi.isEmpty();
        for (QChar c : mmsi) digits = digits && c.isDigit();
        if (digits) names.insert(mmsi, name);
    }
    return names;
}

void LessonLog::clear() {
    rows_.clear();
    stations_.clear();
    station_of_.clear();
    rows_of_section_.clear();
}

// The latest earlier call of the same section that `answer` answers: an
// acknowledgement names the vessel in distress; any other answer goes back
// to the station that called, for the kind it called with. A call that was
// still unanswered is preferred to one already answered.
int LessonLog::find_answered(const LogRow& answer) const {
    const HeardCall& a = *answer.call;
    const auto& candidates = rows_of_section_.value(section_key(answer.source, answer.section));
    int answered_before = -1;
    // Searching backwards reaches the latest fitting call first; e.g. with fitting calls at rows 3
    // and 7, where 7 is answered and 3 is not, row 3 is returned; if both were answered, row 7 is.
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
        const LogRow& r = rows_[std::size_t(*it)];
        if (!r.call) continue;
        const HeardCall& c = *r.call;
        bool fits = false;
        if (a.role == Role::DistressAnswer)
            fits = c.role == Role::DistressAlert && (a.distress_mmsi.isEmpty() || c.sender == a.distress_mmsi);
        else if (a.role == Role::Answer)
            fits = c.role == Role::Call && c.kind_key == a.kind_key && c.sender == a.addressee_mmsi &&
                   (c.addressee_mmsi.isEmpty() || c.addressee_mmsi == a.sender || c.addressee.startsWith("Gruppe"));
        if (!fits) continue;
        if (r.answered_by < 0 || r.distress_open) return *it;
        if (answered_before < 0) answered_before = *it;
    }
    return answered_before;
}

int LessonLog::add(int source, Family family, int section, qint64 offset, const char* bytes, const QDateTime& seen) {
    LogRow row;
    row.seen = seen;
    row.family = family;
    row.source = source;
    row.section = section;
    row.offset = offset;
    row.call = decode_record(family, bytes);
    const int index = int(rows_.size());
    // Taken before this row is appended, so the loops below see only earlier rows of the section.
    auto& section_rows = rows_of_section_[section_key(source, section)];

    if (row.call) {
        const HeardCall& c = *row.call;
        if (c.role == Role::DistressAlert) {
            row.distress_open = true;
            // A repetition while the first alert still waits for its acknowledgement.
            for (int earlier : section_rows) {
                LogRow& e = rows_[std::size_t(earlier)];
                if (is_distress_alert(e) && e.distress_open && e.call->sender == c.sender) {
                    // Both the waiting alert and its repetition are marked, so each shows the
                    // repetition note.
                    e.repeated_unanswered = row.repeated_unanswered = true;
                }
            }
        } else if (c.role == Role::Answer || c.role == Role::DistressAnswer) {
            row.answers = find_answered(row);
            if (row.answers >= 0) {
                LogRow& call = rows_[std::size_t(row.answers)];
                // Only the first answer is recorded on the call; later answers still point back
                // through their own `answers`.
                if (call.answered_by < 0) call.answered_by = index;
            }
            // An acknowledgement or cancel closes every open alert of that vessel.
            if (c.role == Role::DistressAnswer)
                for (int earlier : section_rows) {
                    LogRow& e = rows_[std::size_t(earlier)];
                    if (!is_distress_alert(e) || !e.distress_open) continue;
                    // An acknowledgement without a distress MMSI closes every open alert of the
                    // section.
                    if (!c.distress_mmsi.isEmpty() && e.call->sender != c.distress_mmsi) continue;
                    e.distress_open = false;
                    if (e.answered_by < 0) e.answered_by = index;
                }
        }
    }
    section_rows.push_back(index);
    rows_.push_back(std::move(row));
    // Reads the stored row, since `row` itself has been moved from.
    note_station(rows_.back());
    return index;
}

void LessonLog::note_station(const LogRow& row) {
    if (!row.call || row.call->sender.isEmpty()) return;
    int at = station_of_.value(row.call->sender, -1);
    if (at < 0) {
        at = int(stations_.size());
        station_of_.insert(row.call->sender, at);
        StationInfo heard;
        heard.mmsi = row.call->sender;
        stations_.push_back(heard);
    }
    StationInfo& s = stations_[std::size_t(at)];
    // The family follows the station's latest row; calls_answered counts only answers that found
    // their call.
    s.family = row.family;
    ++s.calls_sent;
    if (row.answers >= 0) ++s.calls_answered;
    s.last_heard = row.seen;
}

}  // namespace navlo::monitor
