// Fulmar lessons end to end, headless: stations on one exchange folder,
// each with its own virtual clock. A station's device loop runs once; a
// second station runs inside a scripted action of the first, which waits
// meanwhile, as a student waits for the other's answer.
#include "device/display_chars.h"
#include "device/vhf_practice.h"
#include "vhf_rig.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>

using namespace navlo;
using namespace navlo::fulmar;
using namespace navlo::fulmar::test;

namespace {
constexpr int k0 = kDigit0;

// Returns the index-th 100-byte record of RIREZ.DAT in the shared folder, or an empty array if the
// file cannot be opened; an index past the end also yields fewer than 100 bytes.
QByteArray record(const QString& dir, int index) {
    QFile f(dir + "/RIREZ.DAT");
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll().mid(index * 100, 100);
}

// An individual call from A (211001610) to B (211001620): CALL, "Individual
// call", manual entry, B's identity, Routine, the working channel typed in.
std::vector<int> individual_call_to_b(const QString& channel) {
    // The + on std::vector<int> concatenates key lists. Right, Right and two Backspaces clear the
    // proposed channel before the new digits are typed.
    return std::vector<int>{kCall, kDown, kEnt, kEnt} + digits("211001620") +
           std::vector<int>{kEnt, kEnt, kRight, kRight, kBackspace, kBackspace} + digits(channel) +
           std::vector<int>{kEnt, kCallEnt};
}
}  // namespace

TEST(FulmarLesson, AnIndividualCallIsAnsweredUnableBusy) {
    QTemporaryDir dir;
    // A and B share one folder. B's book names A's MMSI "ALPHA", so B sees the name while A sees
    // B's number.
    Ship a(dir.path(), '1');
    Ship b(dir.path(), '2', [](Settings& s) {
        s.set_text("Controller", "ADRMMSI1", "211001610");
        s.set_text("Controller", "ADRNAME1", "ALPHA");
    });
    // keys returns the time after CALL and ENT, from which A's later actions are scheduled.
    const std::int64_t sent = a.keys(0, individual_call_to_b("08"));
    QStringList b_sees, a_sees;
    // At sent + 4000 A's loop runs B's whole session, 6000 ms on B's own clock, before A goes on.
    a.host.at(sent + 4000, [&] {
        // B: the call, ENT, "Unable to comply", "Busy", CALL and ENT.
        b.host.at(500, [&] { b_sees = b.screen(); });
        // ENT opens the call, Down and ENT pick "Unable to comply", two Downs and ENT pick "Busy",
        // then CALL and ENT send the acknowledgement.
        b.keys(500, {kEnt, kDown, kEnt, kDown, kDown, kEnt, kCallEnt});
        b.t.run_for(6000);
    });
    // A looks at sent + 4500, after B's acknowledgement has been written.
    a.host.at(sent + 4500, [&] { a_sees = a.screen(); });
    a.t.run_for(sent + 5000);

    EXPECT_EQ(b_sees.mid(0, 3), (QStringList{"-RCV Individual call-", "", "From: ALPHA"}));
    EXPECT_EQ(b_sees[7], "<CLR§Exit / ENT§OK>");
    EXPECT_EQ(a_sees.mid(0, 5), (QStringList{"-RCV Individual ACK-", "", "From: 211001620", "Unable to comply", "Busy"}));
    const CallRecord& ack = a.e().lists().other[0];
    EXPECT_EQ(ack.type, 2);
    EXPECT_EQ(ack.reply, 1);
    EXPECT_EQ(ack.comply, 0);
    // reason 3 is the code that the received-calls table shows as "Busy".
    EXPECT_EQ(ack.reason, 3);
    EXPECT_EQ(ack.address, "211001610");
}

// Without the 2005 flag, A is on 08 as soon as the able acknowledgement arrives; with it A stays
// on 6 until ENT. Answering with 72 makes B's answer a new individual call (reply 0), and the
// channel checks are then skipped.
TEST(FulmarLesson, AbleOnTheProposedChannelOrANewCallOnAnother) {
    struct Case {
        const char* what;
        bool version_2005;
        const char* channel;   // B's answer
        int a_channel_at_once, a_channel_after_ent;
        int type, reply;
    } cases[] = {
        {"able on 08", false, "08", 8, 8, 2, 1},
        {"able on 08, 2005: only after ENT", true, "08", 6, 8, 2, 1},
        {"72 instead: a new individual call", false, "72", 6, 6, 2, 0},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        Ship a(dir.path(), '1');
        a.t.settings.set_flag("Controller", "2005", c.version_2005);
        Ship b(dir.path(), '2');
        const std::int64_t sent = a.keys(0, individual_call_to_b("08"));
        a.host.at(sent + 4000, [&] {
            // B: ENT, "Able to comply", the channel (08 proposed), CALL and ENT.
            std::vector<int> keys = {kEnt, kEnt};
            // 08 is already proposed, so the channel is retyped only when the case answers with
            // another one.
            if (QString(c.channel) != "08")
                keys = keys + std::vector<int>{kRight, kRight, kBackspace, kBackspace} + digits(c.channel);
            b.keys(500, keys + std::vector<int>{kEnt, kCallEnt});
            b.t.run_for(6000);
        });
        int at_once = 0, after_ent = 0;
        // at_once is sampled at sent + 4500, when A's ENT is also scheduled, and after_ent 300 ms
        // later.
        a.host.at(sent + 4500, [&] { at_once = a.e().radio().shown_number(); });
        a.keys(sent + 4500, {kEnt});
        a.host.at(sent + 4800, [&] { after_ent = a.e().radio().shown_number(); });
        a.t.run_for(sent + 5000);
        const CallRecord& answer = a.e().lists().other[0];
        EXPECT_EQ(answer.type, c.type) << c.what;
        EXPECT_EQ(answer.reply, c.reply) << c.what;
        if (c.reply) {
            EXPECT_EQ(at_once, c.a_channel_at_once) << c.what;
            EXPECT_EQ(after_ent, c.a_channel_after_ent) << c.what;
        }
    }
}

TEST(FulmarLesson, TheAcknowledgedCallIsTheOneChosen) {
    QTemporaryDir dir;
    // push_front leaves the list as E's acknowledgement, the position request, then E, D and C;
    // only the individual calls from C, D and E are candidates.
    Ship b(dir.path(), '2');
    // C, D and E called B, E last; a position request and an acknowledgement are no candidates.
    for (const char* from : {"211000003", "211000004", "211000005"})
        CallLists::push_front(b.e().lists().other, sent_call(from, 2, "211001620", 8));
    CallLists::push_front(b.e().lists().other, sent_call("211000006", 5, "211001620", 16));
    CallRecord ack = sent_call("211000007", 2, "211001620", 8);
    ack.reply = 1;
    CallLists::push_front(b.e().lists().other, ack);
    QStringList offered, others;
    auto list = [&b] {
        QStringList items;
        for (int l = 3; l <= 6; ++l)
            if (!b.line(l).trimmed().isEmpty()) items << b.line(l).remove(kListMarkChar).trimmed();
        return items;
    };
    // CALL, "Individual ACK" (third without GPS), "Other", the first of the others.
    std::int64_t t = b.keys(0, {kCall, kDown, kDown, kEnt});
    b.host.at(t + 50, [&] { offered = list(); });
    t = b.keys(t, {kDown, kEnt});
    b.host.at(t + 50, [&] { others = list(); });
    // ENT chooses D, the first of the others; the ENTs and CALL/ENT then send the acknowledgement,
    // which must be addressed to D.
    b.keys(t, {kEnt, kEnt, kEnt, kCallEnt});
    b.t.run_for(t + 5000);
    EXPECT_EQ(offered, (QStringList{"211000005", "Other"}));
    EXPECT_EQ(others, (QStringList{"211000004", "211000003"}));
    EXPECT_EQ(b.e().lists().sent[0].address, "211000004");
    EXPECT_EQ(b.e().lists().sent[0].reply, 1);
}

TEST(FulmarLesson, APositionRequestIsAnsweredWithENT) {
    QTemporaryDir dir;
    Ship a(dir.path(), '1');
    Ship b(dir.path(), '2');
    // lat 5412 and lon 812 come out on A's screen as "Lat 54°12'N" and "Lon 008°12'E".
    PositionBlock where;
    where.datetime = "202606011130";
    where.hour = 11;
    where.minute = 30;
    where.lat = 5412;
    where.lon = 812;
    b.e().set_own_position(where);
    // CALL, "Position request" (fifth without GPS), manual entry, B, CALL and ENT.
    const std::int64_t sent = a.keys(0, std::vector<int>{kCall, kDown, kDown, kDown, kDown, kEnt, kEnt} +
                                            digits("211001620") + std::vector<int>{kEnt, kCallEnt});
    QStringList b_sees, a_sees;
    a.host.at(sent + 4000, [&] {
        b.host.at(500, [&] { b_sees = b.screen(); });
        b.keys(500, {kEnt});
        b.t.run_for(5000);
    });
    a.host.at(sent + 4500, [&] { a_sees = a.screen(); });
    a.t.run_for(sent + 5000);
    EXPECT_EQ(b_sees[0], "-RCV Pos request-");
    EXPECT_EQ(b_sees[5], "To reply, push ENT");
    EXPECT_EQ(a_sees.mid(0, 6), (QStringList{"-RCV Pos reply-", "", "From: 211001620", "", "Pos : Lat 54°12'N",
                                             "Lon 008°12'E"}));
    // Record 0 of RIREZ.DAT is A's request, so B's reply is record 1. Bytes 1..9 hold the address,
    // byte 30 the type, 33 the reply flag and 82 the mark.
    const QByteArray reply = record(dir.path(), 1);
    ASSERT_EQ(reply.size(), 100);
    EXPECT_EQ(reply.mid(1, 9), "211001610") << "addressed to A";
    EXPECT_EQ(int(reply[30]), 5);
    EXPECT_EQ(int(reply[33]), 1) << "a reply";
    EXPECT_EQ(int(reply[82]), 1) << "the mark";
}

namespace {
// A's distress alert by holding D for `hold_ms` from 100 on.
void hold_distress(Ship& a, std::int64_t hold_ms) {
    // Both the key code and the held Distress key are given, as a press on the keyboard would give
    // them.
    a.host.at(100, [&a] {
        a.e().put_puffer(kDistressKey);
        a.e().keyboard_down(ControllerKey::Distress);
    });
    a.host.at(100 + hold_ms, [&a] { a.e().keyboard_up(ControllerKey::Distress); });
}

// Collects the virtual times of every Beep3.wav sound; the test takes one per transmission.
std::vector<std::int64_t> beep3_times(const Ship& s) {
    std::vector<std::int64_t> times;
    for (const auto& snd : s.host.sounds())
        if (snd.file_name == "Beep3.wav") times.push_back(snd.at_ms);
    return times;
}
}  // namespace

TEST(FulmarDistress, AShortHoldSendsNothingASixSecondHoldSendsAndRepeats) {
    // 4000 ms is too short to send; 6500 ms sends the alert, which then repeats on its own.
    for (const std::int64_t hold : {4000, 6500}) {
        QTemporaryDir dir;
        Ship a(dir.path(), '1');
        PositionBlock where;
        where.datetime = "202606011150";
        where.hour = 11;
        where.minute = 50;
        where.lat = 5412;
        where.lon = 525;
        a.e().set_own_position(where);
        a.host.script_random({0, 0, 0, 59, 0, 0});   // busy? no; 210 s; busy? no; 269 s
        hold_distress(a, hold);
        // 500 s covers the first alert and two repeats: about 212.5 s + 271.5 s = 484 s after the
        // first.
        a.t.run_for(500'000);
        const std::vector<std::int64_t> sent = beep3_times(a);
        if (hold < 6000) {
            EXPECT_TRUE(sent.empty());
            EXPECT_TRUE(record(dir.path(), 0).isEmpty());
            continue;
        }
        ASSERT_GE(sent.size(), 3u);
        // Each interval is the scripted delay plus about 2.5 s, allowed to vary by 1.5 s either
        // way.
        EXPECT_NEAR(double(sent[1] - sent[0]), 210'000 + 2'500, 1'500);
        EXPECT_NEAR(double(sent[2] - sent[1]), 269'000 + 2'500, 1'500);
        const QByteArray alert = record(dir.path(), 0);
        ASSERT_EQ(alert.size(), 100);
        // Byte 0 is 0 for an alert without address; bytes 21..29 hold the sender, A's own MMSI.
        EXPECT_EQ(int(alert[0]), 0) << "no address";
        EXPECT_EQ(alert.mid(21, 9), "211001610");
        EXPECT_EQ(int(alert[30]), 1);
        EXPECT_EQ(int(alert[31]), 4);
        EXPECT_EQ(int(alert[32]), 16);
        EXPECT_EQ(int(alert[36]), 1) << "Undesignated, set at power-on";
        // Bytes 41..52 carry the datetime text from A's own position.
        EXPECT_EQ(alert.mid(41, 12), "202606011150");
        EXPECT_EQ(int(alert[82]), 1);
    }
}

// Each case ends A's waiting alert another way: C's acknowledgement with RX_AC on or off, C's
// relay naming A, the practice acknowledgement, or CLR, which sends the self-cancel.
TEST(FulmarDistress, TheAlertIsHeardAcknowledgedOrCancelled) {
    enum class End { AckFromC, Relay, PracticeAck, Clr };
    struct Case {
        const char* what;
        End end;
        bool rx_all;
    } cases[] = {
        {"acknowledged by C", End::AckFromC, true},
        {"acknowledged by C with RX_AC off", End::AckFromC, false},
        {"a relay naming A does not end it", End::Relay, true},
        {"the practice acknowledgement", End::PracticeAck, true},
        {"CLR sends the self-cancel", End::Clr, true},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        Ship a(dir.path(), '1', [&](Settings& s) { s.set_flag("Computer", "RX_AC", c.rx_all); });
        Ship b(dir.path(), '2');
        Ship cstation(dir.path(), '3');
        // The scripted random values keep the channel free, so the alert goes out without a busy
        // wait.
        a.host.script_random({0, 0, 0, 0});
        hold_distress(a, 6500);
        QStringList b_sees;
        std::int64_t b_alarms = 0;
        // At 20 s A's loop runs B for 4 s: B's screen at 1 s, CLR at 3 s, and the Beep6.wav alarms
        // counted.
        a.host.at(20'000, [&] {
            b.host.at(1000, [&] { b_sees = b.screen(); });
            b.keys(3000, {kClr});
            b.t.run_for(4000);
            b_alarms = b.sounds_named("Beep6.wav");
        });
        a.host.at(25'000, [&] {
            // C's answer names A as the distress identity; reply 1 makes it an acknowledgement,
            // reply 0 a relay. C only appends it to the shared channel, and its own loop never
            // runs.
            CallRecord answer = sent_call("211001630", 7, "", 16);
            answer.category = 4;
            answer.distress_mmsi = "211001610";
            answer.reply = c.end == End::Relay ? 0 : 1;
            if (c.end == End::AckFromC || c.end == End::Relay) cstation.t.channel.append_call(answer);
            if (c.end == End::PracticeAck) inject_practice_answer(a.e(), PracticeAnswer::DistressAcknowledge);
            if (c.end == End::Clr) a.e().put_puffer(kClr);
        });
        QStringList a_sees;
        bool waiting = false;
        // A's screen and waiting_ack are sampled at 28 s, before the two CLRs at 29 s leave the
        // screens.
        a.host.at(28'000, [&] {
            a_sees = a.screen();
            waiting = a.e().state().waiting_ack;
        });
        a.keys(29'000, {kClr, kClr});
        a.t.run_for(40'000);

        EXPECT_EQ(b_sees.mid(0, 6), (QStringList{"-RCV Distress -", "", "Distress ID:", "211001610", "Distress time&pos",
                                                 "Time: No information"}))
            << c.what;
        EXPECT_GE(b_alarms, 1) << c.what;
        switch (c.end) {
        case End::AckFromC:
        case End::PracticeAck:
            EXPECT_EQ(a_sees[0], "-RCV Distress ACK-") << c.what;
            EXPECT_EQ(a_sees[4], "211001610") << c.what;
            // An acknowledged alert leaves A's radio on channel 16.
            EXPECT_EQ(a.e().radio().shown_number(), 16) << c.what;
            EXPECT_FALSE(waiting) << c.what;
            break;
        case End::Relay:
            EXPECT_TRUE(waiting) << c.what;
            EXPECT_EQ(a.e().lists().other[0].type, 7) << "the relay is kept";
            break;
        case End::Clr: {
            // Record 0 is the alert, so the self-cancel is record 1: no address, A's own MMSI in
            // bytes 11..19, type 7 and reply 1.
            const QByteArray cancel = record(dir.path(), 1);
            ASSERT_EQ(cancel.size(), 100) << c.what;
            EXPECT_EQ(int(cancel[0]), 0) << "no address";
            EXPECT_EQ(cancel.mid(11, 9), "211001610") << "the distress identity is the own";
            EXPECT_EQ(int(cancel[30]), 7);
            EXPECT_EQ(int(cancel[33]), 1);
            EXPECT_EQ(int(cancel[31]), 4);
            EXPECT_EQ(int(cancel[82]), 1);
            break;
        }
        }
    }
}

TEST(FulmarDistress, ClrInTheBusyWaitOfTheFirstTransmissionSendsNothing) {
    QTemporaryDir dir;
    Ship a(dir.path(), '1');
    // The scripted values make the channel busy for 10 s, so the first transmission waits.
    a.host.script_random({4, 5});   // busy for 10 s
    hold_distress(a, 6500);
    // The hold ends at 6600 ms, so CLR at 9000 ms falls inside the busy wait; nothing may be
    // written and the wait for an acknowledgement must not start.
    a.keys(9000, {kClr});
    a.t.run_for(30'000);
    EXPECT_TRUE(record(dir.path(), 0).isEmpty());
    EXPECT_FALSE(a.e().state().waiting_ack);
}

TEST(FulmarDistress, CallsArrivingDuringTheWaitAreKept) {
    QTemporaryDir dir;
    Ship a(dir.path(), '1', [](Settings& s) {
        s.set_text("Controller", "GRPMMSI1", "021100077");
        s.set_text("Controller", "GRPNAME1", "FLEET");
    });
    Ship c(dir.path(), '3');
    a.host.script_random({0, 0});
    hold_distress(a, 6500);
    a.host.at(20'000, [&] {
        // The group call is addressed to FLEET, which A's settings list, so A takes it even while
        // its alert waits.
        CallRecord group = sent_call("211001630", 3, "021100077", 72);
        group.category = 1;
        c.t.channel.append_call(group);
    });
    QString title;
    a.host.at(22'000, [&] { title = a.line(1).trimmed(); });
    a.t.run_for(25'000);
    EXPECT_EQ(title, "<Distress alert") << "the alert goes on waiting";
    EXPECT_EQ(a.e().lists().other[0].type, 3);
}

TEST(FulmarReception, Version2005UrgencySoundsTheAlarmAndTheChannelWaitsForENT) {
    QTemporaryDir dir;
    Ship a(dir.path(), '1');
    a.t.settings.set_flag("Controller", "2005", true);
    a.t.settings.set_flag("Computer", "SoundCard", true);
    // An all-ships call (type 4) of category 3 on channel 72 is injected into A's channel at 100
    // ms.
    CallRecord call = sent_call("002111240", 4, "", 72);
    call.category = 3;
    a.host.at(100, [&] { a.t.channel.inject(call); });
    QString alarm_help, after_clr;
    int channel_before_ent = 0;
    a.host.at(1000, [&] { alarm_help = a.line(8).trimmed(); });
    // CLR stops the alarm and changes the help line, but A stays on 6 until the ENT that follows
    // moves it to 72.
    a.keys(1000, {kClr});
    a.host.at(1300, [&] {
        after_clr = a.line(8).trimmed();
        channel_before_ent = a.e().radio().shown_number();
    });
    a.keys(1300, {kEnt});
    a.t.run_for(2000);
    EXPECT_EQ(alarm_help, "<CLR§Alarm stop>");
    EXPECT_GE(a.sounds_named("Beep6.wav"), 1);
    EXPECT_EQ(after_clr, "<CLR§Exit / ENT§OK>");
    EXPECT_EQ(channel_before_ent, 6);
    EXPECT_EQ(a.e().radio().shown_number(), 72);
}

// Each case injects a call with one code outside its table, or a relay of nature 0, and expects
// the title and one line of text. The screen at 5 s must equal the one at 1 s, so it waits for
// CLR, and with OtherClick off no alarm or tone is heard.
TEST(FulmarReception, HostileRecordsShowUnknownTextsAndSilentAlarmsStillWait) {
    struct Case {
        int type, category, nature, reason, reply;
        const char* title;
        int line;
        const char* text;
    } cases[] = {
        {12, 1, 1, 0, 0, "-RCV Unknown-", 3, "From: 211000001"},
        {4, 9, 1, 0, 0, "-RCV All ships call-", 4, "Category: Unknown"},
        {2, 1, 1, 11, 1, "-RCV Individual ACK-", 5, "Unknown"},
        {7, 4, 0, 0, 0, "-RCV Distress RLY-", 8, "<CLR§Alarm stop>"},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        Ship a(dir.path(), '1');
        a.t.settings.set_flag("Computer", "OtherClick", false);
        // All-ships calls and relays are sent without an address; the others are addressed to A.
        CallRecord call = sent_call("211000001", c.type, c.type == 7 || c.type == 4 ? "" : "211001610", 16);
        call.category = std::uint8_t(c.category);
        call.nature = std::uint8_t(c.nature);
        call.reason = std::uint8_t(c.reason);
        call.reply = std::uint8_t(c.reply);
        a.host.at(100, [&] { a.t.channel.inject(call); });
        QStringList seen, still;
        a.host.at(1000, [&] { seen = a.screen(); });
        a.host.at(5000, [&] { still = a.screen(); });
        a.keys(5000, {kClr, kClr});
        a.t.run_for(6000);
        EXPECT_EQ(seen[0], c.title);
        EXPECT_EQ(seen[c.line - 1], c.text) << c.title;
        EXPECT_EQ(still, seen) << "waits for CLR";
        EXPECT_TRUE(a.host.sounds().empty() || a.sounds_named("Beep6.wav") == 0) << "no sound with tones off";
        EXPECT_TRUE(a.host.tones().empty());
    }
}

TEST(FulmarDistress, ARightButtonLatchHoldsDistressWithoutTheMouse) {
    QTemporaryDir dir;
    Ship a(dir.path(), '1');
    a.host.script_random({0, 0});
    // A press with false latches the Distress key, and the second press at 6600 ms releases it:
    // 6.5 s held without a mouse button down, the same as hold_distress(a, 6500).
    a.host.at(100, [&a] { a.e().mouse_down(ControllerKey::Distress, false); });   // latched, and 13 appended
    a.host.at(6600, [&a] { a.e().mouse_down(ControllerKey::Distress, false); });  // released
    a.t.run_for(12'000);
    const QByteArray alert = record(dir.path(), 0);
    ASSERT_EQ(alert.size(), 100);
    // Byte 30 of record 0 is the type, 1 for a distress alert.
    EXPECT_EQ(int(alert[30]), 1);
}
