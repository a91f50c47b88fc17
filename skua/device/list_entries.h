// How the device's lists show an entry: line 1 names the list, the entry's
// number, the station and the channel, line 2 describes the call in short.
// Every list counts from 0, the newest entry first.
#pragma once

#include "skua_call.h"
#include "skua_tables.h"

namespace navlo::skua {

enum class ListKind { Received, ReceivedDistress, Transmitted, Memory };

struct EntryLines {
    QString line1, line2;
    bool operator==(const EntryLines&) const = default;
};

// Entry `index` of a list as the list screens show it, empty or not.
EntryLines list_entry(ListKind list, int index, const SkuaCall& call, const NatureTables& natures);

// Line 2 of a non-empty entry: the call in short.
QString call_description(const SkuaCall& call, const NatureTables& natures);

// "?" for no information, "S" simplex, "D" duplex, "H" data; blank otherwise.
QChar communication_char(int communication_type);

}  // namespace navlo::skua
