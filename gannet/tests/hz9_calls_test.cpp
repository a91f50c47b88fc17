/*
 * Tests the simulated radio's DSC calling: the distress alert with its countdown, repetition,
 * acknowledgement and cancel, then sending a composed call and the individual, group,
 * position-request and acknowledgement compositions. Each test builds an Hz9Rig, schedules actions
 * and checks at millisecond offsets with at and key, and then advances the clock with run_for.
 * Checks placed inside scheduled lambdas see the screen at that moment, and checks after run_for
 * see the final state. Sent calls are read back from the exchange file as 116-byte records and
 * decoded. script_random fixes the host's random draws so that busy spells and repeat delays are
 * the same on every run.
 */
#include "device/ini_file.h"
#include "hz9_rig.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace navlo;
using namespace navlo::gannet;

namespace navlo::gannet {

// Runs a composition the way the DSC menu does, from inside the running
// device (a scripted action runs within the device's own wait).
struct Hz9CallsProbe {
    // Selects the compose routine. The two acknowledgement kinds differ only in the argument
    // passed: IndividualAck passes -1 and AckReceived passes 0.
    enum class Compose { Individual, Group, AllShips, IndividualAck, AckReceived };

    // The flags are set before the compose call and in_menu_ is cleared after it returns, so the
    // routine runs in menu state. reset_display and show_main_display then rebuild the main screen
    // that the composition drew over.
    static void compose(Hz9Device& d, Compose which) {
        d.main_display_ = false;
        d.in_menu_ = true;
        switch (which) {
        case Compose::Individual: d.compose_individual(); break;
        case Compose::Group: d.compose_group(); break;
        case Compose::AllShips: d.compose_all_ships(); break;
        case Compose::IndividualAck: d.compose_individual_ack(-1); break;
        case Compose::AckReceived: d.compose_individual_ack(0); break;
        }
        d.in_menu_ = false;
        d.reset_display();
        d.show_main_display();
    }
    // Reads the leave_menus_ flag, which tests use to tell whether a finished call sends the
    // device back to the main screen or leaves it inside the menu.
    static bool leaves_menu(const Hz9Device& d) { return d.leave_menus_; }
};

}  // namespace navlo::gannet

namespace {

using Compose = Hz9CallsProbe::Compose;
const QString kOwn = QStringLiteral("211001610");   // the MMSI of instance 1 by default

// The lambda captures the rig by reference and the selector by value, so the rig must outlive
// run_for. The composition starts on the rig's clock at `at`.
void start_compose(Hz9Rig& rig, std::int64_t at, Compose which) {
    rig.at(at, [&rig, which] { Hz9CallsProbe::compose(*rig.dev, which); });
}

// Press and hold the distress key from `at` for `held_ms`, as the panel does.
void distress_key(Hz9Rig& rig, std::int64_t at, std::int64_t held_ms) {
    // Marks the key as held and puts its code into the key buffer in the same action. The release
    // is a separate action at at + held_ms, so distress_key(rig, 1000, 6500) holds the key from
    // 1000 to 7500.
    rig.at(at, [&rig] {
        rig.dev->set_pressed(PanelKey::Distress, true);
        rig.dev->put_puffer(kDistressKey);
    });
    rig.at(at + held_ms, [&rig] { rig.dev->set_pressed(PanelKey::Distress, false); });
}

// Returns an empty array when the file cannot be opened, so a removed file counts as zero records
// instead of failing the read.
QByteArray exchange_bytes(const Hz9Rig& rig) {
    QFile f(rig.folder() + "RIREZ5.DAT");
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Only whole records are decoded. With 250 bytes the loop takes offsets 0 and 116, and the last 18
// bytes are ignored because 232 + 116 > 250.
std::vector<CallRecord> sent_records(const Hz9Rig& rig) {
    const QByteArray bytes = exchange_bytes(rig);
    std::vector<CallRecord> out;
    for (qsizetype at = 0; at + 116 <= bytes.size(); at += 116)
        out.push_back(decode_call(bytes.constData() + at, RecordFormat::Gannet116));
    return out;
}

// Integer division, which matches sent_records: a trailing partial record is not counted.
int record_count(const Hz9Rig& rig) { return int(exchange_bytes(rig).size() / 116); }

// Builds the expected text from UTF-8 so literals containing "§" compare equal to the QString
// screen lines.
QString u(const char* text) { return QString::fromUtf8(text); }

// All other CallRecord fields keep their defaults. The int arguments are narrowed to uint8_t, so
// callers pass small codes such as type 7 or channel 72.
CallRecord received(const QString& from, const QString& to, int type, int category, int channel) {
    CallRecord c;
    c.self_id = from;
    c.address = to;
    c.type = std::uint8_t(type);
    c.category = std::uint8_t(category);
    c.channel = std::uint8_t(channel);
    return c;
}

}  // namespace

// ---- distress alert ----------------------------------------------------------

TEST(Hz9Distress, ShortPressSendsNothingAndTheDisplayFlashes) {
    Hz9Rig rig;   // the clock starts at 12:00:00.100
    // The key is held from 1000 to 5000 ms, which is shorter than the five seconds the screen asks
    // for.
    distress_key(rig, 1000, 4000);
    rig.at(1150, [&] {   // 01.250: before the 400-ms mark
        EXPECT_EQ(rig.line(3), "    Distress Call    ");
        EXPECT_EQ(rig.line(5), "   Push for 5 sec.   ");
        EXPECT_EQ(rig.dev->background(), Hz9Device::Background::Yellow);
    });
    rig.at(1600, [&] { EXPECT_EQ(rig.dev->background(), Hz9Device::Background::Amber); });
    // The count beeps are the 15-ms tones and clicks are the 30-ms tones, both at 1700 Hz. The
    // single expected click belongs to the distress key itself.
    rig.key(2050, 5);   // another key while the distress key is held: no click
    rig.run_for(9000);
    EXPECT_EQ(record_count(rig), 0);
    // A short press leaves the sent list untouched as well as the exchange file.
    EXPECT_TRUE(rig.lists.sent[0].is_empty_slot());
    EXPECT_EQ(rig.dev->background(), Hz9Device::Background::Amber);
    EXPECT_FALSE(rig.dev->distress_waiting());
    int clicks = 0, count_beeps = 0;
    for (const TestHost::Tone& t : rig.host.tones()) {
        if (t.frequency_hz == 1700 && t.duration_ms == 30) ++clicks;
        if (t.frequency_hz == 1700 && t.duration_ms == 15) ++count_beeps;
    }
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(count_beeps, 3);   // counts 4, 3 and 2; the key was released before 1
}

TEST(Hz9Distress, HeldAlertIsSentAndRepeatedUntilClrCancelsIt) {
    Hz9Rig rig;
    // Not busy, repetition after 269 s; the repetition not busy, then 210 s.
    rig.host.script_random({0, 59, 0, 0});
    // Held from 1000 to 7500 ms, which is long enough for the alert to go out.
    distress_key(rig, 1000, 6500);   // the sixth change of the seconds at 6900
    rig.at(9500, [&] { EXPECT_EQ(record_count(rig), 0) << "one second, then two before the call goes out"; });
    // The first record appears between 9500 and 10500 ms, after the countdown and the further
    // seconds noted in the message above.
    rig.at(10500, [&] {
        EXPECT_EQ(record_count(rig), 1);
        EXPECT_EQ(rig.line(3), "     TX Complete     ");
    });
    rig.at(13000, [&] {
        EXPECT_EQ(rig.line(2).trimmed(), "Distress Call");
        EXPECT_EQ(rig.line(5).trimmed(), "Now Waiting for ACK");
    });
    rig.at(15000, [&] {
        EXPECT_TRUE(rig.dev->distress_waiting());
        EXPECT_EQ(rig.line(5).trimmed(), "Wait ACK");
        EXPECT_EQ(rig.line(7).trimmed(), u("<CLR§"));
        EXPECT_TRUE(rig.line(8).startsWith("Cancel ACK>"));
        EXPECT_EQ(rig.line(1).mid(11, 3), "DSC");
        EXPECT_EQ(rig.dev->current_channel(), 16);
    });
    // The timer was set at about 11.9 s: 269 s later the alert goes again.
    rig.at(11900 + 266000, [&] { EXPECT_EQ(record_count(rig), 1); });
    rig.at(11900 + 274000, [&] { EXPECT_EQ(record_count(rig), 2); });
    // And again, 210 s after the repetition went out.
    rig.at(490000, [&] { EXPECT_EQ(record_count(rig), 2); });
    // These checks bracket the second repetition, which comes 210 s after the first repetition
    // went out, so it falls between 490 s and 505 s.
    rig.at(505000, [&] { EXPECT_EQ(record_count(rig), 3); });
    // CLR while waiting sends the cancellation, which becomes the fourth record.
    rig.key(520000, kClr);
    rig.run_for(525000);

    const QByteArray bytes = exchange_bytes(rig);
    ASSERT_EQ(bytes.size(), 4 * 116);
    for (int r = 0; r < 3; ++r) {
        const char* rec = bytes.constData() + r * 116;
        // Raw offsets inside each 116-byte record as this test labels them. Bytes 21 to 29 carry
        // the own MMSI as nine Latin-1 digits.
        EXPECT_EQ(rec[0], 0) << "no address";
        EXPECT_EQ(rec[30], 1) << "type";
        EXPECT_EQ(rec[31], 4) << "category";
        EXPECT_EQ(rec[32], 16) << "channel";
        EXPECT_EQ(rec[36], 1) << "nature";
        EXPECT_EQ(rec[98], 1) << "distress mark";
        EXPECT_EQ(QByteArray(rec + 21, 9), kOwn.toLatin1());
    }
    // The fourth record is the distress acknowledgement built for the cancel: type 7 with reply
    // set, and the own MMSI as the distress vessel.
    const CallRecord cancel = sent_records(rig)[3];
    EXPECT_EQ(cancel.type, 7);
    EXPECT_EQ(cancel.reply, 1);
    EXPECT_EQ(cancel.category, 4);
    EXPECT_EQ(cancel.distress_mmsi, kOwn);
    EXPECT_TRUE(cancel.address.isEmpty());
    EXPECT_EQ(bytes[3 * 116 + 98], 1);
    EXPECT_FALSE(rig.dev->distress_waiting());
    EXPECT_EQ(rig.line(5).trimmed(), "");
    // The newest entry in the sent list is at index 0, so the cancel comes before the last alert.
    EXPECT_EQ(rig.lists.sent[0].type, 7);
    EXPECT_EQ(rig.lists.sent[1].type, 1);
    EXPECT_TRUE(rig.text.lines.contains("Call-Type ........: Distress acknowledge"));

    // While waiting the fast timer alternates 100 Hz and 700 Hz every 400 ms.
    std::vector<TestHost::Tone> waiting;
    // Collects only the tones between 20 and 22 s, when the device has settled into waiting for
    // the acknowledgement.
    for (const TestHost::Tone& t : rig.host.tones())
        if (t.at_ms > 20000 && t.at_ms < 22000) waiting.push_back(t);
    ASSERT_GE(waiting.size(), 4u);
    EXPECT_NE(waiting[0].frequency_hz, waiting[1].frequency_hz);
    EXPECT_EQ(waiting[0].frequency_hz, waiting[2].frequency_hz);
    EXPECT_EQ(waiting[1].at_ms - waiting[0].at_ms, 405);   // the next 9-ms tick after 400 ms
    EXPECT_EQ(waiting[0].duration_ms, 40);
}

// "Auch Distress und All Ships - Calls empfangen" off: the answer to the own
// alert is heard all the same.
TEST(Hz9Distress, OnlyTheAcknowledgementForThisVesselEndsTheWait) {
    // The ini callback runs before the device starts, so RX_AC is already false when the settings
    // are read.
    Hz9Rig rig([](const QString& ini) { ini_write_bool(ini, "Computer", "RX_AC", false); });
    rig.host.script_random({0, 59});
    distress_key(rig, 1000, 6500);
    rig.at(20000, [&] {
        // An acknowledgement for a different distress MMSI. It must not end the wait, but it is
        // still taken off the channel and stored in the other list.
        CallRecord other = received("002111240", "", 7, 4, 16);
        other.reply = 1;
        other.distress_mmsi = "211999999";
        rig.channel->inject(other);
    });
    rig.at(21000, [&] {
        EXPECT_TRUE(rig.dev->distress_waiting());
        EXPECT_FALSE(rig.channel->call_pending()) << "taken";
        EXPECT_EQ(rig.lists.other[0].distress_mmsi, "211999999") << "kept for later";
    });
    // The coast station's acknowledgement arrives through the exchange file.
    ExchangeChannel coast("RIREZ5.DAT", RecordFormat::Gannet116);
    rig.at(25000, [&] {
        coast.open_exchange(rig.folder());
        CallRecord ack = received("002111240", "", 7, 4, 16);
        ack.reply = 1;
        ack.distress_mmsi = kOwn;
        ASSERT_TRUE(coast.append_call(ack));
    });
    rig.at(25500, [&] {
        // Half a second later the matching acknowledgement has ended the wait, shows the coast
        // station's MMSI and stays on channel 16.
        EXPECT_FALSE(rig.dev->distress_waiting());
        EXPECT_EQ(rig.line(5).trimmed(), "DistressACK");
        EXPECT_EQ(rig.line(6).trimmed(), "<002111240");
        EXPECT_EQ(rig.line(7).trimmed(), u("<CLR§"));
        EXPECT_TRUE(rig.line(8).startsWith(" Beep Off> "));
        EXPECT_EQ(rig.lists.other[0].self_id, "002111240");
        EXPECT_EQ(rig.dev->current_channel(), 16);
    });
    // The CLR presses step through the screens: the first silences the alarm, then the own
    // acknowledgement is closed, then the other vessel's acknowledgement held earlier is shown and
    // closed.
    rig.key(27000, kClr);   // alarm off
    rig.at(27500, [&] {
        EXPECT_EQ(rig.line(7).trimmed(), ">" + kOwn);
        EXPECT_EQ(rig.line(8).trimmed(), u("<CLR§Exit>"));
    });
    rig.key(28000, kClr);
    rig.at(28500, [&] { EXPECT_EQ(rig.line(5).trimmed(), "DistressACK") << "the other vessel's, announced now"; });
    rig.key(29000, kClr);
    rig.key(29500, kClr);
    // The run goes to 291900 ms, past the 280900-ms mark where an unacknowledged alert would have
    // repeated.
    rig.run_for(11900 + 280000);   // past the time of the repetition
    EXPECT_EQ(record_count(rig), 2) << "the alert and the coast station's acknowledgement, no repetition";
    EXPECT_EQ(rig.line(5).trimmed(), "");
    // Counts the 800 Hz and 300 Hz tones between the acknowledgement at 25 s and the CLR at 27 s.
    // More than ten of them shows that the alarm sounded.
    int alarm = 0;
    for (const TestHost::Tone& t : rig.host.tones())
        if (t.at_ms >= 25000 && t.at_ms < 27000 && (t.frequency_hz == 800 || t.frequency_hz == 300)) ++alarm;
    EXPECT_GT(alarm, 10);
}

// Nothing is thrown away while the own alert runs: calls during the
// countdown and the wait go into their lists at once, not yet viewed, and are
// announced one after the other once the acknowledgement was dealt with.
TEST(Hz9Distress, CallsDuringTheAlertAreKeptAndAnnouncedAfterIt) {
    Hz9Rig rig;
    int memory_writes = 0;
    // on_changed counts writes to the call lists. Three are expected by 21 s: the sent alert and
    // the two received calls.
    rig.lists.on_changed = [&] { ++memory_writes; };
    rig.host.script_random({0, 59});
    distress_key(rig, 1000, 6500);
    // An All Ships safety call received during the countdown, and another vessel's distress alert
    // with nature 3 received during the wait.
    CallRecord all_ships = received("211333330", "", 4, 2, 16);
    CallRecord alert = received("211999999", "", 1, 4, 16);
    alert.nature = 3;
    rig.at(3000, [&] { rig.channel->inject(all_ships); });   // during the countdown
    rig.at(20000, [&] { rig.channel->inject(alert); });
    rig.at(21000, [&] {
        EXPECT_TRUE(rig.dev->distress_waiting());
        EXPECT_EQ(rig.lists.other[0].self_id, "211333330");
        EXPECT_FALSE(rig.lists.other[0].viewed());
        EXPECT_EQ(rig.lists.distress[0].self_id, "211999999");
        EXPECT_FALSE(rig.lists.distress[0].viewed());
        EXPECT_EQ(memory_writes, 3) << "the alert sent, the two calls received";
        EXPECT_EQ(rig.line(5).trimmed(), "Wait ACK") << "not announced during the alert";
    });
    rig.at(25000, [&] {
        CallRecord ack = received("002111240", "", 7, 4, 16);
        ack.reply = 1;
        ack.distress_mmsi = kOwn;
        rig.channel->inject(ack);
    });
    rig.at(25500, [&] { EXPECT_EQ(rig.line(5).trimmed(), "DistressACK"); });
    // Two CLRs close the acknowledgement screen. After that the held calls are announced, with the
    // All Ships call first.
    rig.key(26000, kClr);
    rig.key(26500, kClr);
    rig.at(27000, [&] {
        EXPECT_EQ(rig.line(5).trimmed(), "All Ships");
        EXPECT_EQ(rig.line(6).trimmed(), "<211333330");
    });
    rig.key(27500, kClr);   // alarm off
    rig.key(28000, kClr);
    rig.at(28500, [&] {
        EXPECT_EQ(rig.line(5).trimmed(), "Distress");
        EXPECT_EQ(rig.line(6).trimmed(), "<211999999");
    });
    rig.key(29000, kClr);
    rig.key(29500, kClr);
    rig.run_for(31000);
    EXPECT_EQ(rig.line(5).trimmed(), "");
    // The acknowledgement went into the other list ahead of the All Ships call, with the newest
    // entry first, while the alert stays in the distress list.
    EXPECT_EQ(rig.lists.other[0].self_id, "002111240");
    EXPECT_EQ(rig.lists.other[1].self_id, "211333330");
    EXPECT_EQ(rig.lists.distress[0].self_id, "211999999");
}

// ---- transmission ------------------------------------------------------------

TEST(Hz9Send, AllShipsCallRefusesChannel70AndMovesToTheWorkingChannel) {
    Hz9Rig rig;
    rig.host.script_random({0});
    start_compose(rig, 100, Compose::AllShips);
    rig.key(200, kDown);   // Safety
    rig.key(300, kEnt);
    // After the category, the traffic channel entry starts at 16.
    rig.at(350, [&] { EXPECT_EQ(rig.line(3), " 16                  "); });
    rig.key(400, kDown);   // 15
    rig.key(500, kClr);    // back to the category; 16 again
    rig.at(550, [&] { EXPECT_EQ(rig.line(2).trimmed(), "Select Category"); });
    rig.key(600, kEnt);
    rig.at(650, [&] { EXPECT_EQ(rig.line(3).trimmed(), "16"); });
    rig.key(700, 7);
    rig.key(800, kDigit0);
    // Typing 70 and pressing ENT is refused with one message beep, and the screen stays on channel
    // entry.
    rig.key(900, kEnt);    // 70: refused
    rig.at(950, [&] {
        EXPECT_EQ(rig.host.message_beeps(), 1);
        EXPECT_EQ(rig.line(2).trimmed(), "Select Traffic CH");
    });
    // Up from the refused 70 moves to 71.
    rig.key(1000, kUp);    // 71
    rig.key(1100, kEnt);
    rig.at(1150, [&] { EXPECT_EQ(rig.line(2), "All Ships Ready      "); });
    rig.key(1200, kEnt);
    rig.at(1500, [&] {
        EXPECT_EQ(rig.line(2), "      All Ships      ");
        // While the call goes out the device sits on channel 70. Afterwards it moves to the chosen
        // working channel 71.
        EXPECT_EQ(rig.dev->current_channel(), 70);
    });
    rig.at(4400, [&] {
        EXPECT_EQ(rig.line(3).trimmed(), "TX Complete");
        EXPECT_EQ(rig.line(8).trimmed(), u("<CLR§Exit>"));
    });
    rig.run_for(7000);
    const std::vector<CallRecord> sent = sent_records(rig);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, 4);
    EXPECT_EQ(sent[0].category, 2);
    EXPECT_EQ(sent[0].channel, 71);
    EXPECT_EQ(sent[0].self_id, kOwn);
    EXPECT_EQ(rig.dev->current_channel(), 71);
    EXPECT_EQ(rig.lists.sent[0].channel, 71);
    EXPECT_TRUE(rig.text.lines.contains("Channel ..........: 71"));
    // Unlike the individual calls below, a finished All Ships call does not set the flag that
    // leads back to the main screen.
    EXPECT_FALSE(Hz9CallsProbe::leaves_menu(*rig.dev));
}

TEST(Hz9Send, TrafficChannelStepsThroughTheChannelList) {
    Hz9Rig rig;
    start_compose(rig, 100, Compose::AllShips);
    rig.key(200, kEnt);
    rig.key(300, 2);
    rig.key(400, 8);       // 28
    // Up from 28 moves to 60. Down from 60 goes back to 28 and then to 27, which the check at 750
    // confirms.
    rig.key(500, kUp);     // the list goes on at 60
    rig.at(550, [&] { EXPECT_EQ(rig.line(3).trimmed(), "60"); });
    rig.key(600, kDown);
    rig.key(700, kDown);
    rig.at(750, [&] { EXPECT_EQ(rig.line(3).trimmed(), "27"); });
    // Left, then 4 and 7, types 47. It is shown as typed but refused on ENT.
    rig.key(800, kLeft);
    rig.key(820, 4);
    rig.key(840, 7);       // 47: no such channel
    rig.at(860, [&] { EXPECT_EQ(rig.line(3).trimmed(), "47"); });
    rig.key(900, kEnt);
    rig.at(950, [&] {
        EXPECT_EQ(rig.host.message_beeps(), 1);
        EXPECT_EQ(rig.line(2).trimmed(), "Select Traffic CH");
    });
    rig.run_for(1000);
}

TEST(Hz9Send, BusyChannel70WaitsAndClrStopsTheCall) {
    {
        Hz9Rig rig;
        rig.host.script_random({4, 0});   // busy, 5 seconds
        start_compose(rig, 100, Compose::AllShips);
        rig.key(200, kEnt);
        rig.key(300, kEnt);
        // This case has five busy seconds, so the record appears only after 5500 ms and before
        // 8500 ms.
        rig.key(400, kEnt);   // send: the seconds change at 900, busy from there
        rig.at(1200, [&] {
            EXPECT_EQ(rig.line(3).trimmed(), "CH70 busy wait...");
            EXPECT_EQ(rig.line(5).trimmed(), "To stop the call,");
            EXPECT_EQ(rig.line(6).trimmed(), "push [CLR]");
        });
        rig.at(5500, [&] { EXPECT_EQ(record_count(rig), 0); });
        rig.at(8500, [&] { EXPECT_EQ(record_count(rig), 1) << "five seconds busy, then two more"; });
        rig.run_for(11000);
        // The traffic channel was left at 16, so the device ends there after the call.
        EXPECT_EQ(rig.dev->current_channel(), 16);
    }
    {
        Hz9Rig rig;
        rig.host.script_random({4, 5});   // busy, 10 seconds
        start_compose(rig, 100, Compose::AllShips);
        rig.key(200, kEnt);
        rig.key(300, kEnt);
        rig.key(400, kEnt);
        // CLR during the busy wait drops the call. Nothing is written and the sent list stays
        // empty.
        rig.key(4000, kClr);
        rig.run_for(15000);
        EXPECT_EQ(record_count(rig), 0);
        EXPECT_TRUE(rig.lists.sent[0].is_empty_slot());
        // Channel 70 carries no voice: back on the channel it was on, and that is what is kept.
        EXPECT_EQ(rig.dev->current_channel(), 1);
        // The current-channel setting keeps position 1, the channel the device returned to.
        EXPECT_EQ(rig.settings->integer("VHF", "CALL_AKT"), 1);
    }
}

TEST(Hz9Send, FailedAppendIsShownAndNotKeptAsSent) {
    Hz9Rig rig;
    rig.host.script_random({0});
    // The exchange file is removed before composing, so the append at send time fails.
    rig.at(50, [&] { QFile::remove(rig.folder() + "RIREZ5.DAT"); });
    start_compose(rig, 100, Compose::AllShips);
    rig.key(200, kEnt);
    rig.key(300, kEnt);
    rig.key(400, kEnt);
    rig.at(4000, [&] {
        EXPECT_EQ(rig.line(3), "      TX Failed      ");
        EXPECT_FALSE(rig.screen().contains("TX Complete"));
    });
    rig.run_for(7000);
    EXPECT_TRUE(rig.lists.sent[0].is_empty_slot());
    // The error, the call as composed and a German line that it was not sent.
    ASSERT_GE(rig.text.lines.size(), 3);
    // The log starts with the IO error, holds the composed call exactly once and ends with the
    // note that it was not sent.
    EXPECT_TRUE(rig.text.lines.first().startsWith("** IO-Error Reset: "));
    EXPECT_EQ(rig.text.lines.filter("Call-Type").size(), 1) << rig.text.lines.join('\n').toStdString();
    EXPECT_TRUE(rig.text.lines.last().contains("NICHT gesendet"));
}

// ---- compositions ------------------------------------------------------------

TEST(Hz9Compose, ManualAddressNeedsAllNineDigitsThenWaitsFiveMinutesForTheAck) {
    Hz9Rig rig;
    rig.host.script_random({0});
    start_compose(rig, 100, Compose::Individual);   // empty address book: straight to the entry
    rig.at(150, [&] {
        EXPECT_EQ(rig.line(2).trimmed(), "Input Address");
        EXPECT_EQ(rig.line(3).trimmed(), "Input 9 digits");
    });
    // Digits 2, 1 and 1 land at 250, 300 and 350 ms. The six ENTs follow from 400 to 650 ms, and
    // the beep is checked at 675.
    int t = 200;
    for (int k : {2, 1, 1}) rig.key(t += 50, k);
    for (int i = 0; i < 6; ++i) rig.key(t += 50, kEnt);   // to the last column, then ENT there
    rig.at(t + 25, [&] {
        EXPECT_EQ(rig.host.message_beeps(), 1);
        EXPECT_EQ(rig.dev->display().cursor_column(), 5) << "on the first blank";
    });
    // The six remaining digits at 700 to 950 ms complete 211222333. Accept, Routine and channel 16
    // follow at 1000, 1050 and 1100, and the send is at 1150.
    for (int k : {2, 2, 2, 3, 3, 3}) rig.key(t += 50, k);
    rig.key(t += 50, kEnt);   // accepted
    rig.key(t += 50, kEnt);   // Routine
    rig.key(t += 50, kEnt);   // channel 16
    rig.at(t + 25, [&] { EXPECT_EQ(rig.line(2).trimmed(), "Individual Ready"); });
    rig.key(t += 50, kEnt);
    rig.at(t + 5000, [&] {
        EXPECT_EQ(rig.line(5), " Now Waiting for ACK ");
        EXPECT_TRUE(rig.dev->display().blinks(5));
        EXPECT_EQ(rig.dev->current_channel(), 1) << "an individual call stays on the channel";
    });
    // The two checks bracket five minutes: the flag is still clear 290 s after the wait began and
    // set by 305 s.
    rig.at(t + 5000 + 290000, [&] { EXPECT_FALSE(Hz9CallsProbe::leaves_menu(*rig.dev)); });
    rig.run_for(t + 5000 + 305000);
    EXPECT_TRUE(Hz9CallsProbe::leaves_menu(*rig.dev)) << "after five minutes back to the main screen";
    ASSERT_EQ(record_count(rig), 1);
    const CallRecord c = sent_records(rig)[0];
    EXPECT_EQ(c.address, "211222333");
    EXPECT_EQ(c.type, 2);
    EXPECT_EQ(c.category, 1);
    EXPECT_EQ(c.channel, 16);
}

TEST(Hz9Compose, CoastStationGetsNoChannelAndClrOnReadyGoesBackPastIt) {
    Hz9Rig rig([](const QString& ini) {
        // Fills the first address-book entry, so the individual call opens on a list with manual
        // input first.
        ini_write_string(ini, "Controller", "ADRMMSI1", "002111240");
        ini_write_string(ini, "Controller", "ADRNAME1", "Coast");
    });
    rig.host.script_random({0});
    start_compose(rig, 100, Compose::Individual);
    rig.at(150, [&] {
        EXPECT_EQ(rig.line(3).trimmed(), u("§Manual Input"));
        EXPECT_EQ(rig.line(4).trimmed(), "Coast");
    });
    rig.key(200, kDown);
    rig.key(300, kEnt);    // Coast
    // Two Down presses from the first category select Urgency, which the record shows as category
    // 3.
    rig.key(400, kDown);
    rig.key(500, kDown);
    rig.key(600, kEnt);    // Urgency
    rig.at(650, [&] { EXPECT_EQ(rig.line(2).trimmed(), "Individual Ready"); });
    // For a coast station the channel step is skipped, so CLR on Ready returns straight to the
    // category.
    rig.key(700, kClr);
    rig.at(750, [&] { EXPECT_EQ(rig.line(2).trimmed(), "Select Category"); });
    rig.key(800, kEnt);
    rig.key(900, kEnt);    // send
    rig.key(6000, kClr);   // stop waiting for the acknowledgement
    rig.run_for(7000);
    ASSERT_EQ(record_count(rig), 1);
    const CallRecord c = sent_records(rig)[0];
    EXPECT_EQ(c.address, "002111240");
    EXPECT_EQ(c.category, 3);
    // No channel was chosen, so channel 0 is written and the log says "No information".
    EXPECT_EQ(c.channel, 0);
    EXPECT_TRUE(rig.text.lines.contains("Channel ..........: No information"));
    EXPECT_TRUE(Hz9CallsProbe::leaves_menu(*rig.dev));
}

TEST(Hz9Compose, GroupTypedByHandIsZeroAndEightDigits) {
    Hz9Rig rig;
    rig.host.script_random({0});
    start_compose(rig, 100, Compose::Group);
    rig.at(150, [&] {
        EXPECT_EQ(rig.line(3).trimmed(), "Input 8 digits");
        // Group entry starts with a fixed 0, so the eight typed digits make the nine-digit
        // 012345678.
        EXPECT_EQ(rig.line(4), " 0                   ");
    });
    int t = 200;
    for (int k : {1, 2, 3, 4, 5, 6, 7, 8}) rig.key(t += 50, k);
    for (int i = 0; i < 4; ++i) rig.key(t += 50, kEnt);   // accept, Routine, channel 16, send
    rig.run_for(t + 6000);
    ASSERT_EQ(record_count(rig), 1);
    EXPECT_EQ(sent_records(rig)[0].address, "012345678");
    EXPECT_EQ(sent_records(rig)[0].type, 3);
}

TEST(Hz9Compose, PositionRequestCarriesThePositionAndEndsOnTheMainScreen) {
    // A stored position and time, which the request is expected to carry: latitude 5412510 and
    // hour 11.
    Hz9Rig rig([](const QString& ini) {
        ini_write_string(ini, "Controller", "ADRMMSI1", "211222333");
        ini_write_string(ini, "Controller", "ADRNAME1", "Alpha");
        ini_write_string(ini, "Controller", "LP_EDT", "202606011145");
        ini_write_int(ini, "Controller", "LP_HH", 11);
        ini_write_int(ini, "Controller", "LP_NN", 45);
        ini_write_int(ini, "Controller", "LP_Lat", 5412510);
        ini_write_int(ini, "Controller", "LP_LON", 525340);
    });
    rig.host.script_random({0});
    rig.key(100, kMenu);   // through the DSC menu: the fourth item without GPS
    for (int t : {150, 200, 250}) rig.key(t, kDown);
    rig.at(275, [&] { EXPECT_EQ(rig.line(6).trimmed(), u("§Position Request")); });
    rig.key(300, kEnt);
    rig.key(350, kDown);   // Alpha
    rig.key(400, kEnt);
    rig.at(450, [&] { EXPECT_EQ(rig.line(2), "  POS Request Ready  "); });
    rig.key(500, kEnt);
    rig.at(800, [&] { EXPECT_EQ(rig.line(2), "   Position Request  "); });
    rig.at(4500, [&] {
        EXPECT_EQ(rig.line(5), " Now Waiting for ACK ");
        EXPECT_TRUE(rig.dev->display().blinks(5));
        EXPECT_EQ(rig.line(8).trimmed(), u("<CLR§Cancel ACK>"));
    });
    rig.at(5500, [&] {
        EXPECT_TRUE(rig.dev->main_display()) << "back on the main screen, not in the DSC menu";
        EXPECT_EQ(rig.line(1).mid(10, 4), " DSC");
    });
    rig.run_for(6000);
    ASSERT_EQ(record_count(rig), 1);
    const CallRecord c = sent_records(rig)[0];
    EXPECT_EQ(c.type, 5);
    EXPECT_EQ(c.reply, 0);
    EXPECT_EQ(c.address, "211222333");
    EXPECT_EQ(c.pos.lat, 5412510);
    EXPECT_EQ(c.pos.hour, 11);
}

TEST(Hz9Compose, IndividualAckAnswersTheChosenCall) {
    auto prepare_lists = [](Hz9Rig& rig) {
        // Entries 0 and 2 are addressed to this station and entry 1 to another. The list shows
        // only the first two, in that order.
        rig.lists.other[0] = received("211000001", kOwn, 2, 3, 8);
        rig.lists.other[1] = received("211000002", "211777777", 2, 1, 9);   // for another station
        rig.lists.other[2] = received("211000003", kOwn, 2, 1, 72);
    };
    {
        Hz9Rig rig;
        prepare_lists(rig);
        rig.host.script_random({0});
        start_compose(rig, 100, Compose::IndividualAck);
        rig.at(150, [&] {
            EXPECT_EQ(rig.line(3).trimmed(), u("§<211000001"));
            EXPECT_EQ(rig.line(4).trimmed(), "<211000003");
            EXPECT_EQ(rig.line(5).trimmed(), "");
        });
        // Down picks the second shown entry, 211000003. The later Down selects unable, which is
        // sent without a channel change.
        rig.key(200, kDown);
        rig.key(300, kEnt);
        rig.at(350, [&] { EXPECT_EQ(rig.line(2).trimmed(), "Select Action"); });
        rig.key(400, kDown);
        rig.key(500, kEnt);   // unable: sent at once
        rig.run_for(6000);
        ASSERT_EQ(record_count(rig), 1);
        const CallRecord c = sent_records(rig)[0];
        EXPECT_EQ(c.address, "211000003");
        EXPECT_EQ(c.type, 2);
        EXPECT_EQ(c.reply, 1);
        EXPECT_EQ(c.category, 1);
        EXPECT_EQ(c.channel, 72);
        EXPECT_EQ(c.comply, 0);
        EXPECT_EQ(c.reason, 1);
        EXPECT_EQ(rig.dev->current_channel(), 1) << "unable: the device stays where it was";
    }
    {
        Hz9Rig rig;   // from the reception screen: the newest call, able
        prepare_lists(rig);
        rig.host.script_random({0});
        // With index 0 the newest call is taken directly, the station list is skipped and the
        // screen opens on the action choice.
        start_compose(rig, 100, Compose::AckReceived);
        rig.at(150, [&] { EXPECT_EQ(rig.line(2).trimmed(), "Select Action"); });
        rig.key(200, kEnt);
        rig.run_for(6000);
        ASSERT_EQ(record_count(rig), 1);
        const CallRecord c = sent_records(rig)[0];
        EXPECT_EQ(c.address, "211000001");
        EXPECT_EQ(c.comply, 1);
        EXPECT_EQ(c.category, 3);
        EXPECT_EQ(rig.dev->current_channel(), 8) << "able: to the proposed channel";
    }
    {
        Hz9Rig rig;   // nothing addressed to this station
        // Only a call for another station is stored. The list shows "No message", and ENT returns
        // to the main screen without sending.
        rig.lists.other[0] = received("211000002", "211777777", 2, 1, 9);
        start_compose(rig, 100, Compose::IndividualAck);
        rig.at(150, [&] { EXPECT_EQ(rig.line(5).trimmed(), "No message"); });
        rig.key(200, kEnt);
        rig.at(250, [&] { EXPECT_TRUE(rig.dev->main_display()); });
        rig.run_for(300);
        EXPECT_EQ(record_count(rig), 0);
    }
}
