// Per-instance call memory file, which doubles as the instance lock: it is
// held exclusively while the program runs, so two instances of a trainer on
// one computer get the digits 1 and 2 and a third start is refused.
#pragma once

#include "call_record.h"

#include <QString>
#include <optional>
#include <vector>

namespace navlo {

inline const char* const kTwiceStartedMessage = "Programm ist bereits zweimal gestartet.";
inline const char* const kNoWriteAccessMessage = "Sie haben keine Schreibrechte in dem Programm-Verzeichnis: ";

// Why no instance digit could be claimed.
enum class ClaimFailure {
    Taken,         // both digits are held by running instances
    NotWritable,   // a file could not be opened or created in the folder
};
// The message every trainer shows for `why`.
QString claim_failure_message(ClaimFailure why, const QString& folder);

class InstanceLock {
public:
    // Claims base_name + "1", else base_name + "2", in `folder`; nothing when
    // neither can be had, and then `why` (when given) says why.
    static std::optional<InstanceLock> claim(const QString& folder, const QString& base_name,
                                             ClaimFailure* why = nullptr);

    InstanceLock(InstanceLock&& other) noexcept;
    InstanceLock& operator=(InstanceLock&& other) noexcept;
    ~InstanceLock();

    QChar digit() const { return digit_; }
    const QString& path() const { return path_; }

    // Up to `max` records from the start of the file; a short or damaged file
    // gives what it holds in whole records.
    std::vector<CallRecord> read_records(RecordFormat format, int max) const;
    // Replaces the file's content with `records` from record 0.
    bool write_records(const std::vector<CallRecord>& records, RecordFormat format);
    // Closes the file: the instance digit is free for the next start.
    void release();

private:
    InstanceLock(int fd, QChar digit, QString path) : fd_(fd), digit_(digit), path_(std::move(path)) {}
    int fd_ = -1;
    QChar digit_;
    QString path_;
};

}  // namespace navlo
