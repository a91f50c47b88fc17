/*
 * Tests sending a call from the CALL key's menu on one or two rigs. send_on_call replaces that
 * menu with an action that puts a prepared call in place, calls transmit_call and records the
 * outcome in a Sending. Each test then schedules keys and snapshots on the rig's virtual clock and
 * checks the exchange file, the stored lists, the transcript, the printed text and the radio
 * outlets. FileSizeLimit makes the append fail by capping file size just around transmit_call.
 * TwoStations shares one exchange file and runs B inside a scripted action of A, so A stays frozen
 * while B runs.
 */
#include "skua_rig.h"

#include <QFile>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

using namespace navlo;
using namespace navlo::skua;

namespace {

const QString kOwn = "211345600";
const QString kOther = "211000002";
const QDate kStartDate(2026, 6, 1);
// The rig's clock reads 10:00:00.1 UTC at its start; CALL at 1 s sends at 10:00:01.
const CallTime kSentAt = {1, 6, 2026, 10, 0, 1};

// /TEST with /MMSI= sets the own station; exchange false leaves the rig without an exchange file.
SkuaRigOptions station(const QString& mmsi, std::function<void(DeviceState&)> stored = {}, bool exchange = true) {
    return {.arguments = {"/TEST", "/MMSI=" + mmsi}, .stored = std::move(stored), .exchange = exchange};
}

SkuaCall composed(std::uint8_t type, std::uint8_t subtype, const QString& address, std::uint8_t channel) {
    // The frequencies come from the default state for kStartDate, the same date the rig's clock
    // starts on.
    SkuaCall c = composed_call(1, type, subtype, address, channel);
    take_frequencies(c, default_state(kStartDate).frequencies);
    return c;
}
SkuaCall selective(const QString& to) { return composed(2, 0, to, kNoChannel); }
SkuaCall all_ships(std::uint8_t channel) {
    SkuaCall c = composed(3, 0, kAllShips, channel);
    // The category is overwritten after composing, because composed always uses category 1.
    c.category = 3;
    return c;
}

// What became of a call sent from the CALL key's menu.
struct Sending {
    bool sent = false;
    std::uint8_t key = 0;   // the key code once transmit_call returned
    SkuaCall after;         // the current call then
};

// rig and out are captured by reference and must outlive the run, while call and around are
// copied. around(true) and around(false) bracket transmit_call, so a test can change conditions
// just for the send. key and current_call are read afterwards to tell what ended the send and what
// the call became.
void send_on_call(SkuaRig& rig, const SkuaCall& call, Sending& out, std::function<void(bool)> around = {}) {
    rig.dev->set_menu(kCall, [&rig, call, &out, around] {
        rig.dev->current_call() = call;
        if (around) around(true);
        out.sent = rig.dev->transmit_call();
        if (around) around(false);
        out.key = rig.dev->key();
        out.after = rig.dev->current_call();
    });
}

std::vector<SkuaCall> listed(const std::array<SkuaCall, 5>& transmitted) {
    std::vector<SkuaCall> calls;
    // Category 0 marks an unused slot, so only filled entries are returned.
    for (const SkuaCall& c : transmitted)
        if (c.category != 0) calls.push_back(c);
    return calls;
}

// Writing more than `bytes` into any file fails (a full disk), even for root.
class FileSizeLimit {
public:
    void set(rlim_t bytes) {
        // Saves the current limit and the SIGXFSZ handler. It then ignores the signal, so an
        // oversized write fails with EFBIG instead of ending the process, and lowers only the soft
        // limit.
        getrlimit(RLIMIT_FSIZE, &saved_);
        handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    void lift() {
        // Restores what set saved, so it must follow set.
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, handler_);
    }

private:
    rlimit saved_{};
    void (*handler_)(int) = SIG_DFL;
};

TEST(SkuaTransmit, ASentCallIsAppendedListedAndPrintedOnlyWhenItWentOut) {
    const struct {
        const char* what;
        bool exchange;
        bool append_fails;
    } rows[] = {
        {"exchange active", true, false},
        {"exchange inactive: nothing to fail", false, false},
        {"the append fails", true, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        SkuaRig rig(station(kOwn, {}, row.exchange));
        const SkuaCall call = selective(kOther);
        Sending s;
        FileSizeLimit limit;
        send_on_call(rig, call, s, [&](bool before) {
            if (!row.append_fails) return;
            if (before) limit.set(0);
            else limit.lift();
        });
        std::vector<SkuaCall> appended;
        rig.key(1000, kCall);
        // The file is read at 8 s, before RESET ends the wait.
        rig.at(8000, [&] { appended = records_in(rig.exchange_path()); });
        rig.key(9000, kReset);   // ends the wait for an answer
        rig.run_for(10000);

        // Expected record: the composed call stamped with kSentAt, with the own MMSI as sender
        // only when an exchange file is used.
        SkuaCall sent = call;
        sent.transmitted = kSentAt;
        if (row.exchange) sent.sender = kOwn;
        const bool went_out = !row.append_fails;
        EXPECT_EQ(s.sent, went_out);
        EXPECT_EQ(listed(rig.dev->state().transmitted), went_out ? std::vector{sent} : std::vector<SkuaCall>{});
        EXPECT_EQ(appended, row.exchange && went_out ? std::vector{sent} : std::vector<SkuaCall>{});
        // The first field of the transmit time is the day of kSentAt, 1, after a send; it stays 0
        // when the append failed.
        EXPECT_EQ(s.after.transmitted[0], went_out ? 1 : 0);
        // Even a failed send first shows "transmitting" and prints the call's text.
        EXPECT_TRUE(rig.transcript.contains(screen("transmitting", "selcall      routine")));
        ASSERT_FALSE(rig.text.lines.isEmpty());
        EXPECT_EQ(rig.text.lines.first(), "Call-Type .........: selective call");
        if (went_out) {
            EXPECT_EQ(rig.outlets.transmit_lamps, (std::vector<bool>{true, false}));
            EXPECT_TRUE(rig.transcript.contains(screen("waiting for ackn", "selcall      routine")));
            EXPECT_EQ(s.key, kReset);
        } else {
            EXPECT_TRUE(rig.outlets.transmit_lamps.empty());
            EXPECT_TRUE(rig.transcript.contains(screen("transmit failed", "exchange file error")));
            // The printed error carries the errno value EFBIG that the size cap causes.
            EXPECT_EQ(rig.text.lines.last(), QStringLiteral("** IO-Error Write: %1").arg(EFBIG));
        }
    }
}

TEST(SkuaTransmit, ResetAtManualTuneSendsNothing) {
    // Channel handling 2 asks the user to tune by hand before sending.
    SkuaRig rig(station(kOwn, [](DeviceState& s) { s.channel_handling = 2; }));
    SkuaCall repeat = selective(kOther);
    repeat.transmitted = {2, 5, 2026, 8, 30, 0};   // an earlier call sent again
    Sending s;
    send_on_call(rig, repeat, s);
    std::vector<SkuaCall> appended;
    rig.key(1000, kCall);
    rig.key(2000, kReset);   // at "manual tune"
    rig.key(3000, kSos);     // ignored at "it is not possible"
    rig.key(4000, kReset);
    rig.at(5000, [&] { appended = records_in(rig.exchange_path()); });
    rig.run_for(6000);

    EXPECT_TRUE(rig.transcript.contains(screen("manual tune then:ENT", "channel #: 70")));
    EXPECT_TRUE(rig.transcript.contains(screen("it is not possible", "to control the radio")));
    EXPECT_FALSE(s.sent);
    EXPECT_EQ(s.key, kReset);
    EXPECT_TRUE(appended.empty());
    EXPECT_TRUE(listed(rig.dev->state().transmitted).empty());
    // Nothing went out, so the repeated call keeps its earlier transmit time and no call text is
    // printed.
    EXPECT_EQ(s.after.transmitted, repeat.transmitted);
    EXPECT_TRUE(rig.text.lines.filter("Call-Type").isEmpty());
    // Six beeps of the alarm remind the user to tune.
    EXPECT_TRUE(rig.dev->alarm());
    EXPECT_EQ(rig.dev->alarm_beeps(), kAlarmBeeps - 6);
}

TEST(SkuaTransmit, ChannelHandlingAroundAnAllShipsCall) {
    const struct {
        const char* what;
        int handling;
        int radio;
        const char* keys;   // after CALL
        std::vector<int> channels;   // what the radio was told, from the start
        bool warned;
    } rows[] = {
        {"sets 70 to send, then the working channel", 1, 16, "", {16, 70, 6}, false},
        {"asks, ENT sends", 2, 16, "ENT", {16}, false},
        {"just sends", 3, 16, "", {16}, false},
        {"warns off channel 70", 4, 16, "", {16}, true},
        {"no warning on channel 70", 4, 70, "", {70}, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        SkuaRig rig(station(kOwn, [&](DeviceState& s) {
            s.channel_handling = std::uint8_t(row.handling);
            s.radio_channel = std::uint8_t(row.radio);
        }));
        Sending s;
        send_on_call(rig, all_ships(6), s);
        rig.key(1000, kCall);
        std::int64_t t = 1500;
        // Keys after CALL fall at 2000, 2500 and so on.
        for (int k : key_codes(row.keys)) rig.key(t += 500, k);
        rig.run_for(8000);
        EXPECT_TRUE(s.sent);
        EXPECT_EQ(rig.outlets.channels, row.channels);
        EXPECT_EQ(rig.outlets.message_boxes,
                  row.warned ? QStringList{"Sie haben vergessen auf dem UKW-Gerät Kanal 70 einzustellen."}
                             : QStringList{});
    }
}

TEST(SkuaTransmit, MissingPartsAreAskedForAndAnIncompleteCallIsNotSent) {
    SkuaCall dialphone = selective("002113100");
    dialphone.type = 1;
    dialphone.telephone = "12";
    SkuaCall group = composed(4, 1, "000000000", 8);
    const struct {
        const char* what;
        SkuaCall call;
        const char* keys;
        QString entry;   // the entry shown, empty for none
        bool sent;
        int key;             // when not sent
        QString address;
        int channel;
        QString telephone;
    } rows[] = {
        {"group address 000000000", group, "", "", false, kNoKey, kNotEntered, 8, ""},
        {"group address asked for", composed(4, 1, kNotEntered, 8), "RESET", screen("group MMSI #", "_________"),
         false, kReset, kNotEntered, 8, ""},
        {"address asked for, RESET keeps its key", selective(kNotEntered), "RESET",
         screen("radio station MMSI #", "_________"), false, kReset, kNotEntered, kNoChannel, ""},
        {"address typed", selective(kNotEntered), "2 1 1 0 0 0 0 0 2 ENT", screen("radio station MMSI #", "_________"),
         true, 0, kOther, kNoChannel, ""},
        {"channel typed", all_ships(kNoChannel), "0 6 ENT", screen("working channel", "CH__"), true, 0,
         kAllShips, 6, ""},
        {"channel left empty", all_ships(kNoChannel), "ENT", screen("working channel", "CH__"), false,
         kNoKey, kAllShips, kNoChannel, ""},
        {"number recalled", dialphone, "1 ENT ENT", screen("dialnumber", "TN#:________________"), true, 0,
         "002113100", kNoChannel, "0987654321"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        SkuaRig rig(station(kOwn));
        Sending s;
        send_on_call(rig, row.call, s);
        std::vector<SkuaCall> appended;
        rig.key(1000, kCall);
        std::int64_t t = 1500;
        // Keys fall 100 ms apart from 1600; the file is read 4 s after the last key, and the run
        // ends a second later.
        for (int k : key_codes(row.keys)) rig.key(t += 100, k);
        rig.at(t + 4000, [&] { appended = records_in(rig.exchange_path()); });
        rig.run_for(t + 5000);

        EXPECT_EQ(s.sent, row.sent);
        if (!row.sent) {
            EXPECT_EQ(s.key, row.key);
        }
        EXPECT_EQ(appended.size(), row.sent ? 1u : 0u);
        EXPECT_EQ(s.after.address, row.address);
        EXPECT_EQ(s.after.working_channel, row.channel);
        // Where no number is expected, the call's own telephone must come out unchanged.
        EXPECT_EQ(s.after.telephone, row.telephone.isEmpty() ? row.call.telephone : row.telephone);
        if (!row.entry.isEmpty()) {
            EXPECT_TRUE(rig.transcript.contains(row.entry)) << rig.transcript.join('\n').toStdString();
        }
    }
}

TEST(SkuaTransmit, TelephoneConnectionTriesTwiceInItsOwnTime) {
    SkuaRig rig(station(kOwn));
    SkuaCall call = selective("002113100");
    call.type = 1;
    call.telephone = "01234567890";
    Sending s;
    send_on_call(rig, call, s);
    std::vector<std::pair<std::int64_t, QString>> shown;
    const auto transcript = rig.host.on_display;
    // Wraps the rig's transcript hook: the original still runs first, and each new transcript
    // entry is recorded with its time.
    rig.host.on_display = [&, transcript] {
        const qsizetype before = rig.transcript.size();
        transcript();
        if (rig.transcript.size() > before) shown.emplace_back(rig.host.now_ms(), rig.transcript.back());
    };
    rig.key(1000, kCall);
    rig.key(25000, kEnt);   // leaves "no connection"
    rig.run_for(26000);

    const struct {
        QString screen;
        int seconds;   // how long it stands, at most and more than one less
    } steps[] = {
        {screen("transmitting", "dialphone call"), 3},
        {screen("waiting for ackn", "dialphone call"), 5},
        {screen("no acknowledge call", "received"), 1},
        {screen("transmitting", "dialphone call"), 3},
        {screen("waiting for ackn", "dialphone call"), 5},
        {screen("no connection - WAIT", "15 min - repeat call"), 0},
    };
    // The sequence is located from the first "transmitting" screen, since earlier screens vary.
    const auto first = std::find_if(shown.begin(), shown.end(), [&](const auto& p) { return p.second == steps[0].screen; });
    ASSERT_GE(shown.end() - first, std::ptrdiff_t(std::size(steps)));
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(steps[i].screen.toStdString());
        EXPECT_EQ(first[i].second, steps[i].screen);
        if (!steps[i].seconds) continue;
        const std::int64_t stood = first[i + 1].first - first[i].first;
        // Each step stands more than one second less than its seconds and at most its seconds plus
        // kPassWaitMs. For example, "waiting for ackn" stands more than 4000 ms and at most 5000 +
        // kPassWaitMs ms.
        EXPECT_GT(stood, (steps[i].seconds - 1) * 1000);
        EXPECT_LE(stood, steps[i].seconds * 1000 + kPassWaitMs);   // seen at the next pass
    }
    // After "no connection", the device returns to the watch screen.
    EXPECT_EQ(first[std::size(steps)].second.left(20), kOnWatch.leftJustified(20));
    // Both attempts light and clear the transmit lamp, but the transmitted list holds the call
    // only once.
    EXPECT_EQ(rig.outlets.transmit_lamps, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(listed(rig.dev->state().transmitted).size(), 1u);
}

TEST(SkuaTransmit, ListsAreSavedAsTheyChangeExceptInAResetRun) {
    for (const bool reset : {false, true}) {
        SCOPED_TRACE(reset ? "/RESET" : "normal run");
        SkuaRigOptions options = station(kOwn, [](DeviceState& s) { s.tone_pitch = 1000; });
        if (reset) options.arguments << "/RESET";
        SkuaRig rig(options);
        const QByteArray before = rig.stored_bytes();
        Sending s;
        send_on_call(rig, all_ships(6), s);
        QByteArray after_injection, after_sending;
        rig.at(500, [&] { rig.dev->inject_call(1, 1); });
        rig.at(800, [&] { after_injection = rig.stored_bytes(); });
        rig.key(900, kReset);   // leaves the list of received calls the injection opened
        rig.key(1000, kCall);
        rig.at(6000, [&] { after_sending = rig.stored_bytes(); });
        rig.run_for(7000);

        ASSERT_TRUE(s.sent);
        if (reset) {
            // A /RESET run leaves the stored file untouched while it runs; a normal run rewrites
            // it after the injected call and again after the send.
            EXPECT_EQ(after_injection, before);
            EXPECT_EQ(after_sending, before);
        } else {
            const DeviceState injected = decode_state(after_injection, kStartDate);
            EXPECT_NE(injected.received[0].category, 0);
            EXPECT_EQ(injected.transmitted[0].category, 0);
            EXPECT_EQ(decode_state(after_sending, kStartDate).transmitted[0], rig.dev->state().transmitted[0]);
        }
        // At the end both runs store exactly the final state.
        EXPECT_EQ(rig.stored_bytes(), encode_state(rig.dev->state()));   // and at the end in both
    }
}

// Two stations on one exchange file: B runs inside a scripted action of A.
struct TwoStations {
    const QString a_mmsi = "211000010", b_mmsi = "211000020";
    // b's constructor rebuilds its device on a's file, so menus must be set after TwoStations is
    // built, as send_on_call does.
    SkuaRig a{station(a_mmsi)};
    SkuaRig b{station(b_mmsi)};
    Sending a_sent, b_sent;
    TwoStations() { b.join_exchange(a); }
    void b_runs_at(std::int64_t t, std::int64_t ms) {
        // B's whole run happens inside A's action; A's clock and device stay at t until B's
        // run_for returns.
        a.at(t, [this, ms] { b.run_for(ms); });
    }
};

std::vector<QString> senders(const std::array<SkuaCall, 20>& list) {
    std::vector<QString> s;
    for (const SkuaCall& c : list)
        if (c.category != 0) s.push_back(c.sender);
    return s;
}

TEST(SkuaTransmitBetweenStations, ASelectiveCallReachesItsStation) {
    // A sends at 1 s. B runs for 2 s from A's 6 s, while A waits for an answer, and reads A's
    // record; RESET at 7 s ends A's wait.
    TwoStations st;
    SkuaCall call = selective(st.b_mmsi);
    call.working_channel = 72;
    send_on_call(st.a, call, st.a_sent);
    st.a.key(1000, kCall);
    st.b_runs_at(6000, 2000);
    st.a.key(7000, kReset);
    st.a.run_for(8000);

    ASSERT_TRUE(st.a_sent.sent);
    // B's first received slot holds A's call with its sender, working channel and send time.
    const SkuaCall& r00 = st.b.dev->state().received[0];
    EXPECT_EQ(r00.sender, st.a_mmsi);
    EXPECT_EQ(r00.working_channel, 72);
    EXPECT_EQ(r00.transmitted, kSentAt);
}

TEST(SkuaTransmitBetweenStations, AnAllShipsCallReachesTheOtherNotTheSender) {
    TwoStations st;
    send_on_call(st.a, all_ships(6), st.a_sent);
    st.a.key(1000, kCall);
    st.b_runs_at(6000, 2000);
    st.a.run_for(9000);

    ASSERT_TRUE(st.a_sent.sent);
    // Although A reads the same file, its own all-ships record does not enter its received list.
    EXPECT_EQ(senders(st.b.dev->state().received), std::vector<QString>{st.a_mmsi});
    EXPECT_TRUE(senders(st.a.dev->state().received).empty());
}

TEST(SkuaTransmitBetweenStations, AnAbleAnswerEndsTheWaitAndTunesTheRadio) {
    TwoStations st;
    send_on_call(st.a, selective(st.b_mmsi), st.a_sent);
    SkuaCall able = composed(5, 1, st.a_mmsi, 8);
    able.answer = 1;
    send_on_call(st.b, able, st.b_sent);
    // B's keys are on B's own clock, which starts only when B runs inside A's action at 6 s. At
    // B's 300 ms RESET leaves the list A's call opened, and at 500 ms CALL sends the able answer.
    st.b.key(300, kReset);   // leaves the list of received calls A's call opened
    st.b.key(500, kCall);
    st.a.key(1000, kCall);
    st.b_runs_at(6000, 5000);
    st.a.run_for(9000);

    ASSERT_TRUE(st.b_sent.sent);
    ASSERT_TRUE(st.a_sent.sent);
    EXPECT_EQ(st.a_sent.key, kCallReceived);   // the answer, not RESET, ended the wait
    EXPECT_EQ(senders(st.a.dev->state().received), std::vector<QString>{st.b_mmsi});
    ASSERT_FALSE(st.a.outlets.channels.empty());
    // A tunes to the answer's working channel 8, both on the radio outlet and in its stored state.
    EXPECT_EQ(st.a.outlets.channels.back(), 8);
    EXPECT_EQ(st.a.dev->state().radio_channel, 8);
}

}  // namespace
