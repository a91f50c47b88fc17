#include "exchange.h"

#include "basetools.h"
#include "files.h"
#include "trace.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace navlo {

ExchangeChannel::ExchangeChannel(QString file_name, RecordFormat format, TextOutput* output)
    : file_name_(std::move(file_name)), format_(format), size_(record_size(format)), output_(output) {}

ExchangeChannel::~ExchangeChannel() { close_exchange(); }

void ExchangeChannel::error_line(const char* what, int error_number) {
    if (output_) output_->Add(QString::fromLatin1(what) + QString::number(error_number));
}

void ExchangeChannel::open_exchange(const QString& configured_dir) {
    close_exchange();
    trace_line(QStringLiteral("OA1"));
    QString dir = trim_blanks(configured_dir);
    if (!dir.isEmpty() && !dir.endsWith('/')) dir += '/';
    if (!directory_exists(dir)) dir.clear();
    trace_line(QStringLiteral("OA2"));
    directory_ = dir;
    active_file_ = dir + file_name_;
    own_records_.clear();

    const QByteArray path = active_file_.toLocal8Bit();
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd >= 0) {
        // Alone on the file: start the exercise with an empty channel.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            if (::ftruncate(fd, 0) != 0) { /* a channel that cannot be emptied still works */ }
        }
        // Held while the reading handle is open; others then never empty the file.
        while (::flock(fd, LOCK_SH) != 0 && errno == EINTR) {
        }
        const off_t end = ::lseek(fd, 0, SEEK_END);
        read_pos_ = end < 0 ? 0 : end - end % size_;   // only calls appended from now on
        fd_ = fd;
    }
    trace_line(QStringLiteral("OA3"));
    trace_line(QStringLiteral("OA_Ende"));
}

bool ExchangeChannel::append_call(const CallRecord& call) {
    const QByteArray path = active_file_.toLocal8Bit();
    const int fd = ::open(path.constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0) {
        error_line("** IO-Error Reset: ", errno);
        return false;
    }
    const QByteArray bytes = encode_call(call, format_);
    bool ok = true;
    const ssize_t n = ::write(fd, bytes.constData(), std::size_t(bytes.size()));
    if (n != bytes.size()) {
        error_line("** IO-Error Write: ", n < 0 ? errno : EIO);
        ok = false;
    } else if (available()) {
        // With O_APPEND the offset now stands just past our record: remember
        // where it went, so the station does not hear itself but still hears
        // every call the others appended meanwhile.
        const off_t end = ::lseek(fd, 0, SEEK_CUR);
        if (end >= size_) own_records_.insert(end - size_);
    }
    if (::close(fd) != 0) {
        error_line("** IO-Error Close: ", errno);
        ok = false;
    }
    return ok;
}

void ExchangeChannel::poll_exchange(const Station& station) {
    if (!available()) return;
    struct stat st {};
    if (::fstat(fd_, &st) == 0 && st.st_size < read_pos_) {
        // Emptied beneath us (by hand): whatever it holds now is new.
        read_pos_ = 0;
        own_records_.clear();
    }
    QByteArray buf(size_, '\0');
    while (!pending_) {
        const ssize_t n = ::pread(fd_, buf.data(), std::size_t(size_), read_pos_);
        if (n != size_) return;   // the end, or a record still being written: next poll
        const off_t at = read_pos_;
        read_pos_ += size_;
        if (own_records_.erase(at)) continue;
        if (!station.dsc_mode) continue;   // not watching: the call is lost for this station
        const CallRecord call = decode_call(buf.constData(), format_);
        if (call_is_for(call, station)) {
            received_ = call;
            pending_ = true;
        }
    }
}

bool call_is_for(const CallRecord& call, const Station& station) {
    if (!station.mmsi.isEmpty() && call.address == station.mmsi) return true;
    // The acknowledgement of the station's own distress alert is always heard,
    // whatever the station filters out of the calls to all stations.
    if (call.address.isEmpty())
        return station.rx_all_calls || (call.type == 7 && call.reply != 0 && !station.mmsi.isEmpty() &&
                                        call.distress_mmsi == station.mmsi);
    int checked = 0;
    for (const QString& g : station.groups) {
        if (g.isEmpty()) continue;
        if (g == call.address) return true;
        if (++checked == 20) break;
    }
    return false;
}

void ExchangeChannel::close_exchange() {
    if (fd_ >= 0) ::close(fd_);   // releases the shared lock
    fd_ = -1;
}

CallRecord ExchangeChannel::take_call() {
    pending_ = false;
    return received_;
}

void ExchangeChannel::inject(const CallRecord& call) {
    received_ = call;
    pending_ = true;
}

}  // namespace navlo
