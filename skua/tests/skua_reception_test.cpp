/*
 * Checks how a station takes records from the exchange file into its two received lists. Station
 * builds one rig with the own MMSI and a group in slot 3; hear appends records at 500 ms and runs
 * on. The tests then read received, received_distress and the alarm. They cover which addresses
 * and senders are taken in, how an entry differs from its record, the limit of twenty entries, the
 * alarm restarting on each new entry, and two stations sharing one file.
 */
#include "skua_rig.h"

#include <gtest/gtest.h>

using namespace navlo;
using namespace navlo::skua;

namespace {

const QString kOwn = "211345600";
const QString kGroup = "021134560";
const QString kOther = "211000001";

// A category 5 record to all ships with nature 3; type and subtype choose an alert (6/1), a relay
// to all (4/7) or a relay to one station (4/8).
SkuaCall distress_from(const QString& sender, std::uint8_t type, std::uint8_t subtype) {
    SkuaCall c = call_to(kAllShips, sender, 5);
    c.type = type;
    c.subtype = subtype;
    c.nature = 3;
    c.handled = 1;   // the sender's own flags must not travel
    c.relay = 1;
    return c;
}

// A station with its own MMSI and one group, hearing the records appended at 500 ms.
struct Station {
    // Group slot 3 holds kGroup, so calls to that MMSI count as addressed here.
    SkuaRig rig{{.arguments = {"/TEST", "/MMSI=" + kOwn}, .stored = [](DeviceState& s) { s.groups[3] = kGroup; }}};
    std::vector<QString> heard;   // senders, as the received lists show them, newest first
    void hear(const std::vector<SkuaCall>& calls, std::int64_t run_ms = 2000) {
        // calls is copied into the action and appended as one batch at 500 ms.
        rig.at(500, [&, calls] { rig.append(calls); });
        rig.run_for(run_ms);
    }
};

// Taken in are calls to the own MMSI, to all ships and to a group slot, and distress records go to
// their own list. Skipped are calls to other addresses (reading goes on with the next record),
// anything sent from the own MMSI, even to all ships, and category 0.
TEST(SkuaReception, WhichRecordsAreTakenIn) {
    const struct {
        const char* what;
        std::vector<SkuaCall> appended;
        std::vector<QString> ordinary;   // senders in the received-call list, newest first
        std::vector<QString> distress;
    } rows[] = {
        {"own MMSI", {call_to(kOwn, "211000002")}, {"211000002"}, {}},
        {"all ships", {call_to(kAllShips, "211000003")}, {"211000003"}, {}},
        {"a group slot", {call_to(kGroup, "211000004")}, {"211000004"}, {}},
        {"another MMSI is skipped and the next record read",
         {call_to(kOther, "211000005"), call_to(kOwn, "211000006")}, {"211000006"}, {}},
        {"own sender, also to all ships", {call_to(kOwn, kOwn), call_to(kAllShips, kOwn)}, {}, {}},
        {"category 0", {call_to(kOwn, "211000007", 0)}, {}, {}},
        {"distress", {distress_from("211000008", 6, 1)}, {}, {"211000008"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Station st;
        st.hear(row.appended);
        const DeviceState& s = st.rig.dev->state();
        std::vector<QString> ordinary, distress;
        // Empty slots have category 0, so each list comes out as the senders of its filled
        // entries, newest first.
        for (const SkuaCall& c : s.received)
            if (c.category != 0) ordinary.push_back(c.sender);
        for (const SkuaCall& c : s.received_distress)
            if (c.category != 0) distress.push_back(c.sender);
        EXPECT_EQ(ordinary, row.ordinary);
        EXPECT_EQ(distress, row.distress);
        // The alarm is on exactly when either list gained an entry.
        EXPECT_EQ(st.rig.dev->alarm(), !row.ordinary.empty() || !row.distress.empty());
    }
}

TEST(SkuaReception, AnEntryIsTheRecordAsThisStationsNewCall) {
    const struct {
        const char* what;
        SkuaCall call;
        bool distress;
        std::uint8_t relay;
    } rows[] = {
        {"selective call", call_to(kOwn, kOther), false, 0},
        {"distress alert with the sender's handled and relay bytes", distress_from(kOther, 6, 1), true, 0},
        {"relay to all ships", distress_from(kOther, 4, 7), true, 1},
        {"relay to one station", distress_from(kOther, 4, 8), true, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        SkuaCall sent = row.call;
        sent.handled = 1;
        // Marker bytes in the reserved fields must come through, because expected starts as a copy
        // of sent.
        sent.reserved_a[5] = 0x5A;
        sent.reserved_b[11] = 0xA5;
        sent.received = {9, 9, 1999, 9, 9, 9};   // a sender's stamp is not ours
        Station st;
        int list_opened = 0;
        // The hook for the list the entry lands in, 7 for distress and kNext otherwise, must run
        // once for the reception.
        st.rig.dev->set_menu(row.distress ? 7 : kNext, [&] { ++list_opened; });
        st.hear({sent});
        const DeviceState& s = st.rig.dev->state();
        const SkuaCall& entry = row.distress ? s.received_distress[0] : s.received[0];
        SkuaCall expected = sent;
        expected.handled = 0;
        // Only distress entries get relay rewritten, to 0 for an alert and 1 for a relay; other
        // entries keep the record's value.
        expected.relay = row.distress ? row.relay : sent.relay;
        // Local 12:00:00.600 at the first pass after the append, UTC 2 h behind.
        expected.received = {1, 6, 2026, 10, 0, 0};
        EXPECT_EQ(entry, expected);
        EXPECT_EQ(st.rig.dev->received_distress(), row.distress);
        EXPECT_EQ(list_opened, 1);
    }
}

TEST(SkuaReception, TheTwentyFirstCallPushesTheOldestOut) {
    Station st;
    std::vector<SkuaCall> calls;
    // Senders 211000001 to 211000021, the last two digits zero-padded. After all 21, the newest is
    // first and 211000001 has dropped off the end.
    for (int i = 1; i <= 21; ++i) calls.push_back(call_to(kOwn, QString("2110000%1").arg(i, 2, 10, QChar('0'))));
    st.hear(calls, 3000);
    const DeviceState& s = st.rig.dev->state();
    EXPECT_EQ(s.received.front().sender, "211000021");
    EXPECT_EQ(s.received.back().sender, "211000002");
}

TEST(SkuaReception, EveryReceptionAndInjectionStartsANewAlarm) {
    Station st;
    std::vector<int> beeps_after;
    // Setting the count to kAlarmBeeps marks the alarm as finished before each arrival, so a
    // reading of 0 afterwards shows the arrival restarted it.
    const auto finished_alarm = [&] { st.rig.dev->set_alarm_beeps(kAlarmBeeps); };
    const auto note = [&] { beeps_after.push_back(st.rig.dev->alarm_beeps()); };
    st.rig.at(400, finished_alarm);
    st.rig.at(500, [&] { st.rig.append({call_to(kOwn, kOther)}); });
    st.rig.at(700, note);
    st.rig.at(800, finished_alarm);
    st.rig.at(900, [&] { st.rig.append({call_to(kAllShips, kOther)}); });
    st.rig.at(1100, note);
    st.rig.at(1200, finished_alarm);
    st.rig.at(1300, [&] { st.rig.dev->inject_received(distress_from(kOther, 6, 1)); });
    st.rig.at(1500, note);
    st.rig.run_for(2000);
    EXPECT_EQ(beeps_after, (std::vector<int>{0, 0, 0}));
}

// Two stations on one exchange file: the second runs inside a scripted action of the first.
TEST(SkuaReception, StationsHearEachOtherButNotThemselves) {
    Station a;
    SkuaRig b({.arguments = {"/TEST", "/MMSI=211000009"}});
    b.join_exchange(a.rig);
    a.rig.at(300, [&] {
        // B appends 200 ms into its own run, nested in A's action at 300 ms. Both stations read
        // the same file, but B leaves out its own call, so its received[0] stays an empty slot.
        b.at(b.host.now_ms() + 200, [&] { b.dev->exchange().append(call_to(kAllShips, "211000009")); });
        b.run_for(1000);
    });
    a.rig.run_for(2000);
    EXPECT_EQ(a.rig.dev->state().received[0].sender, "211000009");
    EXPECT_EQ(b.dev->state().received[0].category, 0);
}

}  // namespace
