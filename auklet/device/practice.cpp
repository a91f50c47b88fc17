/*
 * Builds the calls the practice items make the radio receive, and tells which items are DSC only.
 * Each Practice kind is turned into a call record from PracticeInput: the "Rufe" items are calls
 * to the own MMSI from a random station, the answer items are built from the newest matching call
 * in the transmitted log, and the distress acknowledgement comes from the coast station and
 * repeats the own newest alert. build_practice_call returns nullopt when an answer item finds no
 * sent call to answer.
 */
#include "practice.h"

#include <span>

namespace navlo::auklet {

// The third field is the dsc_only flag that practice_dsc_only reads.
const PracticeItem kRufeItems[7] = {
    {"Individual Call/Routine", Practice::Routine, false},
    {"Individual Call/Safety", Practice::IndividualSafety, false},
    {"Individual Call/Urgency", Practice::IndividualUrgency, false},
    {"All Ships Call/Safety", Practice::AllShipsSafety, true},
    {"Distress/Undesignated", Practice::Undesignated, true},
    {"Distress/Cancel Distress", Practice::CancelDistress, true},
    {"Test", Practice::TestCall, false},
};
const PracticeItem kAntwortenItems[5] = {
    {"Individual Acknowledge/Able to comply", Practice::Able, true},
    {"Individual Acknowledge/Unable to comply", Practice::Unable, true},
    {"Individual Acknowledge/Propose New Channel", Practice::ProposeNewChannel, true},
    {"Test", Practice::TestAnswer, true},
    {"Distress Acknowledge", Practice::DistressAcknowledge, false},
};

bool practice_dsc_only(Practice kind) {
    // The first table holding the kind decides; a kind in neither table counts as not DSC only.
    for (const auto& table : {std::span<const PracticeItem>(kRufeItems), std::span<const PracticeItem>(kAntwortenItems)})
        for (const PracticeItem& item : table)
            if (item.kind == kind) return item.dsc_only;
    return false;
}

namespace {
// The newest call (not an acknowledgement) this station sent in `format`.
const AukletLogEntry* newest_sent(const CallLog* log, int format) {
    if (!log) return nullptr;
    // The first match in the log's order is taken; a non-empty self_id marks a call this station
    // sent, and ack 0 leaves out acknowledgements.
    for (const AukletLogEntry& e : *log)
        if (!e.call.self_id.isEmpty() && e.call.format == format && e.call.ack == 0) return &e;
    return nullptr;
}

// The channel a coast station proposes instead of the one asked for.
int proposed_channel(int asked) {
    // For example 106 and 6 both give 5, 108 gives 21, and 16 or 10 give 2.
    switch (asked % 100) {   // intership channels are kept as 100 + number
    case 6: return 5;
    case 8: return 21;
    default: return 2;
    }
}

// A call to the own station from a random one, the fields every "Rufe" item shares.
AukletCallRecord incoming(const PracticeInput& in, int format, int category) {
    AukletCallRecord c;
    c.to = in.own_mmsi;
    c.self_id = random_mmsi(in.individuals, in.random);
    c.format = format;
    c.category = category;
    return c;
}
}  // namespace

int random_working_channel(const Random& random) {
    // Channel 10 appears twice, so it comes up in half the draws and 8 and 6 in a quarter each.
    static const int kChannels[4] = {10, 10, 8, 6};
    return kChannels[random(4)];
}

std::optional<AukletCallRecord> build_practice_call(Practice kind, const PracticeInput& in) {
    AukletCallRecord c;
    switch (kind) {
    case Practice::Routine:
    case Practice::IndividualSafety:
    case Practice::IndividualUrgency: {
        // Routine maps to category 1, safety to 2 and urgency to 3.
        const int category = kind == Practice::Routine ? 1 : kind == Practice::IndividualSafety ? 2 : 3;
        c = incoming(in, kIndividual, category);
        c.channel = random_working_channel(in.random);
        c.comply = 1;
        return c;
    }
    case Practice::AllShipsSafety:
        c = incoming(in, kAllShips, 2);
        c.channel = 6;
        return c;
    case Practice::Undesignated:
    case Practice::CancelDistress:
        c = incoming(in, kDistressAlert, 4);
        c.distress_id = c.self_id;
        c.channel = 16;
        c.nature = 1;
        if (kind == Practice::Undesignated)
            c.pos = random_distress_position(in.own_position, in.random, in.clock);
        else
            c.ack = 1;   // the position stays unknown
        return c;
    case Practice::TestCall:
        c = incoming(in, kTest, 2);
        c.channel = 16;
        c.comply = 1;
        return c;
    case Practice::Able:
    case Practice::Unable:
    case Practice::ProposeNewChannel:
    case Practice::TestAnswer: {
        const bool test = kind == Practice::TestAnswer;
        const AukletLogEntry* sent = newest_sent(in.transmitted, test ? kTest : kIndividual);
        if (!sent) return std::nullopt;
        c.to = in.own_mmsi;
        // The answer comes from the station the sent call went to, back to the own MMSI.
        c.self_id = sent->call.to;
        c.format = test ? kTest : kIndividual;
        c.category = sent->call.category;
        // Proposing a new channel after a call on 108 answers with 21; the other items repeat the
        // asked channel.
        c.channel = kind == Practice::ProposeNewChannel ? proposed_channel(sent->call.channel) : sent->call.channel;
        c.ack = 1;
        // Only Unable and TestAnswer answer with comply 0.
        c.comply = kind == Practice::Able || kind == Practice::ProposeNewChannel ? 1 : 0;
        return c;
    }
    case Practice::DistressAcknowledge: {
        c.distress_id = in.own_mmsi;
        c.self_id = QString::fromLatin1(kCoastStation);
        c.format = kDistressAckRelay;
        c.category = 4;
        c.channel = 16;
        c.ack = 1;
        c.comply = 1;
        // What this station itself reported in its newest alert.
        if (const AukletLogEntry* alert = newest_sent(in.transmitted, kDistressAlert)) {
            c.nature = alert->call.nature;
            c.pos = alert->call.pos;
        } else {
            c.nature = 1;
            c.pos = in.own_position;
        }
        return c;
    }
    }
    // Reached only by a value outside the named kinds.
    return std::nullopt;
}

}  // namespace navlo::auklet
