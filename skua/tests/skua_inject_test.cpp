/*
 * Checks the calls and answers a station makes up for itself on request. Each case builds a rig
 * with a fixed own MMSI and own position, and usually a group slot. It scripts the random draws
 * and, at 500 ms, calls inject_call or inject_answer on the device. inject then reads back both
 * received lists, the newest entry and the alarm. expect_entry compares that entry field by field
 * with a row of Expected. The rows fix which draws give which sender, channel and nature, how a
 * made-up position follows the own position a minute back, and that answers follow the newest
 * transmitted call.
 */
#include "skua_rig.h"

#include <gtest/gtest.h>
#include <tuple>

using namespace navlo;
using namespace navlo::skua;

namespace {

const QString kOwn = "211999999";
const QString kGroup = "021199999";
// Going by the comment and the rows below, the first degree/minute pair is the longitude and the
// second the latitude. The 'N'/'S' letter follows the first pair and 'E'/'W' the second, and the
// last two fields are the hour and minute of the fix.
const Position kOwnPosition{8, 10, 'N', 54, 30, 'E', 9, 0};   // 54°30'N 008°10'E
// The rig's device clock reads 10:00 UTC; injected positions are a minute old.
const Position kOwnAt0959{8, 10, 'N', 54, 30, 'E', 9, 59};
// PositionsStayOnTheGlobe adds its offsets to this value, so an offset of -10 becomes a draw of
// 50.
constexpr int kNoDrift = 60;   // the draw for ±0 minutes of arc

// What inject reads back after the run: the newest entry of whichever list was filled, which list
// that was, and whether the alarm is on.
struct Injected {
    SkuaCall entry;
    bool distress = false;
    bool alarm = false;
    int entries = 0;   // in both lists
};

// A station with its own MMSI, position and (optionally) a group slot that
// takes in one practice call or answer at 500 ms, the random draws fixed.
Injected inject(std::function<void(SkuaDevice&)> act, std::vector<int> draws, bool group = true,
                std::function<void(DeviceState&)> more = {}, QDateTime start = {}) {
    // The stored state sets the own position first, then group slot 2 only when group is set, then
    // the caller's edits, so more can override either.
    SkuaRigOptions o{.arguments = {"/TEST", "/MMSI=" + kOwn}, .stored = [&](DeviceState& s) {
                         s.own_position = kOwnPosition;
                         if (group) s.groups[2] = kGroup;
                         if (more) more(s);
                     }};
    // An invalid start keeps the rig's own clock, which the expectations here read as 10:00 UTC.
    if (start.isValid()) o.start = start;
    SkuaRig rig(o);
    rig.at(500, [&] {
        // Each draw goes to script_random on its own, in row order, before act runs.
        for (int d : draws) rig.host.script_random({d});
        act(*rig.dev);
    });
    // One second covers the action at 500 ms and the device's handling of the new entry.
    rig.run_for(1000);
    Injected r;
    const DeviceState& s = rig.dev->state();
    // Empty slots have category 0, so entries counts only filled slots in both lists together.
    for (const auto* list : {&s.received, &s.received_distress})
        for (const SkuaCall& c : *list) r.entries += c.category != 0;
    // A filled first distress slot decides the list; otherwise received[0] is read, which is an
    // empty slot when nothing was taken in.
    r.distress = s.received_distress[0].category != 0;
    r.entry = r.distress ? s.received_distress[0] : s.received[0];
    r.alarm = rig.dev->alarm();
    return r;
}

// The defaults are what an entry must carry when a row leaves them out: no nature, the distress
// MMSI not entered, relay 0 and an empty position. Ordinary rows therefore also check that none of
// these are set.
struct Expected {
    bool distress;
    std::uint8_t category, type, subtype;
    QString address, sender;
    std::uint8_t channel, communication;
    std::uint8_t nature = kNoNature;
    QString distress_mmsi = kNotEntered;
    std::uint8_t relay = 0;
    Position position = {};
};

// The fields a row gives, in the order of Expected.
auto given_fields(const SkuaCall& c) {
    // Packing both sides into tuples lets one comparison report all eleven fields; the order must
    // match the tuple built from Expected in expect_entry.
    return std::tuple(c.category, c.type, c.subtype, c.address, c.sender, c.working_channel, c.communication_type,
                      c.nature, c.distress_mmsi, c.relay, c.position);
}

void expect_entry(const Injected& got, const Expected& want) {
    const SkuaCall& c = got.entry;
    // A correct injection leaves exactly one entry across both lists and starts the alarm for it.
    EXPECT_EQ(got.entries, 1);
    EXPECT_TRUE(got.alarm);
    EXPECT_EQ(got.distress, want.distress);
    EXPECT_EQ(given_fields(c),
              std::tuple(want.category, want.type, want.subtype, want.address, want.sender, want.channel,
                         want.communication, want.nature, want.distress_mmsi, want.relay, want.position));
    // Every entry is new to this station, taken in now, never sent by it.
    EXPECT_EQ(c.handled, 0);
    // CallTime runs day, month, year, hour, minute, second: 1 June 2026, 10:00:00 on the device's
    // UTC clock.
    EXPECT_EQ(c.received, (CallTime{1, 6, 2026, 10, 0, 0}));
    EXPECT_EQ(c.transmitted[0], 0);
}

// kind picks the menu (1 selective, 2 all ships, 3 distress, 4 relay, 5 the other calls) and
// variant the item in it. The distress and relay rows end with two kNoDrift draws, so their
// position is the own position dated 09:59.
TEST(SkuaInjectedCalls, OneEntryPerMenuItem) {
    const struct {
        const char* what;
        int kind, variant;
        std::vector<int> draws;
        Expected want;
        bool group = true;
    } rows[] = {
        {"selective routine from a ship", 1, 1, {0, 0}, {false, 1, 2, 0, kOwn, "211345600", 72, 1}},
        {"selective routine, no channel", 1, 1, {1, 3}, {false, 1, 2, 0, kOwn, "211340040", kNoChannel, 1}},
        {"selective routine from a coast station", 1, 1, {9}, {false, 1, 2, 0, kOwn, "002113100", 28, 2}},
        {"selective safety", 1, 2, {2}, {false, 3, 2, 0, kOwn, "525019000", 16, 1}},
        {"selective urgency", 1, 3, {12}, {false, 4, 2, 0, kOwn, "002111240", 16, 1}},
        {"all ships routine, 002113200 on 66", 2, 1, {8, 1}, {false, 1, 3, 0, kAllShips, "002113200", 66, 2}},
        {"all ships safety, another coast station", 2, 2, {10, 3}, {false, 3, 3, 0, kAllShips, "002191000", 26, 2}},
        {"all ships urgency from a ship", 2, 3, {4, 2}, {false, 4, 3, 0, kAllShips, "211180930", 10, 1}},
        {"distress", 3, 0, {3, 6, kNoDrift, kNoDrift},
         {true, 5, 3, 1, kAllShips, "211158580", 16, 1, 7, "211158580", 0, kOwnAt0959}},
        {"relay all", 4, 1, {5, 1, 2, 0, kNoDrift, kNoDrift},
         {true, 5, 4, 7, kAllShips, "002111240", 16, 1, 1, "211126070", 1, kOwnAt0959}},
        {"relay selective, sender any of the first ten", 4, 2, {7, 0, 9, 8, kNoDrift, kNoDrift},
         {true, 5, 4, 8, kOwn, "002113100", 16, 1, 9, "211133560", 1, kOwnAt0959}},
        {"group", 5, 1, {1, 0, 5}, {false, 1, 4, 1, kGroup, "002191000", 28, 2}},
        {"group without a group slot", 5, 1, {1, 0, 5}, {false, 1, 4, 1, kOwn, "002191000", 28, 2}, false},
        {"area", 5, 2, {1, 1, 0}, {false, 1, 4, 2, kAreaCall, "002050480", 23, 2}},
        {"polling", 5, 3, {1, 2}, {false, 1, 4, 3, kOwn, "002111240", kNoChannel, 1}},
        {"position request", 5, 4, {1, 3}, {false, 1, 4, 4, kOwn, "002111240", kNoChannel, 1}},
        {"medical from a ship", 5, 5, {0, 1, 4}, {false, 4, 4, 5, kAllShips, "211340040", 77, 1}},
        {"neutral", 5, 6, {1, 0, 0}, {false, 3, 4, 6, kAllShips, "002191000", 23, 2}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // With row.group false no group slot is stored, and the same draws then address the group
        // call to the own MMSI instead.
        const Injected got =
            inject([&](SkuaDevice& d) { d.inject_call(row.kind, row.variant); }, row.draws, row.group);
        expect_entry(got, row.want);
        // Every injected call carries information 5 and is not an answer, whatever the row.
        EXPECT_EQ(got.entry.information, 5);
        EXPECT_EQ(got.entry.answer, 0);
    }
}

// The made-up distress position is the own position moved by the last two draws, each minus
// kNoDrift minutes of arc, and dated one minute before the device clock. The rows check carries
// and borrows in minutes and degrees, hemisphere changes, the date line, the pole and the hour.
TEST(SkuaInjectedCalls, PositionsStayOnTheGlobe) {
    // 100 ms past the minute; with the device two hours behind, at(12, 0) reads 10:00, so the fix
    // is dated 09:59, and at(2, 0) reads 00:00, so it goes back to 23:59.
    const auto at = [](int h, int m) { return QDateTime(QDate(2026, 6, 1), QTime(h, m, 0, 100)); };
    const struct {
        const char* what;
        Position own;
        QDateTime start;   // local; the device shows two hours less
        int north, east;   // minutes of arc
        Position want;
    } rows[] = {
        {"minute 0 borrows from the hour", kOwnPosition, at(12, 0), 0, 0, kOwnAt0959},
        {"midnight goes back a day", kOwnPosition, at(2, 0), 0, 0, {8, 10, 'N', 54, 30, 'E', 23, 59}},
        {"minutes borrow from the degrees", {8, 10, 'N', 54, 5, 'E', 9, 0}, at(12, 30), -10, -15,
         {7, 55, 'N', 53, 55, 'E', 10, 29}},
        {"minutes carry into the degrees", {8, 50, 'N', 54, 55, 'E', 9, 0}, at(12, 30), 10, 15,
         {9, 5, 'N', 55, 5, 'E', 10, 29}},
        {"across the equator", {10, 0, 'N', 0, 20, 'E', 9, 0}, at(12, 30), -50, 0, {10, 0, 'S', 0, 30, 'E', 10, 29}},
        {"across the date line", {179, 50, 'N', 10, 0, 'E', 9, 0}, at(12, 30), 0, 20,
         {179, 50, 'N', 10, 0, 'W', 10, 29}},
        {"stops at the pole", {0, 0, 'N', 89, 50, 'E', 9, 0}, at(12, 30), 60, 0, {0, 0, 'N', 90, 0, 'E', 10, 29}},
        {"no own position: the North Sea", {}, at(12, 30), 0, 0, {5, 25, 'N', 54, 12, 'E', 10, 29}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // For "minutes borrow from the degrees" the draws are 50 and 45, i.e. -10 north and -15
        // east. The latitude goes from 54°05' to 53°55', the longitude from 8°10' to 7°55', and
        // the fix is dated 10:29 for a local start of 12:30.
        const Injected got = inject([](SkuaDevice& d) { d.inject_call(3, 0); },
                                    {0, 0, row.north + kNoDrift, row.east + kNoDrift}, false,
                                    [&](DeviceState& s) { s.own_position = row.own; }, row.start);
        EXPECT_EQ(got.entry.position, row.want);
        // The fix must count as known in every row, including the one with no own position, which
        // falls back to a fixed position.
        EXPECT_TRUE(position_known(got.entry.position));
    }
}

// A call as this station sent it: composed, with the own MMSI as sender and a transmit stamp of
// 09:50 on the same day.
SkuaCall sent_call(std::uint8_t category, std::uint8_t type, std::uint8_t subtype, const QString& address,
                   std::uint8_t channel) {
    SkuaCall c = composed_call(category, type, subtype, address, channel);
    c.sender = kOwn;
    c.transmitted = {1, 6, 2026, 9, 50, 0};
    return c;
}

// The row's call is stored as transmitted[0], the newest sent call, and inject_answer(kind)
// answers it: 1 able, 2 unable, 3 distress acknowledgement, 4 relay acknowledgement. A selective
// call is answered by its addressee, and calls to all ships, a group or an area by a drawn
// station. Without a fitting call, kinds 3 and 4 draw the station, nature and distress MMSI, and
// use the own position a minute old.
TEST(SkuaInjectedAnswers, AnswersToTheNewestTransmittedCall) {
    const Position fix{7, 0, 'N', 55, 0, 'E', 9, 45};
    SkuaCall alert = sent_call(5, 6, 1, kAllShips, 16);
    alert.nature = 4;
    alert.position = fix;
    SkuaCall relay_sel = sent_call(5, 4, 8, "002113200", 16);
    relay_sel.nature = 3;
    relay_sel.position = fix;
    relay_sel.distress_mmsi = "211000009";
    const struct {
        const char* what;
        int kind;
        SkuaCall sent;
        std::vector<int> draws;
        Expected want;
        int information = -1;   // when it matters
    } rows[] = {
        {"able to a selective call", 1, sent_call(3, 2, 0, "211000002", 72), {},
         {false, 3, 2, 1, kOwn, "211000002", 72, 1}, 5},
        {"unable from a coast station: its channel", 2, sent_call(1, 2, 0, "002113100", 72), {1},
         {false, 1, 2, 2, kOwn, "002113100", 23, 2}, 1},
        {"able to all ships: any station", 1, sent_call(1, 3, 0, kAllShips, 6), {1},
         {false, 1, 2, 1, kOwn, "211340040", 6, 1}},
        {"able to a group: any station", 1, sent_call(1, 4, 1, kGroup, 8), {9},
         {false, 1, 2, 1, kOwn, "002113100", 23, 2}},
        {"able to an area call: any station", 1, sent_call(1, 4, 2, kAreaCall, 8), {0},
         {false, 1, 2, 1, kOwn, "211345600", 8, 1}},
        {"distress acknowledgement of the own alert", 3, alert, {1, 0},
         {true, 5, 3, 101, kOwn, "002191000", 16, 1, 4, kOwn, 0, fix}},
        {"distress acknowledgement of nothing", 3, empty_entry(), {1, 0, 2, 4, kNoDrift, kNoDrift},
         {true, 5, 3, 101, kOwn, "002191000", 16, 1, 5, "525019000", 0, kOwnAt0959}},
        {"relay acknowledgement from the addressed station", 4, relay_sel, {},
         {true, 5, 6, 102, kOwn, "002113200", 16, 1, 3, "211000009", 0, fix}},
        {"relay acknowledgement of a relay to all: mostly a coast station", 4,
         sent_call(5, 4, 7, kAllShips, 16), {1, 3}, {true, 5, 6, 102, kOwn, "002111240", 16, 1, kNoNature}},
        {"relay acknowledgement of no relay", 4, sent_call(1, 2, 0, "211000002", 72),
         {1, 1, 0, 0, kNoDrift, kNoDrift},
         {true, 5, 6, 102, kOwn, "002050480", 16, 1, 1, "211345600", 0, kOwnAt0959}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const Injected got = inject([&](SkuaDevice& d) { d.inject_answer(row.kind); }, row.draws, true,
                                    [&](DeviceState& s) { s.transmitted[0] = row.sent; });
        expect_entry(got, row.want);
        EXPECT_EQ(got.entry.answer, 1);
        // information stays -1 in rows that do not check it.
        if (row.information >= 0) {
            EXPECT_EQ(got.entry.information, row.information);
        }
    }
}

// inject stores nothing in transmitted[0] here, so can_answer is false and neither answer kind may
// add an entry or start the alarm.
TEST(SkuaInjectedAnswers, AbleAndUnableAnswerNothingWhenNothingWasSent) {
    for (const int kind : {1, 2}) {
        SCOPED_TRACE(kind);
        const Injected got = inject([&](SkuaDevice& d) {
            EXPECT_FALSE(d.can_answer());
            d.inject_answer(kind);
        }, {}, true);
        EXPECT_EQ(got.entries, 0);
        EXPECT_FALSE(got.alarm);
    }
}

}  // namespace
