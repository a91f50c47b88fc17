// The received calls and received distress calls, key by key: answering,
// automatic acknowledgement, distress acknowledgement and relay, between two
// stations on one exchange file and for one station hearing made-up calls.
#include "device/list_entries.h"
#include "skua_rig.h"

#include <gtest/gtest.h>

using namespace navlo;
using namespace navlo::skua;

namespace {

const QString kA = "211000010", kB = "211000020";
const QString kOwn = "211345600", kOther = "211000002";
const Position kOwnPosition{7, 30, 'N', 54, 12, 'E', 10, 0};
const Position kAlertPosition{5, 25, 'N', 55, 12, 'E', 9, 30};

// Every station runs with /TEST and its MMSI; stored edits the saved device state the rig starts
// from.
SkuaRigOptions station(const QString& mmsi, std::function<void(DeviceState&)> stored = {}) {
    return {.arguments = {"/TEST", "/MMSI=" + mmsi}, .stored = std::move(stored)};
}

// One key per digit, separated by spaces as the key scripts expect; "211" becomes "2 1 1".
QString typed(const QString& digits) {
    QStringList keys;
    for (QChar c : digits) keys << QString(c);
    return keys.join(' ');
}

// The calls `sender` appended to the exchange file by `at` (the file goes when its station closes).
void collect_sent(SkuaRig& rig, std::int64_t at, const QString& sender, std::vector<SkuaCall>& out) {
    // rig and out are captured by reference and must outlive the run. Clearing first leaves only
    // what the file holds at `at`, with no doubles from an earlier read.
    rig.at(at, [&rig, sender, &out] {
        out.clear();
        for (const SkuaCall& c : records_in(rig.exchange_path()))
            if (c.sender == sender) out.push_back(c);
    });
}

// All screens shown so far, one per line, for failure messages.
QString transcript_of(const SkuaRig& rig) { return rig.transcript.join('\n'); }

// A's selective call to B, keyed digit by digit, its working channel 08 set in the pager.
const QString kSelectiveCallToB =
    "CALL ENT NEXT ENT " + typed(kB) + " ENT NEXT NEXT NEXT NEXT NEXT NEXT CLR 0 8 ENT ENT CALL";

// b joins a's exchange file, so B reads the call A appends and A reads B's answer.
struct TwoStations {
    SkuaRig a;
    SkuaRig b;
    explicit TwoStations(std::function<void(DeviceState&)> b_stored = {})
        : a(station(kA)), b(station(kB, std::move(b_stored))) {
        b.join_exchange(a);
    }
    // A keys its call, B runs for a while once it went out, then A goes on.
    void run(const QString& b_keys) {
        // A keys its call from 1000 ms. At A's 9000 ms, B runs its whole 12000 ms inside A's
        // action: it samples its alarm at 500 ms, types from 1000 ms and collects its own records
        // at 11900 ms, just before it stops. A then runs on to 12000 ms and reads B's answer.
        a.type(1000, kSelectiveCallToB);
        b.type(1000, b_keys);
        b.at(500, [this] { b_alarm_on_reception = b.dev->alarm(); });
        collect_sent(b, 11900, kB, b_sent);
        a.at(9000, [this] { b.run_for(12000); });
        a.run_for(12000);
    }
    bool b_alarm_on_reception = false;
    std::vector<SkuaCall> b_sent;
};

void expect_answered_and_tuned(const TwoStations& st) {
    // B's entry for A's call keeps the proposed channel 8 and is marked handled after the answer.
    const SkuaCall& r00 = st.b.dev->state().received[0];
    EXPECT_EQ(r00.sender, kA);
    EXPECT_EQ(r00.working_channel, 8);
    EXPECT_TRUE(st.b_alarm_on_reception);
    EXPECT_EQ(r00.handled, 1);

    const SkuaCall& answer = st.a.dev->state().received[0];
    EXPECT_EQ(answer.sender, kB);
    // A lists B's answer as an able acknowledgement and has moved its radio to that channel.
    EXPECT_EQ(list_entry(ListKind::Received, 0, answer, st.a.dev->natures()).line2, "selcall ackn    able");
    EXPECT_EQ(st.a.dev->state().radio_channel, 8);
    // The wait ended with the answer, not with a key.
    EXPECT_TRUE(st.a.transcript.filter("waiting for ackn").size() >= 1);
    EXPECT_FALSE(st.a.transcript.back().startsWith("waiting for ackn")) << transcript_of(st.a).toStdString();
}

TEST(SkuaReceived, AnsweredByKeysTheCallerTunesToTheChannel) {
    TwoStations st;
    st.run("CALL 0 CALL");
    expect_answered_and_tuned(st);
    // B's only record in the file is its acknowledgement to A.
    const std::vector<SkuaCall>& answers = st.b_sent;
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].address, kA);
    EXPECT_EQ(answers[0].type, 5);
    EXPECT_EQ(answers[0].subtype, 1);
    EXPECT_EQ(answers[0].answer, 1);
    EXPECT_EQ(answers[0].category, 1);
}

TEST(SkuaReceived, AnsweredAutomaticallyWithoutAKey) {
    // With auto_ack_selective set, B answers with no keys at all.
    TwoStations st([](DeviceState& s) { s.auto_ack_selective = 1; });
    st.run("");
    expect_answered_and_tuned(st);
    // Channel setting 1: B's radio goes to the proposed channel as well.
    EXPECT_EQ(st.b.dev->state().radio_channel, 8);
}

// One station hears a call at 500 ms with its automatic acknowledgements on.
TEST(SkuaReceived, AutomaticAcknowledgementByKindOfCall) {
    // A type 4 call with the given subtype and no working channel, as the polling and
    // position-request rows need.
    const auto special = [](std::uint8_t subtype) {
        SkuaCall c = call_to(kOwn, kOther);
        c.type = 4;
        c.subtype = subtype;
        c.working_channel = kNoChannel;
        return c;
    };
    // Without a working channel a selective call is not answered automatically.
    SkuaCall no_channel = call_to(kOwn, kOther);
    no_channel.working_channel = kNoChannel;
    const struct {
        const char* what;
        SkuaCall heard;
        bool answered;
        std::uint8_t type, subtype, communication_type;
        std::uint8_t channel;
        bool carries_position;
    } rows[] = {
        {"selective call", call_to(kOwn, kOther), true, 5, 1, 1, 72, false},
        {"selective call without channel", no_channel, false},
        {"polling call", special(3), true, 4, 3, 3, kNoChannel, false},
        {"position request", special(4), true, 4, 4, 1, kNoChannel, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // All three automatic acknowledgements are on, and an own position gives the position
        // reply something to carry.
        SkuaRig rig(station(kOwn, [](DeviceState& s) {
            s.auto_ack_selective = s.auto_ack_polling = s.auto_ack_position = 1;
            s.own_position = kOwnPosition;
        }));
        rig.at(500, [&] { rig.append({row.heard}); });
        rig.key(8000, kReset);   // ends a wait for an answer
        std::vector<SkuaCall> sent;
        // Read at 8900 ms, after the reset at 8000 and before the run stops at 9000.
        collect_sent(rig, 8900, kOwn, sent);
        rig.run_for(9000);

        // Rows that are not answered leave their other fields unset, so they stop after checking
        // handled and that nothing was sent.
        EXPECT_EQ(rig.dev->state().received[0].handled, row.answered ? 1 : 0);
        if (!row.answered) {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].address, kOther);
        EXPECT_EQ(sent[0].answer, 1);
        // The reply type follows the call heard: 5/1 to a selective call, and type 4 with the
        // heard subtype to polling and position requests.
        EXPECT_EQ(std::pair(sent[0].type, sent[0].subtype), std::pair(row.type, row.subtype));
        EXPECT_EQ(sent[0].communication_type, row.communication_type);
        EXPECT_EQ(sent[0].working_channel, row.channel);
        if (row.carries_position) {
            EXPECT_EQ(sent[0].position, kOwnPosition);
        }
        // After an automatic answer the station is back on watch.
        EXPECT_TRUE(rig.transcript.back().startsWith(kOnWatch)) << transcript_of(rig).toStdString();
    }
}

TEST(SkuaReceived, CallRepliesOrComposesByTheEntry) {
    // The compose menu and the notice that nothing is left to acknowledge, as the rows expect them
    // on screen.
    const QString compose = screen("edit:ENT;repeat:CALL", "send saved call:0..9");
    const QString no_reason = screen("no reason to send an", "acknowledge call");
    SkuaCall all_ships = call_to(kAllShips, kOther);
    all_ships.type = 3;
    const struct {
        const char* what;
        SkuaCall heard;
        QString keys;
        QString shown;   // on the way
        std::optional<std::pair<std::uint8_t, std::uint8_t>> reply;   // subtype and information sent
    } rows[] = {
        {"all ships call", all_ships, "CALL", compose},
        {"a second CALL on an answered call", call_to(kOwn, kOther), "CALL 0 CALL CALL", no_reason,
         std::pair<std::uint8_t, std::uint8_t>{1, 1}},
        {"unable, busy", call_to(kOwn, kOther), "CALL 1 NEXT ENT CALL",
         screen("unable to comply", "busy"), std::pair<std::uint8_t, std::uint8_t>{2, 1}},
    };
    // An all ships call has nothing to answer, so CALL goes to the compose menu and sends nothing.
    // On a selective call to this station, CALL 0 CALL sends an able answer (subtype 1), and a
    // further CALL shows the notice. CALL 1 sends unable (subtype 2) with information 1 for busy.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        SkuaRig rig(station(kOwn));
        rig.at(500, [&] { rig.append({row.heard}); });
        std::vector<SkuaCall> sent;
        collect_sent(rig, 9000, kOwn, sent);
        rig.run_script(row.keys, 8000);
        EXPECT_TRUE(rig.transcript.contains(row.shown)) << transcript_of(rig).toStdString();
        if (!row.reply) {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].address, kOther);
        EXPECT_EQ(std::pair(sent[0].subtype, sent[0].information), *row.reply);
        // The answer proposes the heard call's channel 72.
        EXPECT_EQ(sent[0].working_channel, 72);
    }
    // After the notice, the compose menu.
    SkuaRig rig(station(kOwn));
    rig.at(500, [&] { rig.append({call_to(kOwn, kOther)}); });
    rig.run_script("CALL 0 CALL CALL", 8000);
    const auto at = rig.transcript.indexOf(no_reason);
    ASSERT_GE(at, 0);
    EXPECT_EQ(rig.transcript.mid(at + 1).first(), compose);
    // The notice stays up at least 2000 ms (3000 - 1000) before the compose menu replaces it.
    EXPECT_GE(rig.shown_at[at + 1] - rig.shown_at[at], 3000 - 1000);
}

TEST(SkuaReceived, DetailsOfAReceivedCall) {
    SkuaRig rig(station(kOwn));
    rig.at(500, [&] { rig.append({call_to(kOwn, kOther)}); });
    // ENT opens the details of the newest received call; each NEXT shows the next page.
    rig.run_script("ENT NEXT NEXT NEXT NEXT NEXT NEXT NEXT", 2000);
    const QStringList expected = {
        screen("type of call", "selcall"),
        screen("transmitter MMSI #", kOther),
        screen("priority", "routine"),
        screen("additional info", information_name(5)),
        screen("working channel", "CH72"),
    };
    for (const QString& s : expected) EXPECT_TRUE(rig.transcript.contains(s)) << s.toStdString();
    EXPECT_EQ(rig.transcript.filter("call received").size(), 1);
    EXPECT_EQ(rig.transcript.filter("type of call").size(), 2);   // NEXT cycles back to the first page
}

// ---- distress ----

SkuaCall alert_from(const QString& sender, std::uint8_t type = 6) {
    // A distress alert from sender with nature 2 and a fixed position; the injected case passes
    // type 3, and the file case uses the default 6.
    SkuaCall c = composed_call(5, type, 1, kAllShips, 16);
    c.sender = sender;
    c.nature = 2;
    c.position = kAlertPosition;
    return c;
}

// A relay to all ships about in_distress, with nature 3 and no position, so its details show "no
// position".
SkuaCall relay_about(const QString& in_distress) {
    SkuaCall c = composed_call(5, 4, 7, kAllShips, 16);
    c.sender = "002113200";
    c.distress_mmsi = in_distress;
    c.nature = 3;
    return c;
}

TEST(SkuaReceivedDistress, AnAlertBlinksUntilClr) {
    // Both ways of arriving, the exchange file and inject_received, must blink, and one CLR must
    // stop both the blinking and the alarm.
    for (const bool injected : {false, true}) {
        SCOPED_TRACE(injected ? "injected (type 3)" : "from the exchange file");
        SkuaRig rig(station(kOwn));
        rig.at(500, [&] {
            if (injected) rig.dev->inject_received(alert_from(kOther, 3));
            else rig.append({alert_from(kOther)});
        });
        bool before = false, after = true;
        rig.at(1500, [&] { before = rig.dev->blinking(); });
        rig.key(2000, kClr);
        rig.at(2500, [&] { after = rig.dev->blinking(); });
        rig.run_for(3000);
        EXPECT_TRUE(before);
        EXPECT_FALSE(after);
        EXPECT_FALSE(rig.dev->alarm());
        // The last screen ends with the show/acknowledge prompt padded to the 20-character line.
        EXPECT_TRUE(rig.transcript.back().endsWith(QString("show:ENT   ackn:CALL").leftJustified(20)));
    }
}

TEST(SkuaReceivedDistress, AcknowledgementsAndRelaysCarryTheAlert) {
    struct Sent {
        std::uint8_t type, subtype;
        QString address;
    };
    // Each step starts from the idle screen, after the call before went out.
    const QString acknowledge = "CALL CALL 4 CALL CALL";
    const QString relay_all = "7 CALL CALL 3 CALL NEXT ENT CALL";
    const struct {
        const char* what;
        QStringList steps;   // 5 s apart
        std::vector<Sent> sent;
        std::uint8_t handled, relay;
    } rows[] = {
        {"acknowledged, then relayed to all ships", {"CLR " + acknowledge, relay_all, "7 CALL"},
         {{6, 101, kAllShips}, {4, 7, kAllShips}}, 1, 1},
        {"relayed to one station", {"CLR CALL CALL 3 CALL ENT " + typed(kOther) + " ENT CALL", "RESET 7 CALL"},
         {{4, 8, kOther}}, 0, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        SkuaRig rig(station(kOwn));
        rig.at(500, [&] { rig.append({alert_from(kOther)}); });
        std::int64_t at = 1000;
        // std::exchange types each step at the old time and moves at on by 5000, so steps start at
        // 1000, 6000 and 11000 ms; at ends 5000 ms after the last step.
        for (const QString& step : row.steps) rig.type(std::exchange(at, at + 5000), step);
        std::vector<SkuaCall> sent;
        // Sent calls are read 3000 ms after that, and the run stops 100 ms later.
        collect_sent(rig, at + 3000, kOwn, sent);
        rig.run_for(at + 3100);

        ASSERT_EQ(sent.size(), row.sent.size()) << transcript_of(rig).toStdString();
        for (std::size_t i = 0; i < sent.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(std::pair(sent[i].type, sent[i].subtype), std::pair(row.sent[i].type, row.sent[i].subtype));
            EXPECT_EQ(sent[i].address, row.sent[i].address);
            // Every acknowledgement and relay copies the alert's category, nature, position and
            // channel 16.
            EXPECT_EQ(sent[i].category, 5);
            EXPECT_EQ(sent[i].nature, 2);
            EXPECT_EQ(sent[i].position, kAlertPosition);
            EXPECT_EQ(sent[i].distress_mmsi, kOther);   // the alert named no other ship: its sender
            EXPECT_EQ(sent[i].working_channel, 16);
        }
        // The alert's own entry records what was done: handled after an acknowledgement, relay
        // after a relay.
        const SkuaCall& d00 = rig.dev->state().received_distress[0];
        EXPECT_EQ(d00.handled, row.handled);
        EXPECT_EQ(d00.relay, row.relay);
        // CALL once more: with both flags nothing is left to send, otherwise the dialogue again.
        const QString last = row.handled && row.relay ? screen("no reason to send an", "relay or ackn call")
                                                      : screen("ships ackn by phone", "CH16");
        // Row 1 has both flags, so its last step's CALL shows the notice once. Row 2 has handled
        // 0, so each of its two steps opens the dialogue, which is shown twice.
        EXPECT_EQ(rig.transcript.filter(last).size(), row.handled && row.relay ? 1 : int(row.steps.size()))
            << transcript_of(rig).toStdString();
    }
}

TEST(SkuaReceivedDistress, CallOnARelayOpensTheAcknowledgementDialogue) {
    SkuaRig rig(station(kOwn));
    // A received relay has relay set to 1 on its entry, yet CALL still opens the acknowledgement
    // dialogue.
    rig.at(500, [&] { rig.dev->inject_received(relay_about("211133560")); });
    rig.run_script("CALL", 1000);
    EXPECT_EQ(rig.dev->state().received_distress[0].relay, 1);
    EXPECT_EQ(rig.transcript.back(), screen("ships ackn by phone", "CH16"));
}

TEST(SkuaReceivedDistress, DetailsOfARelay) {
    SkuaRig rig(station(kOwn));
    rig.at(500, [&] { rig.dev->inject_received(relay_about("211133560")); });
    // The details of a relay name the ship in distress on the type line and again on a page of
    // their own.
    rig.run_script("ENT NEXT NEXT NEXT NEXT NEXT NEXT NEXT", 1000);
    const QStringList expected = {
        screen("type of call", "relay all  211133560"), screen("transmitter MMSI #", "002113200"),
        screen("ship in distress", "211133560"),        screen("distress position", "no position"),
        screen("communication type", communication_type_name(1)),
    };
    for (const QString& s : expected) EXPECT_TRUE(rig.transcript.contains(s)) << transcript_of(rig).toStdString();
}

}  // namespace
