// The file layer of the radio channel: one exchange file in a shared folder
// to which every station appends fixed-size records and which every station
// reads from its own position. It knows record sizes, not record contents:
// each trainer family puts its own record format and its validity check on
// top (gannet/fulmar/petrel: ExchangeChannel; skua: SkuaExchange).
//
// What the layer guarantees:
// - the first station of a lesson empties the file, a later one never does
//   (unless the family asks for a file that is never emptied at open);
// - a record is written in one write at the next whole-record boundary, so a
//   write cut short earlier is overwritten and the channel stays in step;
// - a reader takes only whole records that pass the family's check, never
//   the records this station wrote itself;
// - a file deleted or replaced beneath the station is noticed within a
//   second and reopened, so the class never splits into deaf halves; one
//   deleted between a station's open and its lock is noticed at once;
// - opening never blocks longer than the lock wait bound.
#pragma once

#include "text_output.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <sys/types.h>
#include <vector>

namespace navlo {

// The one-byte lock ranges of the channel, far beyond any record (why: at
// the lock code in record_channel.cpp). Readers share the first; a station
// that empties or deletes the file holds it exclusively; senders hold the
// second exclusively around finding the boundary and writing.
inline constexpr off_t kReadersLockOffset = off_t(1) << 40;
inline constexpr off_t kWritersLockOffset = kReadersLockOffset + 64;

struct ChannelOptions {
    // At open, a station alone on the file starts the lesson with an empty channel.
    bool empty_when_alone = true;
    // At close, a station alone on the file deletes it, but only while the
    // path still names the file it has open.
    bool delete_when_alone = false;
    // ... and only when its size is a whole number of records: a path that
    // names some other kind of file is never deleted.
    bool delete_only_whole_records = false;
    // A folder that does not exist gives the bare file name in the current
    // directory; without this, such a folder gives no reader and appends fail.
    bool bare_name_when_folder_missing = true;
    // Whether this handle counts as a station on the file (the readers'
    // lock). A relay that only mirrors the channel leaves it off, so the
    // first trainer of a lesson still finds itself alone and empties the file.
    bool hold_readers_lock = true;
    // Reading starts at record 0 instead of the end (a file that appeared
    // after the reader started: every record in it is new to the reader).
    bool read_from_start = false;
    // How long taking a lock may be retried before the station goes on without it.
    int lock_wait_ms = 2000;
    // Monotonic milliseconds for the once-a-second replaced-file check
    // (tests pass their virtual clock); empty: the system's monotonic clock.
    std::function<std::int64_t()> clock;
    // Called between opening the file and taking the readers' lock (tests
    // use it to replace the file in exactly that moment).
    std::function<void()> before_lock;
};

class RecordChannel {
public:
    // `check` sees `record_size` bytes and says whether they form a record worth delivering.
    using RecordCheck = std::function<bool(const char* record)>;

    RecordChannel(QString file_name, int record_size, RecordCheck check, ChannelOptions options = {},
                  TextOutput* output = nullptr);
    ~RecordChannel();
    RecordChannel(const RecordChannel&) = delete;
    RecordChannel& operator=(const RecordChannel&) = delete;

    void set_output(TextOutput* output) { output_ = output; }

    // (Re)opens the file in `configured_dir` (trimmed; a folder that does not
    // exist: see ChannelOptions). Reading starts at the end: only records
    // appended from now on are delivered.
    void open(const QString& configured_dir);
    // Writes one record of record_size() bytes at the next whole-record
    // boundary. Errors go to the plain-text output ("** IO-Error Reset: " ...);
    // false when the record was not written. A record not marked `own` is
    // read back by this station like any other.
    bool append(const QByteArray& record, bool own = true);
    // The next whole record that passes the check and was not written by this
    // station; false when none is left (a record still being written is
    // delivered by a later call).
    bool next(QByteArray& record);
    void close();
    // The error number of the last failed read or write, 0 after a success.
    // A handle that failed to read is reopened by the next call of next().
    int last_error() const { return last_error_; }

    bool available() const { return fd_ >= 0; }
    // Whether this station holds the readers' lock (false: others may empty the file).
    bool reader_lock_held() const { return reader_locked_; }
    int record_size() const { return size_; }
    const QString& active_file() const { return active_file_; }
    // The folder part of the active file ("" or ending in '/').
    const QString& directory() const { return directory_; }

private:
    // Opens the active file and takes the readers' lock; the new handle
    // replaces the current one only when the open succeeded.
    bool open_file(bool may_empty);
    // Opens the active file and takes the readers' lock (`locked`: whether it was taken); -1 when it cannot be opened.
    int lock_opened_file(bool may_empty, bool& locked);
    // Makes `fd` the channel's handle.
    bool take_handle(int fd, bool locked);
    void check_replaced();
    bool read_failed(int error);
    void resync(off_t file_size);
    void start_reading_at(off_t pos);
    std::optional<std::size_t> hash_at(off_t at) const;
    void line(const QString& text);
    std::int64_t now_ms() const;

    QString file_name_;
    int size_;
    RecordCheck check_;
    ChannelOptions options_;
    TextOutput* output_;
    QString active_file_;
    QString directory_;
    bool folder_missing_ = false;   // no fallback: nothing is opened or written
    int fd_ = -1;
    bool reader_locked_ = false;
    dev_t dev_ = 0;
    ino_t ino_ = 0;
    off_t read_pos_ = 0;
    // What was read, to tell a file cut by hand from one emptied and refilled:
    // a hash of each record from `seen_from_` on, and of record 0 when reading
    // started later.
    off_t seen_from_ = 0;
    std::vector<std::size_t> seen_;
    std::optional<std::size_t> first_hash_;
    std::map<off_t, QByteArray> own_records_;  // records this station wrote, by offset: not heard back
    std::int64_t last_replace_check_ = 0;
    int last_error_ = 0;
    bool reopen_needed_ = false;
};

}  // namespace navlo
