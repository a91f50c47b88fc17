/*
 * Applies the reset dialog's choices to memory, and each flag clears only its own part. Log
 * entries are kept but lose both addresses; received and distress entries are also marked read,
 * while transmitted ones keep their read state.
 */
#include "reset.h"

#include "auklet_settings.h"

namespace navlo::auklet {

namespace {
void clear_addresses(CallLog& log, bool mark_read) {
    for (AukletLogEntry& e : log) {
        e.call.to.clear();
        e.call.self_id.clear();
        if (mark_read) e.read = 1;
    }
}
}  // namespace

void apply_reset(const ResetChoice& c, AddressBook& book, CallLogs& logs, Settings& s) {
    // fill({}) empties every slot, while the table keeps its size.
    if (c.individual_ids) book.individuals.fill({});
    if (c.group_ids) book.groups.fill({});
    if (c.received_calls) {
        clear_addresses(logs.received, true);
        clear_addresses(logs.distress, true);
    }
    if (c.transmitted_calls) clear_addresses(logs.transmitted, false);
    if (c.controller_options) {
        s.set_int(kController, "CHANGROUP", kChannelGroupDsc);
        s.set_int(kController, "UTCOFFSET", 0);
        for (int i = 1; i <= kFavouriteChannels; ++i) s.set_flag(kController, "STERN" + QString::number(i), true);
    }
}

}  // namespace navlo::auklet
