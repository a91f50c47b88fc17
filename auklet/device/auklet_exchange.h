// The auklet's exchange file "RIREZ.DAT": 136-byte call records on the
// shared file layer. Unlike the other trainers, a folder that does not exist
// gives no reader and no file anywhere else. Records come from every station
// on the share, so a record that cannot be an auklet call is skipped.
#pragma once

#include "auklet_records.h"
#include "auklet_settings.h"
#include "device/record_channel.h"

#include <optional>

namespace navlo::auklet {


// Whether the 136 bytes can be a call: format 1..8, a sender, and MMSI
// fields of digits only. Codes outside their lists are kept (shown as unknown).
bool exchange_record_valid(const char* record);

class AukletExchange {
public:
    explicit AukletExchange(ChannelOptions options = {});

    void set_output(TextOutput* output) { file_.set_output(output); }
    // Closes the old reader first; the first station of a lesson empties the file.
    void open(const QString& folder) { file_.open(folder); }
    void close() { file_.close(); }
    bool reading() const { return file_.available(); }
    // One whole record; errors go to the plain-text output. A record not
    // marked `own` is received by this station too.
    bool append(const AukletCallRecord& call, bool own = true);
    // The next valid record of another station (or not marked own).
    std::optional<AukletCallRecord> next();
    int last_error() const { return file_.last_error(); }
    const QString& active_file() const { return file_.active_file(); }

private:
    RecordChannel file_;
};

}  // namespace navlo::auklet
