// Taking calls off the channel: which records are for this station, the
// once-a-second receive step over the exchange file and the practice slot,
// and the received-call logs, written to their files as soon as they change.
#pragma once

#include "auklet_exchange.h"
#include "station.h"

#include <optional>

namespace navlo::auklet {

// The first group entries whose calls this station takes.
inline constexpr int kWatchedGroups = 50;

// DSC works in group DSC, and in group INT when "INT_DSC" is set.
bool dsc_usable(const Settings& settings);

// Addressed to the own MMSI, to all ships (empty "to"), or to one of the
// first 50 group entries.
bool call_for_station(const AukletCallRecord& call, const QString& own_mmsi, const AddressTable& groups);

// One receive step: reads records while none is pending (records for other
// stations are consumed, reading goes on), at most one call. Where DSC is not
// usable the records are read and dropped, and the practice call waiting in
// the station is taken only when no record arrived in this step. Nothing is
// read without a reader.
std::optional<AukletCallRecord> receive_step(Station& station, AukletExchange& exchange);

// The name of the individual address book entry with this MMSI, else the MMSI.
QString sender_name(const AddressTable& individuals, const QString& mmsi);

// "hhmm" of the own position time, "----" when it is unknown.
QString log_time(const AukletPosition& own);

// A received call as entry 0 of its log (format 1: the distress log), unread
// with the own position time; the log file is written at once.
void log_received(Station& station, const AukletCallRecord& call, const AukletPosition& own);

}  // namespace navlo::auklet
