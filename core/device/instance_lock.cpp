/*
 * Claims one of two per-trainer lock files with flock and reads and rewrites the call records kept
 * in the held file. An InstanceLock owns its descriptor: a move hands it over and leaves -1 in the
 * source, and release() or destruction closes it, which drops the lock. Records are read and
 * written with pread/pwrite at absolute offsets, so no file position is shared between calls.
 */
#include "instance_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace navlo {

QString claim_failure_message(ClaimFailure why, const QString& folder) {
    if (why == ClaimFailure::Taken) return QString::fromLatin1(kTwiceStartedMessage);
    return QString::fromUtf8(kNoWriteAccessMessage) + QLatin1Char('\n') + folder;
}

std::optional<InstanceLock> InstanceLock::claim(const QString& folder, const QString& base_name, ClaimFailure* why) {
    // "Taken" only when every digit was refused by its lock; a file that
    // cannot be opened or created means the folder is not ours to write.
    ClaimFailure failure = ClaimFailure::Taken;
    // A failure on '1' does not stop the try on '2'. Example: '1' cannot be opened (NotWritable),
    // '2' is held by another instance (EWOULDBLOCK): the result stays NotWritable.
    for (QChar digit : {QChar('1'), QChar('2')}) {
        const QString path = folder + base_name + digit;
        const int fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) {
            failure = ClaimFailure::NotWritable;
            continue;
        }
        // O_CREAT makes the file on first use; LOCK_NB makes a held lock fail at once instead of
        // waiting.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return InstanceLock(fd, digit, path);
        // Any flock error other than "held elsewhere" counts as a folder problem.
        if (errno != EWOULDBLOCK) failure = ClaimFailure::NotWritable;
        ::close(fd);
    }
    // `why` is only written when no digit was claimed.
    if (why) *why = failure;
    return std::nullopt;
}

InstanceLock::InstanceLock(InstanceLock&& o) noexcept : fd_(o.fd_), digit_(o.digit_), path_(std::move(o.path_)) {
    o.fd_ = -1;
}

InstanceLock& InstanceLock::operator=(InstanceLock&& o) noexcept {
    if (this != &o) {
        // The lock this object held is released before it takes the other's descriptor.
        if (fd_ >= 0) ::close(fd_);
        fd_ = o.fd_;
        digit_ = o.digit_;
        path_ = std::move(o.path_);
        o.fd_ = -1;
    }
    return *this;
}

InstanceLock::~InstanceLock() { release(); }

// Calling it twice is harmless: the second call finds -1 and closes nothing.
void InstanceLock::release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

std::vector<CallRecord> InstanceLock::read_records(RecordFormat format, int max) const {
    std::vector<CallRecord> out;
    const int size = record_size(format);
    QByteArray buf(size, '\0');
    for (int i = 0; i < max; ++i) {
        // Record i lies at i * size; reading stops at the first short or failed read. Example: a
        // 250-byte file with 116-byte records gives 2 records, the last 18 bytes are ignored.
        if (::pread(fd_, buf.data(), std::size_t(size), off_t(i) * size) != size) break;
        out.push_back(decode_call(buf.constData(), format));
    }
    return out;
}

bool InstanceLock::write_records(const std::vector<CallRecord>& records, RecordFormat format) {
    QByteArray all;
    for (const CallRecord& r : records) all += encode_call(r, format);
    // Writing starts at offset 0 and ftruncate then cuts off any longer old content, so an empty
    // list leaves an empty file; fsync makes the result durable before true is returned.
    if (::pwrite(fd_, all.constData(), std::size_t(all.size()), 0) != all.size()) return false;
    if (::ftruncate(fd_, all.size()) != 0) return false;
    return ::fsync(fd_) == 0;
}

}  // namespace navlo
