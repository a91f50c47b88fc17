/*
 * Connects a station to the shared exchange file of call records. Outgoing calls are encoded and
 * appended. Incoming records are read in order, decoded and filtered by address, and one matching
 * call at a time is held until take_call collects it. inject puts a call into the same slot
 * without going through the file.
 */
#include "exchange.h"

namespace navlo {

// The record file receives the record size and call_record_plausible as its check for each record.
ExchangeChannel::ExchangeChannel(QString file_name, RecordFormat format, TextOutput* output, ChannelOptions options)
    : format_(format),
      file_(std::move(file_name), record_size(format),
            [format](const char* record) { return call_record_plausible(record, format); }, std::move(options),
            output) {}

bool ExchangeChannel::append_call(const CallRecord& call) { return file_.append(encode_call(call, format_)); }

void ExchangeChannel::poll_exchange(const Station& station) {
    QByteArray record;
    // Reading stops as soon as a call is held, so later records stay in the file for the next poll
    // rather than overwrite the unread call.
    while (!pending_ && file_.next(record)) {
        if (!station.dsc_mode) continue;   // not watching: the call is lost for this station
        const CallRecord call = decode_call(record.constData(), format_);
        if (call_is_for(call, station)) {
            received_ = call;
            pending_ = true;
        }
    }
}

void ExchangeChannel::skip_to_end() {
    QByteArray record;
    while (file_.next(record)) {
    }
}

bool call_is_for(const CallRecord& call, const Station& station) {
    if (!station.mmsi.isEmpty() && call.address == station.mmsi) return true;
    // The acknowledgement of the station's own distress alert is always heard,
    // whatever the station filters out of the calls to all stations.
    if (call.address.isEmpty())
        return station.rx_all_calls || (call.type == 7 && call.reply != 0 && !station.mmsi.isEmpty() &&
                                        call.distress_mmsi == station.mmsi);
    // Only the first 20 non-empty group identities are compared; empty entries don't count toward
    // the 20.
    int checked = 0;
    for (const QString& g : station.groups) {
        if (g.isEmpty()) continue;
        if (g == call.address) return true;
        if (++checked == 20) break;
    }
    return false;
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
