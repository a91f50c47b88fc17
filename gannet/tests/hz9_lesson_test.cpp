// A lesson's paths through the whole device: calls keyed in on one station,
// carried by the exchange file and answered by a second running engine, and
// the panel behaviours the trainees meet on the way.
#include "device/distance_bearing.h"
#include "device/ini_file.h"
#include "hz9_rig.h"

#include <QFile>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace navlo;
using namespace navlo::gannet;

namespace {
// MMSI of station A. It is the address of the injected call in individual_call_to_a and the
// self-ID expected in A's sent records. A's rig never writes an MMSI of its own, so A runs with
// this value.
const QString kA = QStringLiteral("211001610");   // station A: the first instance's default MMSI
const QString kB = QStringLiteral("211002620");   // station B

// Station A knows B by name; B has its own MMSI.
void station_a(const QString& ini) {
    // Puts B's MMSI and the name "Bravo" in A's first address-book slot. This is why A's reception
    // screens read "<Bravo" rather than a number, and why the position-request list offers
    // "Bravo".
    ini_write_string(ini, "Controller", "ADRMMSI1", kB);
    ini_write_string(ini, "Controller", "ADRNAME1", "Bravo");
}
// Only B's own MMSI is set, so the two rigs appear under different identities in the exchange
// records.
void station_b(const QString& ini) { ini_write_string(ini, "Controller", "MMSI", kB); }

// Prepends character 167, which the display uses as the pointer in front of the selected menu
// line. P("Able to comply") is therefore the expected text of a selected item.
QString P(const char* text) { return QChar(167) + QString::fromUtf8(text); }
QString u(const char* text) { return QString::fromUtf8(text); }
// Lines are padded to the full display width, so trimming lets expectations name just the words on
// the line.
QString trimmed_line(const Hz9Rig& rig, int n) { return rig.line(n).trimmed(); }

// Appends b to a copy of a. This lets key sequences be built as sums, such as {kMenu, kDown, kEnt}
// + digits("211").
std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Reads the whole exchange file in the rig's folder. If the file cannot be opened, the result is
// an empty array, so "nothing was sent" is checked as size 0. Each record in it is 116 bytes, as
// the tests below count.
QByteArray exchange_bytes(const Hz9Rig& rig) {
    QFile f(rig.folder() + "RIREZ5.DAT");
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A call from a station that is not in any address book. It is handed straight to the channel, so
// it never passes through the exchange file.
CallRecord individual_call_to_a() {
    CallRecord c;
    c.address = kA;
    c.self_id = QStringLiteral("211333330");
    c.type = 2;
    c.category = 1;
    c.channel = 72;
    return c;
}
}  // namespace

// ---- calls between two stations ---------------------------------------------------

TEST(Hz9Lesson, IndividualCallKeyedInIsWrittenAndPrinted) {
    Hz9Rig a(station_a);
    // With the random draw scripted, the call's timing is fixed. The returned send time plus 6 s
    // leaves room for the record to be written and printed.
    a.host.script_random({0});   // the DSC channel is free
    const std::int64_t sent = key_individual_call(a, 100, kB);
    a.run_for(sent + 6000);

    const QByteArray rec = exchange_bytes(a);
    // One record of 116 bytes. Bytes 0–9 hold a length byte and the address, byte 10 the length of
    // the distress MMSI (0: none), 20–29 the self-ID, then type, category, channel and the reply
    // flag at 30–33.
    ASSERT_EQ(rec.size(), 116);
    // The literal is split so the hex escape ends after "09". Written as "\x09211002620", the
    // escape would swallow all the following hex digits.
    EXPECT_EQ(rec.mid(0, 10), QByteArray("\x09" "211002620")) << "address: length byte and B's MMSI";
    EXPECT_EQ(rec.at(10), 0) << "no distress MMSI";
    EXPECT_EQ(rec.mid(20, 10), QByteArray("\x09" "211001610")) << "self-ID";
    EXPECT_EQ(rec.at(30), 2) << "individual";
    EXPECT_EQ(rec.at(31), 2) << "safety";
    EXPECT_EQ(rec.at(32), 8) << "channel";
    EXPECT_EQ(rec.at(33), 0) << "a call, not a reply";

    // Seven printed lines: a timestamp line, a blank line, then one "name ....: value" line per
    // field. The join only serves as the failure message.
    ASSERT_EQ(a.text.lines.size(), 7) << a.text.lines.join('\n').toStdString();
    // Only the prefix up to the minutes is compared, so the seconds of the send time do not
    // matter.
    EXPECT_TRUE(a.text.lines[0].startsWith(" 01.06.26   12:00:")) << a.text.lines[0].toStdString();
    EXPECT_EQ(a.text.lines.mid(1), QStringList({" ", "MMSI .............: 211001610", "Call-Type ........: Individual",
                                                "MMSI .............: 211002620", "Priority .........: Safety",
                                                "Channel ..........: 8"}));
}

TEST(Hz9Lesson, IndividualCallAnsweredAbleByTheOtherStation) {
    Hz9Rig a(station_a), b(station_b);
    a.host.script_random({0});
    b.host.script_random({0});
    // B must join before A sends so that A's record in the shared file reaches B as a received
    // call.
    b.join_exchange(a);   // B is listening before A sends

    const std::int64_t sent = key_individual_call(a, 100, kB);
    // The time at which A is on its wait-for-acknowledgement screen. B's acknowledgement is
    // checked after this, on A's clock.
    const std::int64_t waiting = sent + 6000;
    a.at(waiting, [&] {
        EXPECT_EQ(a.line(5), " Now Waiting for ACK ");
        // While waiting, A stays on channel 1. It moves to channel 8 only once the acknowledgement
        // has come in.
        EXPECT_EQ(a.dev->current_channel(), 1);
    });

    // B's whole run happens while A waits at `waiting`.
    b.at(300, [&] {
        // B's rig has its own clock from 0. Its scheduled checks and keys only run once b.run_for
        // is called inside A's callback at waiting + 100.
        EXPECT_EQ(trimmed_line(b, 4), "Received");
        EXPECT_EQ(trimmed_line(b, 5), "Individual");
        EXPECT_EQ(trimmed_line(b, 6), "<" + kA);
    });
    b.key(500, kDown);   // silences the alarm
    b.at(600, [&] { EXPECT_EQ(trimmed_line(b, 8), u("<ENT§Reply>")); });
    b.key(700, kEnt);
    b.at(800, [&] {
        EXPECT_EQ(trimmed_line(b, 2), "Select Action");
        EXPECT_EQ(trimmed_line(b, 3), P("Able to comply"));
    });
    b.key(900, kEnt);
    // Running B to completion inside A's event places B's whole reception and reply at A's time
    // waiting + 100. A then finds the acknowledgement in the exchange file by waiting + 300.
    a.at(waiting + 100, [&] {
        // 9000 ms covers B's keys up to 900 and the time B needs to send the acknowledgement and
        // change channel.
        b.run_for(9000);
        EXPECT_EQ(b.dev->current_channel(), 8) << "B went to the channel it agreed to";
    });

    a.at(waiting + 300, [&] {
        EXPECT_EQ(trimmed_line(a, 4), "Received");
        EXPECT_EQ(trimmed_line(a, 5), "INDV ACK");
        EXPECT_EQ(trimmed_line(a, 6), "<Bravo");
        EXPECT_EQ(a.dev->current_channel(), 8);
    });
    a.key(waiting + 400, kClr);   // silences the alarm and ends the reception
    a.at(waiting + 1500, [&] {
        EXPECT_TRUE(a.dev->main_display()) << "the wait for the acknowledgement is over";
        EXPECT_EQ(a.dev->shown_channel_number(), 8);
        EXPECT_EQ(trimmed_line(a, 5), "");
    });
    a.run_for(waiting + 2000);

    // A's first slot of other received calls holds B's acknowledgement, not A's own call.
    const CallRecord& ack = a.lists.other[0];
    EXPECT_EQ(ack.self_id, kB);
    EXPECT_EQ(ack.address, kA);
    EXPECT_EQ(ack.type, 2);
    EXPECT_EQ(ack.reply, 1);
    EXPECT_EQ(ack.comply, 1);
    EXPECT_EQ(ack.category, 2) << "the category of A's call";
    EXPECT_EQ(ack.channel, 8);
    // Two records in A's folder, A's call and B's acknowledgement, show that both rigs write to
    // the one file after join_exchange.
    EXPECT_EQ(exchange_bytes(a).size(), 2 * 116);
}

TEST(Hz9Lesson, PositionRequestAnsweredAcrossTheEquator) {
    Hz9Rig a(station_a), b(station_b);
    a.host.script_random({0});
    b.host.script_random({0});
    // Latitude is in ddmmmmm thousandths of a minute and longitude in dddmmmmm: 30000 is
    // 00°30.000' and 1000000 is 010°00.000'.
    a.dev->set_own_position(noon_position(30000, 1000000, "N", "E"));   // 00°30'N 010°00'E
    // From 00°30'N to 00°30'S is 60 minutes of latitude on one meridian, hence the 60.0 nm and
    // 180.0° that A shows below.
    b.dev->set_own_position(noon_position(30000, 1000000, "S", "E"));   // 60 nm due south
    b.join_exchange(a);

    std::int64_t t = step(a, 100, {kMenu, kDown, kDown, kDown}, 6, P("Position Request"));
    t = step(a, t, {kEnt, kDown}, 4, P("Bravo"));
    t = step(a, t, {kEnt}, 2, "POS Request Ready");
    a.key(t, kEnt);
    // The time at which A should be back on the main screen with B's reply about to arrive.
    const std::int64_t answered = t + 6000;
    a.at(answered - 100, [&] { EXPECT_TRUE(a.dev->main_display()); });

    b.at(300, [&] { EXPECT_EQ(trimmed_line(b, 5), "POS Request"); });
    b.key(500, kDown);   // silences the alarm
    b.key(700, kEnt);    // reply
    // B's reception and reply run inside A's event at `answered`, the same nesting as in the
    // acknowledgement test.
    a.at(answered, [&] { b.run_for(8000); });

    a.at(answered + 200, [&] {
        EXPECT_EQ(trimmed_line(a, 4), "Received");
        EXPECT_EQ(trimmed_line(a, 5), "POS Reply");
    });
    a.key(answered + 300, kDown);   // silences the alarm
    a.key(answered + 500, kEnt);    // info
    a.at(answered + 700, [&] {
        EXPECT_EQ(trimmed_line(a, 1), "Position Reply");
        EXPECT_EQ(trimmed_line(a, 2), "<Bravo");
        EXPECT_EQ(trimmed_line(a, 3), u("LAT: 00°30.000'S"));
        EXPECT_EQ(trimmed_line(a, 4), u("LON:010°00.000'E"));
        EXPECT_EQ(trimmed_line(a, 5), "DIS:60.0nm");
        EXPECT_EQ(trimmed_line(a, 6), u("ANG:180.0°"));
    });
    a.key(answered + 800, kClr);
    a.run_for(answered + 1500);

    const CallRecord& reply = a.lists.other[0];
    // A reply to a position request is stored with type 8 and the reply flag set.
    EXPECT_EQ(reply.type, 8);
    EXPECT_EQ(reply.reply, 1);
    EXPECT_EQ(reply.address, kA);
    EXPECT_EQ(reply.self_id, kB);
    EXPECT_TRUE(a.dev->main_display());
}

// The equator is crossed on the screen above; here the date line, both ways.
TEST(Hz9Lesson, DistanceAndBearingAcrossTheDateLine) {
    struct Case {
        const char* name;
        PositionBlock from, to;
        double distance;
        double bearing;
    };
    // 17930000 is 179°30.000'. On the equator, from 179°30'E east to 179°30'W is 30' to the date
    // line plus 30' beyond it, which is 60 nm at 90°. The reverse case gives 60 nm at 270°. Both
    // distance and bearing must match to within a few ULPs.
    const std::vector<Case> cases = {
        {"east across the date line", noon_position(0, 17930000, "N", "E"), noon_position(0, 17930000, "N", "W"), 60.0, 90.0},
        {"west across the date line", noon_position(0, 17930000, "S", "W"), noon_position(0, 17930000, "S", "E"), 60.0, 270.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DistanceBearing r = distance_bearing(c.from, c.to);
        EXPECT_DOUBLE_EQ(r.distance_nm, c.distance);
        // The bearing is optional, so its presence is asserted before it is dereferenced.
        ASSERT_TRUE(r.bearing.has_value());
        EXPECT_DOUBLE_EQ(*r.bearing, c.bearing);
    }
}

// ---- panel ------------------------------------------------------------------

TEST(Hz9Lesson, EntHeldThreeSecondsShowsTheGpsPage) {
    Hz9Rig rig;
    rig.hold(100, HoldKey::Ent, 2500);   // not long enough
    rig.at(2800, [&] { EXPECT_FALSE(rig.dev->gps_page_shown()); });
    // Held from 3000 to 6600. The page is checked at 6100 while ENT is still down, so it appears
    // once three seconds are reached, not on release.
    rig.hold(3000, HoldKey::Ent, 3600);
    rig.at(6100, [&] {
        EXPECT_EQ(rig.line(1), "     --GPS Info--    ");
        EXPECT_EQ(trimmed_line(rig, 3), "DATE  : ---/--/----");
        // -1 means no big channel number is drawn while the GPS page is up.
        EXPECT_EQ(rig.dev->shown_channel_number(), -1);
    });
    rig.at(6800, [&] { EXPECT_TRUE(rig.dev->gps_page_shown()) << "releasing puts no ENT"; });
    rig.key(7000, 5);   // any key
    rig.at(7200, [&] {
        EXPECT_FALSE(rig.dev->gps_page_shown());
        EXPECT_TRUE(rig.dev->main_display());
        EXPECT_EQ(rig.line(1), "     25W   DSC       ");
        EXPECT_EQ(rig.dev->shown_channel_number(), 1);
    });
    // Channel mode 2 has no GPS page.
    rig.at(7300, [&] { rig.dev->request_mode_switch(); });
    rig.hold(7500, HoldKey::Ent, 3600);
    rig.at(11000, [&] {
        EXPECT_FALSE(rig.dev->gps_page_shown());
        EXPECT_EQ(rig.line(1).mid(10, 4), " INT");
    });
    rig.run_for(11500);
}

TEST(Hz9Lesson, F6CyclesTheChannelModeAndARestartKeepsIt) {
    static const char* const kShown[] = {"", " DSC", " INT", "ATIS"};
    Hz9Rig rig;
    rig.at(100, [&] { EXPECT_EQ(rig.line(1).mid(10, 4), " DSC"); });
    for (int press = 1; press <= 3; ++press) {
        // Worked: press 1 gives 1 % 3 + 1 = 2, press 2 gives 3, press 3 gives 1.
        const int mode = press % 3 + 1;   // 2, 3, 1
        const std::int64_t t = 200 * press;
        rig.at(t, [&] { rig.dev->request_mode_switch(); });
        // mode is captured by value because the loop's local is gone when the event runs. rig
        // outlives the run, so a reference to it is kept.
        rig.at(t + 100, [&rig, mode] {
            SCOPED_TRACE(mode);
            EXPECT_EQ(rig.dev->channel_mode(), mode);
            EXPECT_EQ(rig.line(1).mid(10, 4), kShown[mode]);
            // Started again from the settings file as it is now.
            Hz9Rig restarted([&](const QString& ini) { ASSERT_TRUE(QFile::copy(rig.folder() + "GANNET1.INI", ini)); });
            restarted.run_for(300);
            EXPECT_EQ(restarted.dev->channel_mode(), mode);
            EXPECT_EQ(restarted.line(1).mid(10, 4), kShown[mode]);
        });
    }
    rig.run_for(1000);
}

// ---- a received call wins ---------------------------------------------------------

TEST(Hz9Lesson, ReceivedCallEndsMenusEntriesAndTheGpsPage) {
    // Each brings the device to the screen the call interrupts; the time then.
    struct Case {
        const char* name;
        // Drives a fresh rig to the screen under test and returns the time it was reached. The
        // call is injected 100 ms later.
        std::function<std::int64_t(Hz9Rig&)> reach;
    };
    const std::vector<Case> cases = {
        {"DSC menu", [](Hz9Rig& rig) { return step(rig, 100, {kMenu}, 1, "--DSC Menu--"); }},
        {"address typed half",
         [](Hz9Rig& rig) { return step(rig, 100, std::vector<int>{kMenu, kDown, kEnt} + digits("211"), 4, "211"); }},
        {"name of a new address",
         [](Hz9Rig& rig) {
             // "Set up" (eighth item), "Add:INDV ID", the number, the name's first letter.
             const std::vector<int> keys = std::vector<int>{kMenu} + std::vector<int>(7, kDown) +
                                           std::vector<int>{kEnt, kEnt} + digits("211222333") + std::vector<int>{kUp};
             return step(rig, 100, keys, 6, "A");
         }},
        {"GPS page",
         [](Hz9Rig& rig) {
             // ENT is held from 100 to 3300, past three seconds. The page is checked at 3400.
             rig.hold(100, HoldKey::Ent, 3200);
             rig.at(3400, [&rig] { EXPECT_EQ(trimmed_line(rig, 1), "--GPS Info--"); });
             return std::int64_t(3500);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hz9Rig rig;
        const std::int64_t t = c.reach(rig);
        // The main display must be off here, so the call really arrives over the screen reached by
        // `reach`.
        rig.at(t + 100, [&] {
            EXPECT_FALSE(rig.dev->main_display());
            // The record is put on the channel directly, so the rig's own exchange file stays
            // empty, as checked after the run.
            rig.channel->inject(individual_call_to_a());
        });
        rig.at(t + 300, [&] {
            EXPECT_EQ(trimmed_line(rig, 4), "Received");
            EXPECT_EQ(trimmed_line(rig, 5), "Individual");
            // The text-entry cursor of the interrupted screen is switched off by the reception.
            EXPECT_FALSE(rig.dev->display().cursor_active());
        });
        rig.key(t + 400, kClr);   // silences the alarm
        rig.key(t + 600, kClr);   // leaves the reception
        rig.at(t + 1200, [&] {
            EXPECT_TRUE(rig.dev->main_display()) << "the interrupted screen does not come back";
            EXPECT_FALSE(rig.dev->gps_page_shown());
            EXPECT_EQ(rig.line(1), "     25W   DSC       ");
            EXPECT_EQ(rig.dev->shown_channel_number(), 1);
        });
        rig.run_for(t + 1500);
        // Neither the half-built call nor any reply went out.
        EXPECT_EQ(exchange_bytes(rig).size(), 0) << "nothing was sent";
        // The half-entered address of the third case was dropped, not saved.
        EXPECT_TRUE(rig.dev->addresses()[0].empty()) << "nothing was stored";
        // The injected call itself is kept in the first slot of other received calls.
        EXPECT_EQ(rig.lists.other[0].self_id, "211333330");
    }
}
