// The radio channel: an exchange file in a shared folder to which every
// station appends fixed-size call records and which every station reads
// from its own position.
//
// Linux form of the sharing rules: each station holds a shared lock on the
// file while its reading handle is open, and empties the file only when it
// gets the exclusive lock, so the first station of a lesson starts with an
// empty channel and a later one never wipes a running exercise. A record is
// appended with one write of its full size; a poll takes only whole records.
#pragma once

#include "call_record.h"
#include "text_output.h"

#include <QString>
#include <QStringList>
#include <set>
#include <sys/types.h>

namespace navlo {

// What a station needs to decide whether a call concerns it.
struct Station {
    QString mmsi;
    bool rx_all_calls = true;      // "RX_AC": also distress and all-ships calls
    QStringList groups;            // group table; empty entries never match
    bool dsc_mode = true;          // the device watches the DSC channel
};

class ExchangeChannel {
public:
    ExchangeChannel(QString file_name, RecordFormat format, TextOutput* output = nullptr);
    ~ExchangeChannel();
    ExchangeChannel(const ExchangeChannel&) = delete;
    ExchangeChannel& operator=(const ExchangeChannel&) = delete;

    void set_output(TextOutput* output) { output_ = output; }

    // (Re)opens the exchange file in `configured_dir` (trimmed; a folder that
    // does not exist gives the bare file name in the current directory).
    void open_exchange(const QString& configured_dir);
    // Appends one record; input/output errors go to the plain-text output
    // ("** IO-Error Reset: " and the like). False when the record was not written.
    bool append_call(const CallRecord& call);
    // Reads new records until one concerns `station` (call_pending) or no whole record is left.
    void poll_exchange(const Station& station);
    void close_exchange();

    bool available() const { return fd_ >= 0; }
    const QString& active_file() const { return active_file_; }
    // The folder part of the active file ("" or ending in '/').
    const QString& directory() const { return directory_; }

    bool call_pending() const { return pending_; }
    const CallRecord& received() const { return received_; }
    // Hands the pending call to the device and clears the pending flag.
    CallRecord take_call();
    // A call that did not come through the file (practice menus).
    void inject(const CallRecord& call);

private:
    void error_line(const char* what, int error_number);

    QString file_name_;
    RecordFormat format_;
    int size_;
    TextOutput* output_;
    int fd_ = -1;
    off_t read_pos_ = 0;
    std::set<off_t> own_records_;   // offsets of records this station appended: not heard back
    QString active_file_;
    QString directory_;
    CallRecord received_;
    bool pending_ = false;
};

// Whether a received call concerns the station (address, all stations, groups).
bool call_is_for(const CallRecord& call, const Station& station);

}  // namespace navlo
