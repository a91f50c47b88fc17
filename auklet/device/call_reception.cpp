/*
 * Takes incoming call records off the exchange one receive step at a time and keeps at most one of
 * them waiting in the station's pending slot. dsc_usable decides whether records are decoded at
 * all, and call_for_station decides which records belong to this station. log_received files an
 * accepted call, stamped by log_time, and saves that log straight away.
 */
#include "call_reception.h"

#include "auklet_settings.h"

#include <algorithm>

namespace navlo::auklet {

bool dsc_usable(const Settings& s) {
    const int group = s.integer(kController, "CHANGROUP");
    return group == kChannelGroupDsc || (group == kChannelGroupInt && s.flag(kController, "INT_DSC"));
}

bool call_for_station(const AukletCallRecord& call, const QString& own_mmsi, const AddressTable& groups) {
    if (call.to.isEmpty()) return true;
    if (!own_mmsi.isEmpty() && call.to == own_mmsi) return true;
    // Only the first kWatchedGroups entries count, or fewer when the table is shorter. Entries
    // with an empty MMSI never match, so a blank row cannot catch calls.
    const auto watched = groups.begin() + std::min<int>(kWatchedGroups, int(groups.size()));
    return std::any_of(groups.begin(), watched,
                       [&](const AddressEntry& g) { return !g.mmsi.isEmpty() && g.mmsi == call.to; });
}

std::optional<AukletCallRecord> receive_step(Station& station, AukletExchange& exchange) {
    if (!exchange.reading()) return std::nullopt;
    PendingCall& slot = station.pending();
    if (!dsc_usable(station.settings())) {
        bool arrived = false;
        while (exchange.next()) arrived = true;   // heard, but not decoded as calls
        const bool take = slot.pending && !arrived;
        slot.pending = false;
        if (take) return slot.call;
        return std::nullopt;
    }
    // Stops at the first record for this station, so any records after it stay in the exchange for
    // the next step.
    while (!slot.pending) {
        const std::optional<AukletCallRecord> call = exchange.next();
        if (!call) break;
        if (call_for_station(*call, station.own_mmsi(), station.book().groups)) slot = {*call, true};
    }
    if (!slot.pending) return std::nullopt;
    slot.pending = false;
    return slot.call;
}

QString sender_name(const AddressTable& individuals, const QString& mmsi) {
    for (const AddressEntry& e : individuals)
        if (!e.mmsi.isEmpty() && e.mmsi == mmsi && !e.name.trimmed().isEmpty()) return e.name;
    return mmsi;
}

QString log_time(const AukletPosition& own) {
    if (!own.has_time()) return QStringLiteral("----");
    // Both fields are zero-padded to two digits: 9:05 gives "0905".
    return QStringLiteral("%1%2").arg(own.hour, 2, 10, QChar('0')).arg(own.minute, 2, 10, QChar('0'));
}

void log_received(Station& station, const AukletCallRecord& call, const AukletPosition& own) {
    AukletLogEntry entry;
    entry.call = call;
    entry.read = 0;
    entry.time = log_time(own);
    const bool distress = call.format == kDistressAlert;
    push_newest(distress ? station.logs().distress : station.logs().received, entry);
    station.save_log(distress ? LogKind::Distress : LogKind::Received);
}

}  // namespace navlo::auklet
