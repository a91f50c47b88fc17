/*
 * Builds the calls and answers that the practice menus inject: each kind chooses a sender, a
 * channel and its type and category numbers, and fills in position or distress details from
 * PracticeSetup. Every choice goes through s.random, so the results follow its draws; answers look
 * up a matching call in s.sent to take their sender and channel from it.
 */
#include "practice_call_builder.h"

#include "device/basetools.h"

#include <algorithm>

namespace navlo {

namespace {
// Fields not set here keep the CallRecord defaults; `reply` is 0 unless an answer passes 1.
CallRecord base(const QString& address, const QString& self_id, int type, int category, int channel, int reply = 0) {
    CallRecord c;
    c.address = address;
    c.self_id = self_id;
    c.type = std::uint8_t(type);
    c.category = std::uint8_t(category);
    c.channel = std::uint8_t(channel);
    c.reply = std::uint8_t(reply);
    return c;
}

// The current millisecond decides how many draws are made before the station is picked.
QString random_station(PracticeSetup& s) {
    return random_coast_station(s.now.time().msec(), s.random, s.rules.coast_stations);
}

// The setup's position callback wins when set; otherwise the fixed own position is used.
PositionBlock position(PracticeSetup& s) { return s.position ? s.position() : s.own_position; }

// A position in (n-1) of n cases.
void distress_details(CallRecord& c, PracticeSetup& s, int position_odds) {
    // random(nature_range) + nature_add, raised to 1 when it comes out lower.
    c.nature = std::uint8_t(std::max(1, s.random(s.rules.nature_range) + s.rules.nature_add));
    if (s.random(position_odds) > 0) c.pos = position(s);
}

// The newest sent call of this type (not a reply) that this station sent.
const CallRecord* newest_sent(const PracticeSetup& s, int type) {
    // Without a sent list there is nothing to answer; otherwise the first match in list order is
    // returned.
    if (!s.sent) return nullptr;
    for (const CallRecord& c : *s.sent)
        if (!c.is_empty_slot() && c.type == type && c.reply == 0 && c.self_id == s.own_mmsi) return &c;
    return nullptr;
}

// The answering station and working channel of an answer to `found`.
CallRecord answer_to(const CallRecord* found, PracticeSetup& s, int type, int reply_channel_default) {
    // With no matching call the sender is a random coast station and the channel the default; a
    // matching call with channel 0 also takes the default.
    const QString from = found ? found->address : random_station(s);
    const int channel = found && found->channel ? found->channel : reply_channel_default;
    // The answer comes to this station from the station the sent call was addressed to, with
    // category 1 and the reply flag set.
    return base(s.own_mmsi, from, type, 1, channel, 1);
}
}  // namespace

QString random_coast_station(int msec, const PracticeRandom& random, int stations) {
    static const char* const kStations[] = {"211333330", "211567330", "211346560"};
    int pick = 0;
    // random(stations) is drawn msec + 1 times and only the last draw counts; msec 0 gives one
    // draw.
    for (int i = 0; i <= msec; ++i) pick = random(stations);
    // Picks 0 to 2 select a fixed station; any other pick builds "21134" followed by
    // int_to_str0z(random(9999), 4).
    if (pick >= 0 && pick < 3) return QString::fromLatin1(kStations[pick]);
    return QStringLiteral("21134") + int_to_str0z(random(9999), 4);
}

// Only the first 20 group entries count, as in the group call below.
bool group_call_possible(const QStringList& groups) {
    for (int i = 0; i < 20 && i < groups.size(); ++i)
        if (!groups[i].isEmpty()) return true;
    return false;
}

CallRecord build_practice_call(PracticeCall kind, PracticeSetup& s) {
    const QString& own = s.own_mmsi;
    switch (kind) {
    case PracticeCall::IndividualRoutine:
    case PracticeCall::IndividualSafety: {
        const QString from = random_station(s);
        const int r = s.random(4);
        // r of 0 or 1 gives channel 10, 2 gives 8, any other value 6.
        const int channel = r <= 1 ? 10 : r == 2 ? 8 : 6;
        return base(own, from, 2, kind == PracticeCall::IndividualRoutine ? 1 : 2, channel);
    }
    // An empty address marks the call for all ships.
    case PracticeCall::AllShips: return base("", random_station(s), 4, 2, 16);
    case PracticeCall::PositionRequest: return base(own, random_station(s), 5, 1, 16);
    case PracticeCall::PositionReport: {
        CallRecord c = base(own, random_station(s), 9, 1, 22);
        c.pos = position(s);
        return c;
    }
    case PracticeCall::GroupCall: {
        const QString from = random_station(s);
        const int r = s.random(4);
        const int channel = r == 1 ? 8 : r == 2 ? 10 : 6;
        QStringList set;
        for (int i = 0; i < 20 && i < s.groups.size(); ++i)
            if (!s.groups[i].isEmpty()) set << s.groups[i];
        const int n = std::max(1, s.random(40));   // the n-th set entry, counting round
        // Example: three non-empty groups and n = 5 give (5 - 1) % 3 = 1, the second group; with
        // no groups the address is empty.
        const QString group = set.isEmpty() ? QString() : set[(n - 1) % set.size()];
        return base(group, from, 3, 1, channel);
    }
    case PracticeCall::PollingRequest: return base(own, random_station(s), 10, 1, 22);
    case PracticeCall::DistressCall: {
        CallRecord c = base("", random_station(s), 1, 4, 16);
        distress_details(c, s, 5);
        return c;
    }
    case PracticeCall::DistressRelay: {
        // The relay always comes from the practice coast station and names the same fixed vessel
        // in distress; a position is attached in 9 of 10 cases.
        CallRecord c = base("", kPracticeCoastStation, 7, 4, 16);
        c.distress_mmsi = QStringLiteral("211789200");
        distress_details(c, s, 10);
        return c;
    }
    }
    return {};
}

CallRecord build_practice_answer(PracticeAnswer kind, PracticeSetup& s) {
    switch (kind) {
    case PracticeAnswer::PositionReply: {
        CallRecord c = answer_to(newest_sent(s, 5), s, 5, 16);
        // A position reply always goes on channel 16, whatever channel the request had.
        c.channel = 16;
        c.pos = position(s);
        return c;
    }
    case PracticeAnswer::IndividualAble:
    case PracticeAnswer::IndividualUnable: {
        CallRecord c = answer_to(newest_sent(s, 2), s, 2, 22);
        if (kind == PracticeAnswer::IndividualAble) {
            c.comply = 1;
        } else {
            c.comply = 0;
            c.reason = s.random(2) > 0 ? 3 : 1;   // "Busy" or "No reason given"
        }
        return c;
    }
    case PracticeAnswer::DistressAcknowledge: {
        if (!s.own_alert_waiting) return {};   // cancelled or acknowledged already, or never sent
        // The acknowledgement names this station as the one in distress and carries the reply
        // flag.
        CallRecord c = base("", kPracticeCoastStation, 7, 4, 16, 1);
        c.distress_mmsi = s.own_mmsi;
        c.nature = 1;
        c.pos = s.own_position;
        // Nature and position are taken from the first distress call (type 1) in the sent list;
        // without one they stay 1 and the own position.
        if (s.sent)
            for (const CallRecord& sent : *s.sent)
                if (!sent.is_empty_slot() && sent.type == 1) {
                    c.nature = sent.nature;
                    c.pos = sent.pos;
                    break;
                }
        return c;
    }
    // A polling request (type 10) is answered with type 11.
    case PracticeAnswer::PollingReply: return answer_to(newest_sent(s, 10), s, 11, 22);
    }
    return {};
}

}  // namespace navlo
