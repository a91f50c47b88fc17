// The radio channel of gannet (116-byte records in "RIREZ5.DAT") and of the
// VHF trainers fulmar and petrel (100-byte records in "RIREZ.DAT"): the call
// record family on top of the shared file layer (record_channel.h), which
// holds the sharing rules, locks and whole-record appends.
#pragma once

#include "call_record.h"
#include "record_channel.h"
#include "text_output.h"

#include <QString>
#include <QStringList>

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
    ExchangeChannel(QString file_name, RecordFormat format, TextOutput* output = nullptr,
                    ChannelOptions options = {});

    void set_output(TextOutput* output) { file_.set_output(output); }

    // (Re)opens the exchange file in `configured_dir` (trimmed; a folder that
    // does not exist gives the bare file name in the current directory).
    void open_exchange(const QString& configured_dir) { file_.open(configured_dir); }
    // Appends one record; input/output errors go to the plain-text output
    // ("** IO-Error Reset: " and the like). False when the record was not written.
    bool append_call(const CallRecord& call);
    // Reads new records until one concerns `station` (call_pending) or no whole record is left.
    void poll_exchange(const Station& station);
    void close_exchange() { file_.close(); }
    // Passes over every whole record in the file now, so that only calls appended later are heard.
    void skip_to_end();

    bool available() const { return file_.available(); }
    const QString& active_file() const { return file_.active_file(); }
    // The folder part of the active file ("" or ending in '/').
    const QString& directory() const { return file_.directory(); }
    const RecordChannel& file() const { return file_; }

    bool call_pending() const { return pending_; }
    const CallRecord& received() const { return received_; }
    // Hands the pending call to the device and clears the pending flag.
    CallRecord take_call();
    // A call that did not come through the file (practice menus).
    void inject(const CallRecord& call);

private:
    RecordFormat format_;
    RecordChannel file_;
    CallRecord received_;
    bool pending_ = false;
};

// Whether a received call concerns the station (address, all stations, groups).
bool call_is_for(const CallRecord& call, const Station& station);

}  // namespace navlo
