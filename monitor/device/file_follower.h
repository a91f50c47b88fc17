// Follows one exchange file from its first record on, read-only: it never
// locks, writes, empties or deletes the file, so a lesson never notices it.
// Only whole records are taken; a record still being written comes at a
// later poll. A file replaced, emptied or rewritten from its start under
// the follower begins a new lesson section, read again from record 0.
#pragma once

#include <QByteArray>
#include <QString>
#include <sys/types.h>
#include <vector>

namespace navlo::monitor {

struct FileRecord {
    qint64 offset = 0;
    QByteArray bytes;
};

class FileFollower {
public:
    FileFollower(QString path, int record_size);
    ~FileFollower();
    FileFollower(const FileFollower&) = delete;
    FileFollower& operator=(const FileFollower&) = delete;

    // The whole records appended since the last poll, at most `limit`
    // (the rest come at the next poll). A missing file yields none and is
    // looked for again at every poll.
    std::vector<FileRecord> poll(std::size_t limit = 100000);
    // Whether the last poll started a new lesson section (the records it
    // returned are from the new one).
    bool new_section() const { return new_section_; }
    // Counts sections; the first reading of a file is section 1.
    int section() const { return section_; }
    // The errno of the last failed open or read; 0 after a success.
    int last_error() const { return last_error_; }

    const QString& path() const { return path_; }
    int record_size() const { return size_; }

private:
    bool reopen();
    void close();
    void start_section();
    bool start_changed() const;

    QString path_;
    QByteArray native_path_;
    int size_;
    int fd_ = -1;
    dev_t dev_ = 0;
    ino_t ino_ = 0;
    off_t pos_ = 0;
    QByteArray first_record_;   // record 0 as read, to notice a file rewritten from its start
    bool new_section_ = false;
    int section_ = 0;
    int last_error_ = 0;
};

}  // namespace navlo::monitor
