#include "record_channel.h"

#include "basetools.h"
#include "files.h"
#include "trace.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string_view>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace navlo {

namespace {

// Where the locks sit.
//
// Every station holds a shared lock while its reading handle is open; a
// station empties the file (or, where the family asks for it, deletes it at
// close) only when it gets the exclusive lock without waiting, i.e. when no
// other station has the file open. Senders take a short exclusive lock
// around "find the whole-record boundary, write the record", so two senders
// never pick the same boundary.
//
// None of these locks covers a byte that holds or will hold a record: each
// is one byte on its own sentinel offset far beyond any data (a lesson's
// exchange file stays far below a megabyte). On SMB shares byte-range locks
// are mandatory, so a lock over record bytes, or a whole-file lock, which the
// client turns into one, would make other computers' appends fail; NFS turns
// whole-file locks into byte-range locks over the whole file with the same
// effect. Open-file-description locks (F_OFD_SETLK) belong to the handle, not
// to the process: two handles in one program, a reader and a sender, lock
// against each other as two stations would, and closing one handle never
// drops the locks of another.
constexpr off_t kReadersLock = kReadersLockOffset;
constexpr off_t kWritersLock = kWritersLockOffset;

// 0 when taken, else the error number (EAGAIN/EACCES: someone else holds it).
int ofd_lock(int fd, short type, off_t at) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = at;
    fl.l_len = 1;
    return ::fcntl(fd, F_OFD_SETLK, &fl) == 0 ? 0 : errno;
}

bool held_elsewhere(int error) { return error == EAGAIN || error == EACCES || error == EINTR; }

// Retries a lock another handle holds until `wait_ms` have passed; a file
// system without such locks gives up at once. 0 when taken, else the error.
int ofd_lock_bounded(int fd, short type, off_t at, int wait_ms) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait_ms);
    for (;;) {
        const int error = ofd_lock(fd, type, at);
        if (error == 0 || !held_elsewhere(error) || std::chrono::steady_clock::now() >= deadline) return error;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Opens the exchange file for reading and writing, creating it when missing.
// A new file is made readable and writable for every account that reaches
// the folder, whatever the creator's umask. A file this account may only
// read is opened for reading: the station still hears the others.
int open_shared_file(const QByteArray& path) {
    int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
        if (::fchmod(fd, 0666) != 0) { /* a foreign file system keeps its own modes */ }
        return fd;
    }
    if (errno != EEXIST) return -1;
    fd = ::open(path.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0 && errno == EACCES) fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    return fd;
}

off_t whole_records(off_t bytes, int size) { return bytes - bytes % size; }

}  // namespace

RecordChannel::RecordChannel(QString file_name, int record_size, RecordCheck check, ChannelOptions options,
                             TextOutput* output)
    : file_name_(std::move(file_name)), size_(record_size), check_(std::move(check)), options_(std::move(options)),
      output_(output) {}

RecordChannel::~RecordChannel() { close(); }

void RecordChannel::line(const QString& text) {
    if (output_) output_->Add(text);
}

std::int64_t RecordChannel::now_ms() const {
    if (options_.clock) return options_.clock();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void RecordChannel::open(const QString& configured_dir) {
    close();
    trace_line(QStringLiteral("OA1"));
    QString dir = trim_blanks(configured_dir);
    if (!dir.isEmpty() && !dir.endsWith('/')) dir += '/';
    folder_missing_ = false;
    if (!directory_exists(dir)) {
        if (options_.bare_name_when_folder_missing) dir.clear();
        else folder_missing_ = true;
    }
    trace_line(QStringLiteral("OA2"));
    directory_ = dir;
    active_file_ = dir + file_name_;
    own_records_.clear();
    if (!folder_missing_ && open_file(options_.empty_when_alone)) {
        const off_t end = ::lseek(fd_, 0, SEEK_END);
        // Normally only records appended from now on.
        start_reading_at(end < 0 || options_.read_from_start ? 0 : whole_records(end, size_));
    }
    trace_line(QStringLiteral("OA3"));
    trace_line(QStringLiteral("OA_Ende"));
}

namespace {
// Whether `path` still names the file open on `fd`.
bool path_names(const QByteArray& path, int fd) {
    struct stat by_path {}, by_fd {};
    return ::stat(path.constData(), &by_path) == 0 && ::fstat(fd, &by_fd) == 0 && by_path.st_dev == by_fd.st_dev &&
           by_path.st_ino == by_fd.st_ino;
}
}  // namespace

bool RecordChannel::open_file(bool may_empty) {
    // A station that deletes the file at close may do so between our open
    // and our lock; the lock then sits on a file no one else will ever open.
    // Checked after locking, the file is ours: open the path again.
    const QByteArray path = active_file_.toLocal8Bit();
    for (int attempt = 0;; ++attempt) {
        bool locked = false;
        const int fd = lock_opened_file(may_empty, locked);
        if (fd < 0) return false;
        if (attempt == 3 || path_names(path, fd)) return take_handle(fd, locked);
        ::close(fd);
    }
}

int RecordChannel::lock_opened_file(bool may_empty, bool& locked) {
    const int fd = open_shared_file(active_file_.toLocal8Bit());
    if (fd < 0) return -1;
    if (options_.before_lock) options_.before_lock();
    locked = false;
    if (!options_.hold_readers_lock) return fd;
    // Alone on the file: start the exercise with an empty channel, then keep
    // the lock as a shared one (the change is atomic, no one slips in between).
    if (may_empty && ofd_lock(fd, F_WRLCK, kReadersLock) == 0) {
        if (::ftruncate(fd, 0) != 0) { /* a channel that cannot be emptied still works */ }
        locked = ofd_lock(fd, F_RDLCK, kReadersLock) == 0;
    }
    int error = 0;
    if (!locked) {
        error = ofd_lock_bounded(fd, F_RDLCK, kReadersLock, options_.lock_wait_ms);
        locked = error == 0;
    }
    if (!locked)
        line(QStringLiteral("** Austauschdatei ohne Sperre geöffnet (Fehler %1): andere Stationen können sie leeren")
                 .arg(error));
    return fd;
}

bool RecordChannel::take_handle(int fd, bool locked) {
    struct stat st {};
    if (::fstat(fd, &st) == 0) {
        dev_ = st.st_dev;
        ino_ = st.st_ino;
    }
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
    reader_locked_ = locked;
    last_replace_check_ = now_ms();
    return true;
}

bool RecordChannel::append(const QByteArray& record, bool own) {
    const QByteArray bytes = record.leftJustified(size_, '\0', true);   // exactly one record
    const int fd = folder_missing_ ? -1 : ::open(active_file_.toLocal8Bit().constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        last_error_ = folder_missing_ ? ENOENT : errno;
        line(QStringLiteral("** IO-Error Reset: ") + QString::number(last_error_));
        return false;
    }
    // Without the writers' lock (a file system without such locks, a sender
    // that hangs) the record is still sent.
    const int lock_error = ofd_lock_bounded(fd, F_WRLCK, kWritersLock, options_.lock_wait_ms);
    if (lock_error != 0) trace_line(QStringLiteral("Senden ohne Sperre: %1").arg(lock_error));
    bool ok = true;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        last_error_ = errno;
        line(QStringLiteral("** IO-Error Seek: ") + QString::number(last_error_));
        ok = false;
    } else {
        // A file shorter than what was read was cut or emptied: settle the
        // read position first, or the records before this one would be missed.
        if (available() && st.st_dev == dev_ && st.st_ino == ino_ && st.st_size < read_pos_)
            resync(st.st_size);
        // The end of the file in whole records: a tail left by a write cut
        // short is overwritten. Without the lock, a file that ends on a
        // boundary is appended to by the file system instead, so two senders
        // at the same moment cannot pick the same place.
        off_t at = whole_records(st.st_size, size_);
        ssize_t n;
        if (lock_error != 0 && at == st.st_size && ::fcntl(fd, F_SETFL, O_APPEND) == 0) {
            n = ::write(fd, bytes.constData(), std::size_t(size_));
            at = ::lseek(fd, 0, SEEK_CUR) - size_;
        } else {
            n = ::pwrite(fd, bytes.constData(), std::size_t(size_), at);
        }
        if (n != size_) {
            last_error_ = n < 0 ? errno : EIO;
            line(QStringLiteral("** IO-Error Write: ") + QString::number(last_error_));
            ok = false;
        } else {
            // Remembered with its bytes, so the station does not hear itself
            // but still hears every call the others appended meanwhile, even
            // when the file was emptied and refilled in between.
            if (own) own_records_[at] = bytes;
        }
    }
    if (::close(fd) != 0) {   // also releases the writers' lock
        last_error_ = errno;
        line(QStringLiteral("** IO-Error Close: ") + QString::number(last_error_));
        ok = false;
    }
    if (ok) last_error_ = 0;
    return ok;
}

void RecordChannel::check_replaced() {
    const std::int64_t now = now_ms();
    if (now - last_replace_check_ < 1000) return;
    last_replace_check_ = now;
    struct stat st {};
    if (::stat(active_file_.toLocal8Bit().constData(), &st) == 0) {
        if (st.st_dev == dev_ && st.st_ino == ino_) return;
    } else if (errno != ENOENT) {
        return;   // the share is unreachable for a moment: keep what we have
    }
    // Deleted or replaced beneath the station: follow the path and never
    // empty it (others are using it). Until that works, the old handle stays.
    if (open_file(false)) {
        // Often the same calls (a copy) or a fresh file another station made:
        // compare with what was read.
        if (::fstat(fd_, &st) == 0) resync(st.st_size);
        line(QStringLiteral("** Austauschdatei wurde ersetzt und neu geöffnet: ") + active_file_);
    }
}

namespace {
std::size_t record_hash(const QByteArray& r) { return std::hash<std::string_view>{}({r.constData(), std::size_t(r.size())}); }
}  // namespace

std::optional<std::size_t> RecordChannel::hash_at(off_t at) const {
    QByteArray r(size_, '\0');
    if (::pread(fd_, r.data(), std::size_t(size_), at) != size_) return std::nullopt;
    return record_hash(r);
}

void RecordChannel::start_reading_at(off_t pos) {
    read_pos_ = pos;
    seen_from_ = pos;
    seen_.clear();
    first_hash_ = pos > 0 ? hash_at(0) : std::nullopt;
}

void RecordChannel::resync(off_t file_size) {
    // The file is shorter than what was read (cut by hand, or emptied and
    // perhaps refilled since), or another file took its place. Reading goes
    // on at the first record that is not the one read there before, else
    // where it stood (at most the new end): old calls are not heard again,
    // new ones are not missed.
    const off_t end = whole_records(file_size, size_);
    off_t resume = std::min(read_pos_, end);
    if (first_hash_ && (end == 0 || hash_at(0) != first_hash_)) {
        resume = 0;
    } else {
        std::size_t i = 0;
        for (off_t at = seen_from_; at < resume && i < seen_.size(); at += size_, ++i)
            if (hash_at(at) != seen_[i]) {
                resume = at;
                break;
            }
    }
    if (resume <= seen_from_) {
        start_reading_at(resume);
    } else {
        read_pos_ = resume;
        seen_.resize(std::size_t((resume - seen_from_) / size_));
    }
    // Own records that are gone can never be read back.
    std::erase_if(own_records_, [&](const auto& r) { return r.first + size_ > file_size; });
}

bool RecordChannel::next(QByteArray& record) {
    if (!available()) return false;
    if (reopen_needed_ && open_file(false)) {
        reopen_needed_ = false;
        struct stat st {};
        if (::fstat(fd_, &st) == 0) resync(st.st_size);
    }
    check_replaced();
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return read_failed(errno);
    if (st.st_size < read_pos_) resync(st.st_size);
    record.resize(size_);
    for (;;) {
        const ssize_t n = ::pread(fd_, record.data(), std::size_t(size_), read_pos_);
        if (n < 0) return read_failed(errno);
        last_error_ = 0;
        if (n != size_) return false;   // the end, or a record still being written: next time
        const off_t at = read_pos_;
        read_pos_ += size_;
        seen_.push_back(record_hash(record));
        if (const auto own = own_records_.find(at); own != own_records_.end()) {
            const bool mine = own->second == record;
            own_records_.erase(own);
            if (mine) continue;
        }
        if (!check_(record.constData())) {
            trace_line(QStringLiteral("Austausch: Satz bei %1 verworfen").arg(qint64(at)));
            continue;
        }
        return true;
    }
}

bool RecordChannel::read_failed(int error) {
    // The handle may have gone bad (a share that went away): the next call
    // opens the path again, settling the read position against what it finds.
    last_error_ = error;
    reopen_needed_ = true;
    return false;
}

void RecordChannel::close() {
    if (fd_ < 0) return;
    if (options_.delete_when_alone && ofd_lock(fd_, F_WRLCK, kReadersLock) == 0) {
        struct stat st {};
        const QByteArray path = active_file_.toLocal8Bit();
        if (::stat(path.constData(), &st) == 0 && st.st_dev == dev_ && st.st_ino == ino_ &&
            (!options_.delete_only_whole_records || st.st_size % size_ == 0))
            ::unlink(path.constData());
    }
    ::close(fd_);   // releases the readers' lock
    fd_ = -1;
    reader_locked_ = false;
}

}  // namespace navlo
