/*
 * Finds classroom exchange files in a folder, decides which record family each holds and follows
 * them as they grow. scan_folder turns file names and contents into Sources; propose_family and
 * passing_records judge a file by how many of its leading records decode. Classroom keeps sources_
 * and followers_ side by side, so follower i always reads source i; poll stamps every new record
 * with that index, its family and the clock and adds it to one shared log.
 */
#include "classroom.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace navlo::monitor {

namespace {

// How many leading records decide which family a file holds.
constexpr int kProbeRecords = 64;

// Counts whole records in head that decode; a partial record at the end is skipped. Example: 300
// bytes at size 136 test the records at 0 and 136 only.
int passing_records(const QByteArray& head, Family family) {
    const int size = record_size(family);
    int passing = 0;
    for (qsizetype at = 0; at + size <= head.size(); at += size)
        if (decode_record(family, head.constData() + at)) ++passing;
    return passing;
}

}  // namespace

// candidates must not be empty. The first candidate is returned for an empty or unreadable file
// and when no candidate's record size divides the file size.
Family propose_family(const QString& path, const std::vector<Family>& candidates) {
    QFile file(path);
    const qint64 size = file.size();
    Family best = candidates.front();
    if (size <= 0 || !file.open(QIODevice::ReadOnly)) return best;
    const QByteArray head = file.read(qint64(kProbeRecords) * 136);
    int best_score = -1;
    for (Family f : candidates) {
        if (size % record_size(f) != 0) continue;
        // The head is cut to whole records of this family before counting, and the strict
        // comparison keeps the earlier candidate on a tie; a starting score of -1 lets the first
        // fitting candidate win even with no passing record.
        const int score = passing_records(head.left(qsizetype(head.size() / record_size(f)) * record_size(f)), f);
        if (score > best_score) {
            best = f;
            best_score = score;
        }
    }
    return best;
}

std::vector<Source> scan_folder(const QString& folder, QString* error) {
    std::vector<Source> found;
    const QDir dir(folder);
    const QFileInfo info(folder);
    if (!info.isDir() || !info.isReadable() || !info.isExecutable()) {
        if (error)
            *error = info.exists() ? QStringLiteral("Der Ordner „%1“ kann nicht gelesen werden.").arg(folder)
                                   : QStringLiteral("Den Ordner „%1“ gibt es nicht.").arg(folder);
        return found;
    }
    // On success the error text is cleared, so a caller can tell the two outcomes apart by it.
    if (error) error->clear();
    for (const QFileInfo& f : dir.entryInfoList(QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase)) {
        // Names are compared in upper case, so "rirez5.dat" also counts as a Gannet file.
        const QString name = f.fileName().toUpper();
        if (name == QLatin1String("RIREZ5.DAT"))
            found.push_back({f.filePath(), Family::Gannet});
        else if (name == QLatin1String("RIREZ.DAT"))
            found.push_back({f.filePath(), propose_family(f.filePath(), {Family::Vhf, Family::Auklet})});
        else if (f.size() > 0 && f.size() % record_size(Family::Skua) == 0) {
            QFile file(f.filePath());
            if (file.open(QIODevice::ReadOnly) &&
                passing_records(file.read(kProbeRecords * record_size(Family::Skua)), Family::Skua) > 0)
                found.push_back({f.filePath(), Family::Skua});
        }
    }
    return found;
}

Classroom::Classroom(Clock clock) : clock_(std::move(clock)) {
    if (!clock_) clock_ = [] { return QDateTime::currentDateTime(); };
}

void Classroom::set_sources(std::vector<Source> sources) {
    sources_ = std::move(sources);
    restart();
}

// Unlike set_sources, this keeps the log and the running followers; the new follower is appended
// at the same index as its source.
void Classroom::add_source(Source source) {
    followers_.push_back(std::make_unique<FileFollower>(source.path, record_size(source.family)));
    sources_.push_back(std::move(source));
}

bool Classroom::has_source(const QString& path) const {
    return std::any_of(sources_.begin(), sources_.end(), [&](const Source& s) { return s.path == path; });
}

// An out-of-range index is ignored. A change clears the whole log and rebuilds every follower, not
// just the one changed.
void Classroom::set_family(int source, Family family) {
    if (source < 0 || source >= int(sources_.size())) return;
    sources_[std::size_t(source)].family = family;
    restart();
}

void Classroom::restart() {
    log_.clear();
    followers_.clear();
    for (const Source& s : sources_) followers_.push_back(std::make_unique<FileFollower>(s.path, record_size(s.family)));
}

// Reads at most limit records from each follower in source order and returns how many were added
// to the log.
int Classroom::poll(std::size_t limit) {
    int added = 0;
    for (std::size_t i = 0; i < followers_.size(); ++i) {
        FileFollower& f = *followers_[i];
        const std::vector<FileRecord> records = f.poll(limit);
        if (records.empty()) continue;
        for (const FileRecord& r : records) {
            log_.add(int(i), sources_[i].family, f.section(), r.offset, r.bytes.constData(), clock_());
            ++added;
        }
    }
    return added;
}

}  // namespace navlo::monitor
