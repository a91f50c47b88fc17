/*
 * Drives a simulated device through injected DSC calls and timed key presses, then checks display
 * lines, alarm sounds and tones, the selected channel, the received-call lists and the exchange
 * file. Each test builds its own Hz9Rig and schedules injections, keys and check lambdas with
 * rig.at and rig.key. Nothing runs until run_for, so every check lambda must be scheduled before
 * that call and must fall inside its time span. The helpers build call records addressed to kOwn,
 * read display lines without trailing blanks, and filter the host's recorded sounds and tones by
 * time window. The last test calls distance_bearing directly on position pairs, without a rig.
 */
#include "device/distance_bearing.h"
#include "hz9_rig.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace navlo;
using namespace navlo::gannet;

namespace {
const QString kOwn = QStringLiteral("211001610");   // the first instance's default MMSI

// A display text with the pointer glyph between its two parts.
QString P(const char* before, const char* after = "") {
    return QString::fromLatin1(before) + QChar(167) + QString::fromLatin1(after);
}

// A line without its trailing blanks.
QString L(const Hz9Rig& rig, int n) {
    // Only trailing blanks are removed. Leading spaces stay because the tests compare them on
    // purpose, e.g. " Beep Off>" against "Beep Off>".
    QString s = rig.line(n);
    while (s.endsWith(' ')) s.chop(1);
    return s;
}

// Every record built here is addressed to kOwn; tests that need no address clear it afterwards.
// The channel defaults to 16 and the category to 1. The narrowing casts to uint8_t mean any value
// above 255 would wrap.
CallRecord make_call(int type, int reply, const QString& from, int channel = 16, int category = 1) {
    CallRecord c;
    c.address = kOwn;
    c.self_id = from;
    c.type = std::uint8_t(type);
    c.reply = std::uint8_t(reply);
    c.channel = std::uint8_t(channel);
    c.category = std::uint8_t(category);
    return c;
}

void inject(Hz9Rig& rig, std::int64_t at, const CallRecord& c) {
    // The record is captured by value because the lambda runs later, inside run_for. The rig is
    // captured by reference and must outlive the run.
    rig.at(at, [&rig, c] { rig.channel->inject(c); });
}

// The window is half open (from inclusive, to exclusive), so adjacent windows such as 0–4000 and
// 4000–7000 never count the same sound twice. Only sounds on the given player are kept.
std::vector<QString> sounds_on(const Hz9Rig& rig, int player, std::int64_t from, std::int64_t to) {
    std::vector<QString> out;
    for (const auto& s : rig.host.sounds())
        if (s.player == player && s.at_ms >= from && s.at_ms < to) out.push_back(s.file_name);
    return out;
}

// Tones of the device without the key clicks (1700 Hz).
std::vector<TestHost::Tone> tones_between(const Hz9Rig& rig, std::int64_t from, std::int64_t to) {
    std::vector<TestHost::Tone> out;
    for (const auto& t : rig.host.tones())
        if (t.frequency_hz != 1700 && t.at_ms >= from && t.at_ms < to) out.push_back(t);
    return out;
}

// The records in the exchange file, oldest first.
std::vector<CallRecord> exchange_records(const Hz9Rig& rig) {
    // A missing file gives an empty vector rather than a failure, so tests assert the record count
    // explicitly.
    QFile f(rig.folder() + "RIREZ5.DAT");
    std::vector<CallRecord> out;
    if (!f.open(QIODevice::ReadOnly)) return out;
    const QByteArray all = f.readAll();
    // The file is read as fixed 116-byte records, and a trailing piece shorter than 116 bytes is
    // skipped by the loop bound. For example, 250 bytes yields two records.
    for (qsizetype at = 0; at + 116 <= all.size(); at += 116) out.push_back(decode_call(all.constData() + at, RecordFormat::Gannet116));
    return out;
}

// MENU, then down the DSC menu to "Received Calls" and ENT, whatever the
// options before it are.
void open_received_calls(Hz9Rig& rig, std::int64_t t) {
    rig.key(t, kMenu);
    // A shared_ptr is used because every lambda holds a copy that is read after this function
    // returns. Once ENT is sent, the remaining polls must press nothing on the next screen.
    auto done = std::make_shared<bool>(false);
    for (int i = 0; i < 20; ++i) {
        rig.at(t + 100 + i * 40, [&rig, done] {
            if (*done) return;
            for (int l = 3; l <= 8; ++l) {
                if (rig.line(l).at(0) != QChar(167)) continue;
                if (rig.line(l).mid(1).trimmed() == "Received Calls") {
                    *done = true;
                    rig.dev->put_puffer(kEnt);
                } else {
                    rig.dev->put_puffer(kDown);
                }
                return;
            }
        });
    }
}
}  // namespace

// Each case injects one call at 100 ms, checks the alarm screen at 300, presses DOWN at 400 and
// checks the screen after the alarm at 600. Distress-type calls still show " Beep Off>" after
// DOWN, so they get an extra CLR at 700 before their after-alarm lines are checked at 900. A final
// CLR at 1000 must leave the reception screen. The call must then head the list picked by
// distress_list, still unviewed, while the other list's first slot stays empty.
TEST(Hz9Reception, EachKindOfCallHasItsScreenAndList) {
    // waits is false only for the individual acknowledgement. distress_list is true only for the
    // type 1 alert; relays and acknowledgements (type 7) are expected in the other list.
    struct Case {
        const char* name;
        CallRecord call;
        QString l5, l7, l8;   // after the alarm
        bool distress_list = false;
        bool waits = true;    // the screen stays after the alarm
    };
    auto ack = [](const QString& distressed) {
        CallRecord c = make_call(7, 1, "002111240");
        c.address.clear();
        c.distress_mmsi = distressed;
        return c;
    };
    // Distress alert with category 4 and its address cleared. Unlike the relay below, it is not
    // addressed to kOwn.
    CallRecord alert = make_call(1, 0, "211555000", 16, 4);
    alert.address.clear();
    CallRecord relay = make_call(7, 0, "002111240", 16, 4);
    relay.distress_mmsi = "211789200";
    // comply is set to 1 here. In the channel test the same settings make the device move to the
    // call's channel 8.
    CallRecord indv_ack = make_call(2, 1, "211333330", 8);
    indv_ack.comply = 1;
    const std::vector<Case> cases = {
        {"individual", make_call(2, 0, "211333330"), "Individual", P("<CLR", "Exit>"), P("<ENT", "Reply>")},
        {"individual ack", indv_ack, "INDV ACK", "", P(" <CLR", "Exit>"), false, false},
        {"group", make_call(3, 0, "211333330", 8), "Group", P(" <CLR", "Exit>"), P(" <ENT", "OK>")},
        {"all ships", make_call(4, 0, "211333330"), "All Ships", P(" <CLR", "Exit>"), P(" <ENT", "OK>")},
        {"position reply", make_call(5, 1, "211333330"), "POS Reply", P("<CLR", "Exit>"), P("<ENT", "Info>")},
        {"type 8", make_call(8, 1, "211333330"), "POS Reply", P("<CLR", "Exit>"), P("<ENT", "Info>")},
        {"position request", make_call(5, 0, "211333330"), "POS Request", P("<CLR", "Exit>"), P("<ENT", "Reply>")},
        {"position report", make_call(9, 0, "211333330"), "POS Report", P("<CLR", "Exit>"), P("<ENT", "Reply>")},
        {"report reply", make_call(9, 1, "211333330"), "POS Reply", P("<CLR", "Exit>"), P("<ENT", "Info>")},
        {"polling request", make_call(10, 0, "211333330"), "POLL REQ", P("<CLR", "Exit>"), P("<ENT", "Reply>")},
        {"polling reply", make_call(10, 1, "211333330"), "POLL Reply", "", P(" <CLR", "Exit>")},
        {"type 11", make_call(11, 1, "211333330"), "POLL Reply", "", P(" <CLR", "Exit>")},
        {"distress", alert, "Distress", "", P(" <CLR", "Exit"), true},
        {"relay", relay, "DistressRLY", "", P(" <CLR", "Exit")},
        {"ack of another vessel", ack("211789200"), "DistressACK", '>' + kOwn, P(" <CLR", "Exit")},
        {"self-cancellation", ack("002111240"), "DistressACK", " CANCELLED", P(" <CLR", "Exit>")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hz9Rig rig;
        // Distress is decided by type, not by distress_list. Relays and acknowledgements therefore
        // need the extra CLR even though they land in the other list.
        const bool distress = c.call.type == 1 || c.call.type == 7;
        inject(rig, 100, c.call);
        rig.at(300, [&] {
            EXPECT_EQ(L(rig, 4), "Received");
            EXPECT_EQ(L(rig, 5), c.l5);
            EXPECT_EQ(L(rig, 6), '<' + c.call.self_id);
            EXPECT_EQ(L(rig, 7), P(" <CLR"));
            EXPECT_EQ(L(rig, 8), " Beep Off>");
        });
        rig.key(400, kDown);   // silences other calls; a distress alarm wants CLR or the distress key
        rig.at(600, [&] {
            if (distress) {
                EXPECT_EQ(L(rig, 8), " Beep Off>");
            } else if (!c.waits) {
                EXPECT_NE(L(rig, 4), "Received") << "no wait after the alarm";
            } else {
                EXPECT_EQ(L(rig, 7), c.l7);
                EXPECT_EQ(L(rig, 8), c.l8);
            }
        });
        if (distress) {
            rig.key(700, kClr);
            rig.at(900, [&] {
                EXPECT_EQ(L(rig, 5), c.l5);
                EXPECT_EQ(L(rig, 7), c.l7);
                EXPECT_EQ(L(rig, 8), c.l8);
            });
        }
        rig.key(1000, kClr);
        rig.at(1500, [&] { EXPECT_NE(L(rig, 4), "Received"); });
        rig.run_for(1600);
        // Only index 0 is checked, which relies on a new call going to the front of its list; the
        // repeated-alert test confirms newest first.
        const CallList& in = c.distress_list ? rig.lists.distress : rig.lists.other;
        const CallList& not_in = c.distress_list ? rig.lists.other : rig.lists.distress;
        EXPECT_EQ(in[0].self_id, c.call.self_id);
        EXPECT_EQ(in[0].type, c.call.type);
        EXPECT_FALSE(in[0].viewed());
        EXPECT_TRUE(not_in[0].is_empty_slot());
    }
}

// The channel after the alarm is checked per case. A distress alert ends on 16. Group and
// all-ships calls move to the call's channel only on ENT. An acknowledgement with comply 1 moves
// on a single CLR, without it the channel stays at 1. An individual call cleared twice also ends
// at 1.
TEST(Hz9Reception, ChannelFollowsTheCallWhereTheRulesSaySo) {
    struct Case {
        const char* name;
        CallRecord call;
        std::vector<int> keys;   // after the alarm
        int want_channel;
    };
    CallRecord able = make_call(2, 1, "211333330", 8);
    able.comply = 1;
    CallRecord unable = make_call(2, 1, "211333330", 8);
    CallRecord alert = make_call(1, 0, "211555000", 16, 4);
    const std::vector<Case> cases = {
        {"distress alert", alert, {kClr, kClr}, 16},
        {"group, CLR", make_call(3, 0, "211333330", 8), {kClr, kClr}, 1},
        {"group, ENT", make_call(3, 0, "211333330", 8), {kClr, kEnt}, 8},
        {"all ships, ENT", make_call(4, 0, "211333330", 72), {kClr, kEnt}, 72},
        {"able acknowledgement", able, {kClr}, 8},
        {"unable acknowledgement", unable, {kClr}, 1},
        {"individual call", make_call(2, 0, "211333330", 8), {kClr, kClr}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hz9Rig rig;
        inject(rig, 100, c.call);
        std::int64_t t = 500;
        // t grows before each use, so keys fall at 800, 1100, and so on. run_for(t + 500) then
        // runs 500 ms past the last key, e.g. to 1600 for two keys.
        for (int k : c.keys) rig.key(t += 300, k);
        rig.run_for(t + 500);
        EXPECT_EQ(rig.dev->current_channel(), c.want_channel);
    }
}

// A distress alert from a sender already in the distress list gives exactly one "Beep10.wav". A
// new sender gives the long alarm: ten "Beep11.wav" followed by "beep11l.wav", stopped by CLR.
TEST(Hz9Reception, RepeatedDistressAlertGivesTheShortAlarm) {
    Hz9Rig rig;
    rig.settings->set_flag_for_session("Computer", "SoundCard", true);
    // With 100 ms sounds, the 2000 ms between the second injection at 4000 and the CLR at 6000
    // leaves room for more than ten alarm sounds, which the check after it needs.
    rig.host.set_sound_length_ms(100);
    CallRecord known = make_call(1, 0, "211555000", 16, 4);
    known.address.clear();
    rig.lists.distress[0] = known;
    CallRecord fresh = known;
    fresh.self_id = "211666000";

    inject(rig, 100, known);   // the same sender again: a repetition
    rig.key(3000, kClr);
    rig.key(3200, kClr);
    inject(rig, 4000, fresh);
    rig.key(6000, kClr);
    rig.key(6200, kClr);
    rig.run_for(7000);

    // Only one alarm sound is allowed before 4000 even though CLR comes only at 3000, so the
    // repetition's alarm does not repeat.
    EXPECT_EQ(sounds_on(rig, kAlarmPlayer, 0, 4000), std::vector<QString>{"Beep10.wav"});
    const auto alarm = sounds_on(rig, kAlarmPlayer, 4000, 7000);
    ASSERT_GT(alarm.size(), 10u);
    for (std::size_t i = 0; i < alarm.size(); ++i) EXPECT_EQ(alarm[i], i < 10 ? "Beep11.wav" : "beep11l.wav") << i;
    EXPECT_TRUE(sounds_on(rig, kAlarmPlayer, 6000, 7000).empty()) << "CLR ends the alarm";
    // Repetitions are kept too: newest first.
    EXPECT_EQ(rig.lists.distress[0].self_id, "211666000");
    EXPECT_EQ(rig.lists.distress[1].self_id, "211555000");
    // Both the repetition and the new alert go in at the front. The list ends up new sender,
    // repetition, preloaded record.
    EXPECT_EQ(rig.lists.distress[2].self_id, "211555000");
}

// Beep9 twice, then Beep9l looping on the player until a key: half a minute
// after the call the alarm still sounds; the key ends it, then the final beep.
TEST(Hz9Reception, OtherCallAlarmKeepsSoundingUntilAKeyThenTheFinalBeep) {
    Hz9Rig rig;
    rig.settings->set_flag_for_session("Computer", "SoundCard", true);
    // Even with 1000 ms sounds and 30 s of alarm, the recorded list holds Beep9l only once. The
    // check at 30100 therefore relies on sound_playing rather than on counting entries.
    rig.host.set_sound_length_ms(1000);
    inject(rig, 100, make_call(11, 1, "211333330"));
    rig.at(30100, [&] { EXPECT_TRUE(rig.host.sound_playing(kAlarmPlayer)) << "still sounding 30 s after the call"; });
    rig.key(30200, kDown);
    rig.at(30300, [&] { EXPECT_FALSE(rig.host.sound_playing(kAlarmPlayer)); });
    rig.key(30400, kClr);
    rig.run_for(30700);
    EXPECT_EQ(sounds_on(rig, kAlarmPlayer, 0, 30700), (std::vector<QString>{"Beep9.wav", "Beep9.wav", "Beep9l.wav"}));
    // DOWN at 30200 stops the alarm player without any beep-player sound. Beep5 appears only after
    // the CLR at 30400.
    EXPECT_TRUE(sounds_on(rig, kBeepPlayer, 0, 30400).empty());
    EXPECT_EQ(sounds_on(rig, kBeepPlayer, 30400, 30700), std::vector<QString>{"Beep5.wav"});
}

// ENT on an individual call leads to "Select Action"; CLR there goes back to
// the reception screen, where ENT may be tried again.
TEST(Hz9Reception, ClrOnSelectActionGoesBackToTheReception) {
    Hz9Rig rig;
    // The scripted random value here and in the position tests is the one noted later as a free
    // DSC channel.
    rig.host.script_random({0});
    inject(rig, 100, make_call(2, 0, "211333330", 8));
    rig.key(300, kDown);   // alarm off
    rig.key(400, kEnt);
    rig.at(500, [&] { EXPECT_EQ(L(rig, 2), "Select Action"); });
    rig.key(600, kClr);
    rig.at(700, [&] {
        EXPECT_EQ(L(rig, 4), "Received");
        EXPECT_EQ(L(rig, 5), "Individual");
        EXPECT_EQ(L(rig, 8), P("<ENT", "Reply>"));
    });
    rig.key(800, kEnt);
    rig.at(900, [&] { EXPECT_EQ(L(rig, 2), "Select Action"); });
    rig.key(1000, kEnt);   // able
    rig.run_for(7000);
    // Only the second ENT, given on "Select Action", writes a record. The first ENT and the CLR
    // that backs out add none, so exactly one record is expected.
    ASSERT_EQ(exchange_records(rig).size(), 1u);
    EXPECT_EQ(exchange_records(rig)[0].address, "211333330");
    EXPECT_EQ(exchange_records(rig)[0].comply, 1);
}

// SoundCard is never set in this test, so alarms come as host tones. A distress alert gives 15 ms
// tones alternating 800 and 300 Hz, and nothing follows its CLR. A type 11 call gives 30 ms 2000
// Hz tones in pairs, and its CLR gives two 800 Hz tones 65 ms apart.
TEST(Hz9Reception, ToneAlarmsWithoutSoundCard) {
    {
        Hz9Rig rig;
        CallRecord alert = make_call(1, 0, "211555000", 16, 4);
        inject(rig, 100, alert);
        rig.key(2100, kClr);
        rig.key(2300, kClr);
        rig.run_for(2600);
        const auto t = tones_between(rig, 0, 2100);
        ASSERT_GE(t.size(), 8u);
        for (std::size_t i = 0; i < t.size(); ++i) {
            // Even indices are 800 Hz pair starts and odd ones are 300 Hz. Each odd tone starts 35
            // ms after its partner.
            EXPECT_EQ(t[i].frequency_hz, i % 2 ? 300 : 800) << i;
            EXPECT_EQ(t[i].duration_ms, 15);
            if (i % 2) {
                EXPECT_EQ(t[i].at_ms - t[i - 1].at_ms, 35) << "15 ms tone, 20 ms pause";
            } else if (i) {
                // This compares with i-2, the start of the previous pair. Pairs must therefore be
                // at least 200 ms apart, while at least eight tones (four pairs) must fit in the 2
                // s before CLR.
                EXPECT_GE(t[i].at_ms - t[i - 2].at_ms, 200) << "every tenth 20-ms round";
            }
        }
        EXPECT_TRUE(tones_between(rig, 2100, 2600).empty()) << "no final beep after a distress alert";
    }
    {
        Hz9Rig rig;
        inject(rig, 100, make_call(11, 1, "211333330"));
        rig.key(5000, kDown);
        rig.key(5200, kClr);
        rig.run_for(5600);
        const auto t = tones_between(rig, 0, 5000);
        ASSERT_EQ(t.size(), 4u) << "a pair at the start and one after 200 rounds";
        for (const auto& x : t) {
            EXPECT_EQ(x.frequency_hz, 2000);
            EXPECT_EQ(x.duration_ms, 30);
        }
        EXPECT_EQ(t[1].at_ms - t[0].at_ms, 50);
        // The second pair comes at least 4000 ms after the first. The window 0–5000 therefore
        // holds exactly the four tones asserted above.
        EXPECT_GE(t[2].at_ms - t[0].at_ms, 4000);
        const auto end = tones_between(rig, 5200, 5600);
        ASSERT_EQ(end.size(), 2u);
        EXPECT_EQ(end[0].frequency_hz, 800);
        EXPECT_EQ(end[1].frequency_hz, 800);
        EXPECT_EQ(end[1].at_ms - end[0].at_ms, 65);
    }
}

// Runs in both sound modes. With OtherClick off, neither sounds nor tones are recorded for a
// distress alert or an individual call. The screens still wait, showing " Beep Off>" about 8 s
// after each call, and DOWN still reaches the reply prompt.
TEST(Hz9Reception, OtherClickOffIsSilentButStillWaits) {
    for (bool card : {true, false}) {
        SCOPED_TRACE(card ? "sound card" : "tones");
        Hz9Rig rig;
        rig.settings->set_flag_for_session("Computer", "SoundCard", card);
        rig.settings->set_flag_for_session("Computer", "OtherClick", false);
        rig.settings->set_flag_for_session("Computer", "KeyClick", false);
        CallRecord alert = make_call(1, 0, "211555000", 16, 4);
        inject(rig, 100, alert);
        rig.at(8000, [&] { EXPECT_EQ(L(rig, 8), " Beep Off>"); });
        rig.key(8100, kClr);
        rig.key(8300, kClr);
        inject(rig, 9000, make_call(2, 0, "211333330"));
        rig.at(17000, [&] { EXPECT_EQ(L(rig, 8), " Beep Off>"); });
        rig.key(17100, kDown);
        rig.at(17300, [&] { EXPECT_EQ(L(rig, 8), P("<ENT", "Reply>")); });
        rig.key(17400, kClr);
        rig.run_for(18000);
        EXPECT_TRUE(rig.host.sounds().empty());
        EXPECT_TRUE(rig.host.tones().empty());
    }
}

// A type 5 request, answered with DOWN then ENT, is expected to send a type 8, reply 1 call to the
// caller with kOwn as sender. It carries the own latitude, and the same record is expected in the
// exchange file.
TEST(Hz9Reception, PositionRequestAnsweredWithType8Reply) {
    Hz9Rig rig;
    rig.host.script_random({0});   // the DSC channel is free
    rig.dev->set_own_position(noon_position(5412510, 525340));
    CallRecord request = make_call(5, 0, "211333330", 22);
    inject(rig, 100, request);
    rig.key(500, kDown);
    rig.key(800, kEnt);
    rig.run_for(9000);
    const CallRecord& out = rig.dev->outgoing();
    EXPECT_EQ(out.address, "211333330");
    EXPECT_EQ(out.self_id, kOwn);
    EXPECT_EQ(out.type, 8);
    EXPECT_EQ(out.reply, 1);
    EXPECT_EQ(out.category, 1);
    // The reply is expected on 16 even though the request named channel 22.
    EXPECT_EQ(out.channel, 16);
    EXPECT_EQ(out.pos.lat, 5412510);
    const auto file = exchange_records(rig);
    ASSERT_EQ(file.size(), 1u);
    EXPECT_EQ(file[0].type, 8);
    EXPECT_EQ(file[0].reply, 1);
    EXPECT_EQ(file[0].address, "211333330");
    EXPECT_EQ(file[0].pos.lat, 5412510);
}

// A type 9 report with a position one degree north of own is answered with a type 9 reply. The
// screen after the reply offers Info, which shows the reported position with a distance of 60.0 nm
// at 0.0°.
TEST(Hz9Reception, PositionReportAnsweredThenShownWithDistanceAndBearing) {
    Hz9Rig rig;
    rig.host.script_random({0});
    rig.dev->set_own_position(noon_position(5412510, 525340));
    CallRecord report = make_call(9, 0, "211333330", 22);
    report.pos = noon_position(5512510, 525340);   // one degree north
    inject(rig, 100, report);
    rig.key(500, kDown);
    rig.key(800, kEnt);
    rig.at(8000, [&] {
        EXPECT_EQ(L(rig, 5), "POS Report");
        EXPECT_EQ(L(rig, 8), P("<ENT", "Info>"));
    });
    rig.key(8100, kEnt);
    rig.at(8300, [&] {
        EXPECT_EQ(L(rig, 1), "   Position Report");
        // Going by the displays in this file, 5512510 reads as 55°12.510' and 525340 as
        // 005°25.340'.
        EXPECT_EQ(L(rig, 3), QString::fromUtf8("LAT: 55°12.510'N"));
        EXPECT_EQ(L(rig, 4), QString::fromUtf8("LON:005°25.340'E"));
        EXPECT_EQ(L(rig, 5), "DIS:60.0nm");
        EXPECT_EQ(L(rig, 6), QString::fromUtf8("ANG:0.0°"));
        EXPECT_EQ(L(rig, 8), P("      <CLR", "Exit>"));
    });
    rig.key(8400, kClr);
    rig.run_for(9000);
    const auto file = exchange_records(rig);
    ASSERT_EQ(file.size(), 1u);
    EXPECT_EQ(file[0].type, 9);
    EXPECT_EQ(file[0].reply, 1);
    EXPECT_EQ(file[0].category, 1);
    EXPECT_EQ(file[0].channel, 16);
    EXPECT_EQ(file[0].address, "211333330");
    EXPECT_EQ(file[0].pos.lat, 5512510) << "the reply carries the reported position";
}

// A type 10 request on channel 22 is answered by a type 10, reply 1 record with kOwn as sender on
// 16. It carries no position and needs no scripted random value.
TEST(Hz9Reception, PollingRequestAnsweredSilently) {
    Hz9Rig rig;
    inject(rig, 100, make_call(10, 0, "211333330", 22));
    rig.key(500, kDown);
    rig.key(800, kEnt);
    rig.at(1500, [&] { EXPECT_EQ(L(rig, 2), "   Polling Reply"); });
    rig.run_for(6000);
    const auto file = exchange_records(rig);
    ASSERT_EQ(file.size(), 1u);
    EXPECT_EQ(file[0].type, 10);
    EXPECT_EQ(file[0].reply, 1);
    EXPECT_EQ(file[0].category, 1);
    EXPECT_EQ(file[0].channel, 16);
    EXPECT_EQ(file[0].address, "211333330");
    EXPECT_EQ(file[0].self_id, kOwn);
}

TEST(Hz9Reception, PositionScreens) {
    const PositionBlock own = noon_position(5412510, 525340);
    struct Case {
        const char* name;
        CallRecord call;
        bool own_known;
        QStringList want;   // lines 1..6
    };
    auto with_pos = [](CallRecord c, const PositionBlock& p) {
        c.pos = p;
        return c;
    };
    const QString lat = QString::fromUtf8("LAT: 54°12.510'N"), lon = QString::fromUtf8("LON:005°25.340'E");
    // For "east of us", 35.1 nm is consistent with 60 nm per degree times cos(54.2°) ≈ 0.585. The
    // type 5 title has four leading spaces and the others three.
    const std::vector<Case> cases = {
        {"position reply: no distance", with_pos(make_call(5, 1, "211333330"), own), true,
         {"    Position Reply", "<211333330", lat, lon, "", ""}},
        {"report reply without position", make_call(9, 1, "211333330"), true,
         {"   Position Reply", "<211333330", "No Position Data", "", "", ""}},
        {"type 8 east of us", with_pos(make_call(8, 1, "211333330"), noon_position(5412510, 625340)), true,
         {"   Position Reply", "<211333330", QString::fromUtf8("LAT: 54°12.510'N"), QString::fromUtf8("LON:006°25.340'E"),
          "DIS:35.1nm", QString::fromUtf8("ANG:89.6°")}},
        {"type 8 at our place", with_pos(make_call(8, 1, "211333330"), own), true,
         {"   Position Reply", "<211333330", lat, lon, "DIS:0.0nm", ""}},
        {"own position unknown", with_pos(make_call(8, 1, "211333330"), own), false,
         {"   Position Reply", "<211333330", lat, lon, "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hz9Rig rig;
        if (c.own_known) rig.dev->set_own_position(own);
        inject(rig, 100, c.call);
        rig.key(500, kDown);
        rig.key(800, kEnt);
        rig.at(1000, [&] {
            for (int l = 1; l <= 6; ++l) EXPECT_EQ(L(rig, l), c.want[l - 1]) << "line " << l;
        });
        rig.key(1100, kClr);
        rig.at(1400, [&] { EXPECT_NE(L(rig, 1), c.want[0]) << "CLR leaves"; });
        rig.run_for(1500);
    }
}

// The "Other" list starts with three unviewed entries, each blinking. Opening an entry marks it
// viewed. CLR held for at least a second deletes it and moves later entries up, a short CLR keeps
// it, and the A key deletes as well. Each view and each delete fires on_changed once.
TEST(Hz9ReceivedCalls, ViewingMarksAndClrHeldOneSecondDeletes) {
    Hz9Rig rig;
    int memory_writes = 0;
    rig.lists.on_changed = [&] { ++memory_writes; };
    rig.lists.other[0] = make_call(2, 0, "211000001");
    rig.lists.other[1] = make_call(5, 0, "211000002");
    rig.lists.other[2] = make_call(10, 0, "211000003");
    open_received_calls(rig, 100);
    // 1200 is after the last poll of open_received_calls, at 960.
    rig.at(1200, [&] { EXPECT_EQ(L(rig, 2), "Select Message"); });
    rig.key(1300, kDown);   // "Other"
    rig.key(1400, kEnt);
    rig.at(1600, [&] {
        EXPECT_EQ(L(rig, 3), P("", "Individual call"));
        EXPECT_EQ(L(rig, 4), " Position Request");
        EXPECT_EQ(L(rig, 5), " Polling Request");
        for (int l = 3; l <= 5; ++l) EXPECT_TRUE(rig.dev->display().blinks(l)) << l;
    });
    rig.key(1700, kDown);
    rig.key(1800, kEnt);   // the position request
    rig.at(2000, [&] {
        EXPECT_EQ(L(rig, 1), "     --DSC Menu--");
        EXPECT_EQ(L(rig, 2), "Position Request");
        EXPECT_EQ(L(rig, 3), "From: 211000002");
        EXPECT_EQ(L(rig, 8), P("<CLR", "Exit/CLR 1s") + QChar(167) + "Del>");
        EXPECT_TRUE(rig.lists.other[1].viewed());
    });
    // The hold ends at 3200. The check at 4600 allows time for the delete and the return to
    // "Select Message".
    rig.hold(2100, HoldKey::Clr, 1100);   // "CLR 1s": deletes
    rig.at(4600, [&] {
        EXPECT_EQ(rig.lists.other[1].self_id, "211000003") << "later entries move up";
        EXPECT_TRUE(rig.lists.other[2].is_empty_slot());
        EXPECT_EQ(L(rig, 2), "Select Message");
        EXPECT_EQ(L(rig, 3), " Individual call");
        EXPECT_EQ(L(rig, 5), "");
    });
    rig.key(4700, kUp);
    rig.key(4800, kEnt);   // the individual call
    rig.hold(5000, HoldKey::Clr, 200);   // short: back, kept and viewed
    rig.at(5400, [&] {
        EXPECT_EQ(rig.lists.other[0].self_id, "211000001");
        EXPECT_FALSE(rig.dev->display().blinks(3)) << "viewed";
        EXPECT_TRUE(rig.dev->display().blinks(4)) << "not yet viewed";
    });
    rig.key(5500, kDown);
    rig.key(5600, kEnt);   // the polling request
    rig.key(5800, kLetterA);   // deletes too
    rig.at(6000, [&] {
        EXPECT_EQ(rig.lists.other[0].self_id, "211000001");
        EXPECT_TRUE(rig.lists.other[1].is_empty_slot());
    });
    rig.run_for(6200);
    // Views of the position request, individual call and polling request make three. The long CLR
    // and the A key make two deletes. The short CLR adds nothing.
    EXPECT_EQ(memory_writes, 5) << "three calls viewed, two deleted";
    // The frame writes these records to the call memory: the viewed mark is byte 113.
    const std::vector<CallRecord> memory = rig.lists.memory_records();
    // The call memory always holds 40 records, whatever the number of calls in the list.
    ASSERT_EQ(memory.size(), 40u);
    EXPECT_EQ(memory[0].self_id, "211000001");
    EXPECT_EQ(std::uint8_t(encode_call(memory[0], RecordFormat::Gannet116)[113]), 1);
}

// Distress entries list time and sender. An entry without a set position shows "   :   " instead
// of a time, and an empty "Other" list shows " No message". Nature 3 is shown as "Flooding", and
// the position time as "UTC 07:05".
TEST(Hz9ReceivedCalls, DistressListAndEmptyList) {
    Hz9Rig rig;
    CallRecord timed = make_call(1, 0, "211000009", 16, 4);
    timed.pos = noon_position(5412510, 525340);
    timed.pos.hour = 7;
    timed.pos.minute = 5;
    timed.nature = 3;
    CallRecord untimed = make_call(1, 0, "211000008", 16, 4);
    rig.lists.distress[0] = timed;
    rig.lists.distress[1] = untimed;
    open_received_calls(rig, 100);
    // No DOWN is needed here: ENT picks "Distress", the option under the pointer on "Select
    // Message", while "Other" is one DOWN further.
    rig.key(1300, kEnt);   // "Distress"
    rig.at(1500, [&] {
        EXPECT_EQ(L(rig, 2), "Select a message");
        EXPECT_EQ(L(rig, 3), P("", "07:05 211000009"));
        EXPECT_EQ(L(rig, 4), "   :   211000008");
    });
    rig.key(1600, kEnt);
    rig.at(1800, [&] {
        EXPECT_EQ(L(rig, 2), "Distress");
        EXPECT_EQ(L(rig, 3), "From: 211000009");
        EXPECT_EQ(L(rig, 4), "Flooding");
        EXPECT_EQ(L(rig, 5), QString::fromUtf8("54°12.510'N"));
        EXPECT_EQ(L(rig, 7), "UTC 07:05");
    });
    rig.key(1900, kClr);
    rig.key(2000, kClr);   // back to "Select Message"
    rig.key(2100, kDown);
    rig.key(2200, kEnt);   // "Other": nothing received
    rig.at(2400, [&] {
        EXPECT_EQ(L(rig, 3), " No message");
        EXPECT_EQ(L(rig, 8), P("     <CLR", "Exit>"));
    });
    rig.run_for(2500);
}

TEST(Hz9ReceivedCalls, DetailViewScrolls) {
    Hz9Rig rig;
    CallRecord relay = make_call(7, 0, "002111240", 16, 4);
    relay.distress_mmsi = "211789200";
    relay.nature = 2;
    relay.pos = noon_position(5412510, 525340);
    rig.lists.other[0] = relay;
    open_received_calls(rig, 100);
    rig.key(1300, kDown);
    rig.key(1400, kEnt);
    rig.key(1600, kEnt);
    rig.at(1800, [&] {
        EXPECT_EQ(L(rig, 2), "Distress relay");
        EXPECT_EQ(L(rig, 4), "Distress ID");
        EXPECT_EQ(L(rig, 5), " 211789200");
        EXPECT_EQ(L(rig, 6), "Explosion");
    });
    rig.key(1900, kDown);
    rig.key(2000, kDown);
    rig.key(2100, kDown);   // no further than the last line
    rig.at(2300, [&] {
        EXPECT_EQ(L(rig, 2), "Distress ID");
        EXPECT_EQ(L(rig, 7), "UTC 12:00");
    });
    rig.key(2400, kUp);
    rig.at(2600, [&] { EXPECT_EQ(L(rig, 2), "From: 002111240"); });
    rig.run_for(2700);
}

// One degree of latitude, or of longitude on the equator, must come out as exactly 60.0 nm,
// including across the equator and the prime meridian. Identical positions, and positions 0.001'
// apart, must give exactly 0.0 nm and no bearing.
TEST(DistanceBearing, Table) {
    struct Case {
        const char* name;
        PositionBlock from, to;
        double distance;
        std::optional<double> bearing;
    };
    const std::vector<Case> cases = {
        {"one degree north", noon_position(5400000, 500000), noon_position(5500000, 500000), 60.0, 0.0},
        {"one degree south", noon_position(5500000, 500000), noon_position(5400000, 500000), 60.0, 180.0},
        {"east along the equator", noon_position(0, 0), noon_position(0, 100000), 60.0, 90.0},
        {"west across the meridian", noon_position(0, 30000, "N", "E"), noon_position(0, 30000, "N", "W"), 60.0, 270.0},
        {"across the equator", noon_position(30000, 0, "N"), noon_position(30000, 0, "S"), 60.0, 180.0},
        {"identical", noon_position(5412510, 525340), noon_position(5412510, 525340), 0.0, std::nullopt},
        {"a thousandth of a minute apart", noon_position(5412510, 525340), noon_position(5412511, 525340), 0.0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DistanceBearing r = distance_bearing(c.from, c.to);
        // NaN is checked separately so that a NaN result is reported as such rather than only as a
        // failed equality.
        EXPECT_FALSE(std::isnan(r.distance_nm));
        EXPECT_DOUBLE_EQ(r.distance_nm, c.distance);
        // ASSERT stops the case before *r.bearing is dereferenced when the function returns no
        // bearing.
        ASSERT_EQ(r.bearing.has_value(), c.bearing.has_value());
        if (c.bearing) {
            EXPECT_DOUBLE_EQ(*r.bearing, *c.bearing);
        }
    }
}
