// The exchange files of one classroom folder, followed together into one
// lesson log: which files there are, which family each holds, and the
// polling that turns their new records into log rows.
#pragma once

#include "file_follower.h"
#include "heard_call.h"
#include "lesson_log.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace navlo::monitor {

struct Source {
    QString path;
    Family family = Family::Gannet;
};

// The family a file most likely holds among `candidates`: those whose record
// size divides the file size, the one whose leading records pass its checks
// best; the first candidate for an empty file or a tie.
Family propose_family(const QString& path, const std::vector<Family>& candidates);

// The exchange files in `folder`: "RIREZ5.DAT" (gannet), "RIREZ.DAT"
// (fulmar/petrel or auklet, as proposed from the file) and any other file
// made of skua call records. Names are matched without regard to case.
// A folder that cannot be read gives nothing and a German message in `error`.
std::vector<Source> scan_folder(const QString& folder, QString* error = nullptr);

class Classroom {
public:
    using Clock = std::function<QDateTime()>;
    explicit Classroom(Clock clock = {});

    void set_sources(std::vector<Source> sources);
    // Follows one more file (one that appeared in the folder), keeping the log.
    void add_source(Source source);
    bool has_source(const QString& path) const;
    // Reads the file anew as `family`: the whole log is built again.
    void set_family(int source, Family family);
    const std::vector<Source>& sources() const { return sources_; }

    // Takes the new whole records of every source into the log; returns
    // the number of rows added. `limit` bounds the records per source.
    int poll(std::size_t limit = 100000);

    LessonLog& log() { return log_; }
    const LessonLog& log() const { return log_; }

private:
    void restart();

    Clock clock_;
    std::vector<Source> sources_;
    std::vector<std::unique_ptr<FileFollower>> followers_;
    LessonLog log_;
};

}  // namespace navlo::monitor
