/*
 * Follows one exchange file through a raw POSIX descriptor. It notices a replaced file by
 * comparing the path's device and inode with those of the open descriptor, and a file rewritten
 * from its start by comparing record 0 with the bytes read earlier. Each poll stats the path,
 * reopens when needed, restarts the section when the size shrank or record 0 changed, then reads
 * only whole records from the saved position with pread. The position advances only by what was
 * actually read, so a failed read is retried from the same offset.
 */
#include "file_follower.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace navlo::monitor {

FileFollower::FileFollower(QString path, int record_size)
    : path_(std::move(path)), native_path_(QFile::encodeName(path_)), size_(record_size) {}

FileFollower::~FileFollower() { close(); }

void FileFollower::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool FileFollower::reopen() {
    close();
    // O_RDONLY and no lock: writers and the station that empties the file
    // at the start of a lesson never meet this handle.
    fd_ = ::open(native_path_.constData(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
        last_error_ = errno;
        return false;
    }
    struct stat st {};
    ::fstat(fd_, &st);
    // The identity of the file actually opened, checked at each poll against what the path names
    // now.
    dev_ = st.st_dev;
    ino_ = st.st_ino;
    start_section();
    return true;
}

void FileFollower::start_section() {
    pos_ = 0;
    first_record_.clear();
    new_section_ = true;
    ++section_;
}

bool FileFollower::start_changed() const {
    // Before record 0 has been read there is nothing to compare, so a file shorter than one record
    // never counts as changed.
    if (first_record_.isEmpty()) return false;
    QByteArray now(size_, '\0');
    // A short read means the file no longer holds a whole record 0, which counts as a change just
    // like different bytes.
    return ::pread(fd_, now.data(), size_, 0) != size_ || now != first_record_;
}

std::vector<FileRecord> FileFollower::poll(std::size_t limit) {
    new_section_ = false;
    std::vector<FileRecord> out;
    struct stat named {};
    const bool exists = ::stat(native_path_.constData(), &named) == 0;
    if (fd_ >= 0 && exists && (named.st_dev != dev_ || named.st_ino != ino_)) close();   // replaced
    if (fd_ < 0 && (!exists || !reopen())) return out;

    struct stat st {};
    if (::fstat(fd_, &st) != 0) {
        last_error_ = errno;
        close();
        return out;
    }
    // Emptied (and maybe refilled) beneath us: the lesson starts again.
    if (st.st_size < pos_ || start_changed()) start_section();

    // Only whole records are taken; e.g. with size_ 116, st_size 300 and pos_ 116, whole_end is
    // 232 and one record is available.
    const off_t whole_end = st.st_size - st.st_size % size_;
    const std::size_t available = std::size_t((whole_end - pos_) / size_);
    const std::size_t count = std::min(available, limit);
    if (count == 0) return out;
    QByteArray block(qsizetype(count * size_), '\0');
    const ssize_t got = ::pread(fd_, block.data(), block.size(), pos_);
    if (got < 0) {
        last_error_ = errno;   // tried again from the same place at the next poll
        return out;
    }
    last_error_ = 0;
    const std::size_t whole = std::size_t(got) / size_;
    out.reserve(whole);
    for (std::size_t i = 0; i < whole; ++i)
        out.push_back({qint64(pos_) + qint64(i * size_), block.mid(qsizetype(i * size_), size_)});
    // Record 0 is remembered only when this read began at offset 0, i.e. in a fresh section.
    if (pos_ == 0 && whole > 0) first_record_ = out.front().bytes;
    pos_ += off_t(whole * size_);
    return out;
}

}  // namespace navlo::monitor
