/*
 * Keeps one `RecordChannel` per exchange file that it follows, and moves records in both
 * directions. `scan` adds files found in the folder. `collect` reads their new records and wraps
 * each in a payload that carries this bridge's id and a sequence number that rises across all
 * files. `receive` runs a broker message through a fixed chain of checks: file name, payload
 * format, own echo, family against name, record validity and duplicate. Only then does it append
 * the record, creating the file entry when needed, and mark the (bridge id, sequence) pair as
 * seen. `counts_` tallies each outcome for the final report.
 */
#include "exchange_mirror.h"

#include "device/classroom.h"
#include "device/text_output.h"

#include <QFileInfo>
#include <algorithm>

namespace navlo::bridge {

namespace {

// No '/' and no other path separator is allowed, so a name can never point outside the folder.
bool safe_char(QChar c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
}

// The channel's error lines go to the bridge's log.
class LogOutput : public TextOutput {
public:
    // Routes the channel's text output into the bridge log; with an empty `Log` the lines are
    // dropped.
    explicit LogOutput(Log log) : log_(std::move(log)) {}
    void Add(const QString& line) override {
        if (log_) log_(line);
    }
    // The log cannot be cleared, so clearing does nothing.
    void Clear() override {}

private:
    Log log_;
};

}  // namespace

// Applied to local names during `scan` and to the file names taken from broker topics alike; the
// lock file is refused in any letter case.
bool is_safe_file_name(const QString& name) {
    return !name.isEmpty() && name.size() <= 64 && !name.startsWith('.') &&
           std::all_of(name.begin(), name.end(), safe_char) &&
           name.compare(QLatin1String(kFolderLockName), Qt::CaseInsensitive) != 0;
}

// Names are compared in upper case, so "rirez.dat" is treated like "RIREZ.DAT".
std::vector<Family> families_for_name(const QString& name) {
    const QString upper = name.toUpper();
    if (upper == QLatin1String("RIREZ5.DAT")) return {Family::Gannet};
    if (upper == QLatin1String("RIREZ.DAT")) return {Family::Vhf, Family::Auklet};
    return {Family::Skua};
}

// Member order matters: `name` and `output` are built before `channel`, which uses both in its
// constructor.
struct ExchangeMirror::File {
    QString name;
    Family family;
    LogOutput output;
    RecordChannel channel;

    File(const QString& folder, QString file_name, Family f, bool from_start, const Log& log)
        : name(std::move(file_name)), family(f), output(log),
          channel(name, monitor::record_size(f),
                  [f](const char* bytes) { return monitor::decode_record(f, bytes).has_value(); },
                  relay_options(from_start), &output) {
        // The channel is opened in the folder as soon as the entry exists.
        channel.open(folder);
    }

    // The bridge is no station of the lesson: it never empties a file, never
    // makes a missing folder's file elsewhere, and holds no readers' lock.
    static ChannelOptions relay_options(bool from_start) {
        // Settings that make the channel a relay rather than a station of the lesson; only the
        // read start differs between callers.
        ChannelOptions o;
        o.empty_when_alone = false;
        o.bare_name_when_folder_missing = false;
        o.hold_readers_lock = false;
        o.read_from_start = from_start;
        return o;
    }
};

ExchangeMirror::ExchangeMirror(QString folder, std::uint64_t bridge_id, Log log)
    : folder_(std::move(folder)), bridge_id_(bridge_id), log_(std::move(log)) {}

ExchangeMirror::~ExchangeMirror() = default;

// A linear, case-insensitive search, so "rirez.dat" and "RIREZ.DAT" are one followed file.
ExchangeMirror::File* ExchangeMirror::find(const QString& name) const {
    for (const auto& f : files_)
        if (f->name.compare(name, Qt::CaseInsensitive) == 0) return f.get();
    return nullptr;
}

// No limit applies here; the `kMaxFiles` cap is checked only in `receive`, so files found by
// `scan` are always followed.
ExchangeMirror::File* ExchangeMirror::follow(const QString& name, Family family, bool from_start) {
    files_.push_back(std::make_unique<File>(folder_, name, family, from_start, log_));
    if (log_)
        log_(QStringLiteral("Austauschdatei %1 (%2) wird übertragen").arg(name, monitor::family_name(family)));
    return files_.back().get();
}

// On the first call `from_start` is false, so records already present are skipped; files found by
// later scans are sent from their first record.
void ExchangeMirror::scan() {
    const bool first = !scanned_;
    scanned_ = true;
    for (const monitor::Source& s : monitor::scan_folder(folder_)) {
        const QFileInfo info(s.path);
        const QString name = info.fileName();
        // Unsafe names and files already followed, including ones created by `receive`, are
        // skipped.
        if (!is_safe_file_name(name) || find(name)) continue;
        // An empty "RIREZ.DAT" does not tell yet which trainers use it.
        if (families_for_name(name).size() > 1 && info.size() == 0) continue;
        // An empty shared file skipped above is picked up at a later scan, once it holds data.
        follow(name, s.family, !first);
    }
}

// `limit` is a total across all files, and files are drained in the order they were followed: with
// 300 new records in the first file, one call returns 256 of them and the next returns the other
// 44 before moving on.
std::vector<ExchangeMirror::Outgoing> ExchangeMirror::collect(std::size_t limit) {
    std::vector<Outgoing> out;
    QByteArray record;
    for (const auto& f : files_) {
        while (out.size() < limit && f->channel.next(record)) {
            Payload p;
            p.bridge_id = bridge_id_;
            // The pre-increment makes the first sequence of a run 1, and one counter covers every
            // file.
            p.sequence = ++sequence_;
            p.family = f->family;
            p.record = record;
            out.push_back({f->name, encode_payload(p)});
        }
    }
    counts_.published += int(out.size());
    return out;
}

// Logs rejections 1 to 10 and then only every 1000th (1000, 2000, …), while the count itself
// always rises.
Received ExchangeMirror::reject(const QString& file_name, const QString& why) {
    ++counts_.rejected;
    // A flood of bad messages must not flood the log as well.
    const int n = counts_.rejected;
    if (log_ && (n <= 10 || n % 1000 == 0))
        log_(QStringLiteral("Nachricht für %1 verworfen: %2 (%3 verworfen)").arg(file_name.left(64), why).arg(n));
    return Received::Rejected;
}

Received ExchangeMirror::receive(const QString& file_name, const QByteArray& bytes) {
    if (!is_safe_file_name(file_name)) return reject(file_name, QStringLiteral("unzulässiger Dateiname"));
    PayloadError error = PayloadError::Ok;
    const std::optional<Payload> p = decode_payload(bytes, &error);
    if (!p) {
        // Indexed by the `PayloadError` value; the empty first entry stands for `Ok`, which never
        // reaches this branch.
        static const QString kWhy[] = {{}, QStringLiteral("zu kurz"), QStringLiteral("kein Navlo-Satz"),
                                       QStringLiteral("unbekannte Version"), QStringLiteral("unbekannte Satzart"),
                                       QStringLiteral("falsche Länge")};
        return reject(file_name, kWhy[int(error)]);
    }
    // The bridge's own messages, echoed by the broker, are dropped without being counted as
    // rejected.
    if (p->bridge_id == bridge_id_) return Received::Own;
    const std::vector<Family> allowed = families_for_name(file_name);
    if (std::find(allowed.begin(), allowed.end(), p->family) == allowed.end())
        return reject(file_name, QStringLiteral("Satzart passt nicht zur Datei"));
    // The record is decoded again here, so a broker message can never write a record that local
    // validation would refuse.
    if (!monitor::decode_record(p->family, p->record.constData()))
        return reject(file_name, QStringLiteral("Satz besteht die Prüfung nicht"));
    // Duplicates are detected by the (bridge id, sequence) pair, so a copy redelivered under QoS 1
    // is appended only once.
    if (seen_.seen(p->bridge_id, p->sequence)) {
        ++counts_.duplicates;
        return Received::Duplicate;
    }
    File* file = find(file_name);
    if (!file) {
        // The cap counts every followed file, locally found ones included, so a folder that
        // already has 16 files accepts no new names from the broker.
        if (int(files_.size()) >= kMaxFiles) return reject(file_name, QStringLiteral("zu viele Austauschdateien"));
        file = follow(file_name, p->family, true);
    }
    // A shared file such as "RIREZ.DAT" is bound to the family it was first followed with, so a
    // record of the other allowed family is refused for it.
    if (file->family != p->family) return reject(file_name, QStringLiteral("Satzart passt nicht zur Datei"));
    if (!file->channel.append(p->record, true)) {
        // Not marked as seen: a copy that comes again may still get through.
        if (log_) log_(QStringLiteral("Satz für %1 konnte nicht geschrieben werden").arg(file->name));
        return Received::Rejected;
    }
    // The pair is marked only after a successful append, matching the comment above.
    seen_.mark(p->bridge_id, p->sequence);
    ++counts_.appended;
    return Received::Appended;
}

// Names come in the order the files were followed.
QStringList ExchangeMirror::files() const {
    QStringList names;
    for (const auto& f : files_) names << f->name;
    return names;
}

}  // namespace navlo::bridge
