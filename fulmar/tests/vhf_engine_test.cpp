/*
 * Tests for the fulmar trainer: GPS time refresh, injected practice calls and answers, the shared
 * exchange file, sound routing, settings defaults and clamping, the on-disk call memory and the
 * fulmar/petrel variant constants. Most tests build a Trainer on a temporary folder with a
 * TestHost, whose scripted random draws make every injected call predictable. A call an engine
 * puts into its channel stays pending until take_call removes it, and no new call or answer can be
 * injected while one is pending. Trainers built on the same folder share one exchange file, and
 * each one reads new entries in it when its engine ticks.
 */
#include "device/fulmar_settings.h"
#include "device/gps_refresh.h"
#include "device/ini_file.h"
#include "device/instance_lock.h"
#include "device/test_host.h"
#include "device/vhf_engine.h"
#include "device/vhf_practice.h"
#include "vhf_rig.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace navlo;
using namespace navlo::fulmar;
using namespace navlo::fulmar::test;


// The UTC offset is added to the local hour and wrapped into 0..23, and the date rolls with it:
// 23:30 plus 2 gives 01:30 on the next day, 00:30 minus 1 gives 23:30 on the previous day, and
// 12:00 plus 23 gives 11:00 the next day.
TEST(GpsRefresh, HourStaysInTheDayAndTheDateMovesWithIt) {
    struct Case {
        QDateTime now;
        int offset;
        int hour;
        const char* datetime;
    } cases[] = {
        {QDateTime(QDate(2026, 6, 1), QTime(23, 30)), 2, 1, "202606020130"},
        {QDateTime(QDate(2026, 6, 1), QTime(0, 30)), -1, 23, "202605312330"},
        {QDateTime(QDate(2026, 12, 31), QTime(22, 5)), 3, 1, "202701010105"},
        {QDateTime(QDate(2027, 1, 1), QTime(1, 5)), -23, 2, "202612310205"},
        {QDateTime(QDate(2026, 6, 1), QTime(12, 0)), 23, 11, "202606021100"},
        {QDateTime(QDate(2026, 6, 1), QTime(12, 0)), -1, 11, "202606011100"},
    };
    for (const Case& c : cases) {
        // The datetime text is year, month, day, hour and minute with no separators, and the
        // minute is always taken unchanged from the local time.
        const PositionBlock p = gps_refreshed(PositionBlock{}, c.now, c.offset);
        EXPECT_EQ(p.hour, c.hour) << c.datetime;
        EXPECT_EQ(p.minute, c.now.time().minute());
        EXPECT_EQ(p.datetime, c.datetime);
    }
}

// A default PositionBlock counts as having no position, so the refresh fills in 5412 N, 525 E; a
// block with its own position keeps its latitude, longitude and hemispheres.
TEST(GpsRefresh, UnknownPositionBecomesTheGermanBightAndAKnownOneStays) {
    const QDateTime now(QDate(2026, 6, 1), QTime(12, 0));
    PositionBlock p = gps_refreshed(PositionBlock{}, now, 0);
    EXPECT_EQ(p.lat, 5412);
    EXPECT_EQ(p.ns, "N");
    EXPECT_EQ(p.lon, 525);
    EXPECT_EQ(p.ew, "E");
    PositionBlock known;
    known.lat = 3010;
    known.ns = "S";
    known.lon = 1520;
    known.ew = "W";
    p = gps_refreshed(known, now, 0);
    EXPECT_EQ(p.lat, 3010);
    EXPECT_EQ(p.ns, "S");
    EXPECT_EQ(p.lon, 1520);
}

// The draws come in the order coast station, then channel or nature, then position;
// at 12:00:00.000 one Random(3) picks the station.
TEST(VhfPractice, CallItemsFillTheReceiveBuffer) {
    // draws are fed to the host one per script_random call. The cases show the coast station draw
    // picking the sender: 0 gives 211333330, 1 gives 211567330 and 2 gives 211346560.
    struct Case {
        PracticeCall kind;
        std::vector<int> draws;
        QString address, sender;
        int type, category, channel, nature;
        bool position;
    } cases[] = {
        {PracticeCall::IndividualRoutine, {0, 1}, "211001610", "211333330", 2, 1, 10, 0, false},
        {PracticeCall::IndividualSafety, {1, 2}, "211001610", "211567330", 2, 2, 8, 0, false},
        {PracticeCall::IndividualRoutine, {2, 3}, "211001610", "211346560", 2, 1, 6, 0, false},
        {PracticeCall::AllShips, {0}, "", "211333330", 4, 2, 16, 0, false},
        {PracticeCall::PositionRequest, {2}, "211001610", "211346560", 5, 1, 16, 0, false},
        {PracticeCall::GroupCall, {0, 1, 1}, "021100000", "211333330", 3, 1, 8, 0, false},
        {PracticeCall::GroupCall, {0, 2, 1}, "021100000", "211333330", 3, 1, 10, 0, false},
        {PracticeCall::GroupCall, {0, 3, 1}, "021100000", "211333330", 3, 1, 6, 0, false},
        {PracticeCall::DistressCall, {1, 6, 4}, "", "211567330", 1, 4, 16, 7, true},
        {PracticeCall::DistressCall, {1, 6, 0}, "", "211567330", 1, 4, 16, 7, false},
        {PracticeCall::DistressRelay, {11, 9}, "", "002111240", 7, 4, 16, 12, true},
        {PracticeCall::DistressRelay, {0, 0}, "", "002111240", 7, 4, 16, 1, false},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        TestHost host;
        // The group number has to be in the INI before the Trainer loads its settings, or the
        // group calls below find no group and are refused.
        ini_write_string(dir.path() + "/FULMAR1.INI", "Controller", "GRPMMSI5", "021100000");
        Trainer st(dir.path(), '1', host);
        // Each value is scripted separately so the engine sees them in the order given: station,
        // then channel or nature, then the position choice.
        for (int d : c.draws) host.script_random({d});
        ASSERT_TRUE(inject_practice_call(*st.engine, c.kind));
        ASSERT_TRUE(st.channel.call_pending());
        const CallRecord r = st.channel.take_call();
        SCOPED_TRACE(int(c.kind));
        EXPECT_EQ(r.address, c.address);
        EXPECT_EQ(r.self_id, c.sender);
        EXPECT_EQ(r.type, c.type);
        EXPECT_EQ(r.category, c.category);
        EXPECT_EQ(r.channel, c.channel);
        EXPECT_EQ(r.nature, c.nature);
        EXPECT_EQ(r.pos.has_position(), c.position);
        EXPECT_EQ(r.pos.has_time(), c.position);
        if (c.kind == PracticeCall::DistressRelay) {
            EXPECT_EQ(r.distress_mmsi, "211789200");
        }
        // The injected position is a refreshed copy: with no own position it gets the default
        // latitude, and the hour is computed with the default UTC offset of -1.
        if (c.position) {
            EXPECT_EQ(r.pos.lat, 5412);   // refreshed copy: no own position yet
            EXPECT_EQ(r.pos.hour, 11);    // 12:00 local with UTC offset -1
        }
    }
}

// Draws 0 to 11 give natures 1 to 12, so the value stored is the draw plus one. Each call is taken
// at once, because a pending call would block the next injection.
TEST(VhfPractice, NatureOfDistressIsOneToTwelve) {
    QTemporaryDir dir;
    TestHost host;
    Trainer st(dir.path(), '1', host);
    for (int draw = 0; draw < 12; ++draw) {
        host.script_random({0, draw, 1});
        ASSERT_TRUE(inject_practice_call(*st.engine, PracticeCall::DistressCall));
        EXPECT_EQ(st.channel.take_call().nature, draw + 1);
    }
}

TEST(VhfPractice, NothingIsInjectedWhileOffOrWhileACallIsPending) {
    QTemporaryDir dir;
    TestHost host;
    // The final false builds the trainer switched off. While it is off, both injection functions
    // return false and write nothing to the channel.
    Trainer st(dir.path(), '1', host, false);
    EXPECT_FALSE(inject_practice_call(*st.engine, PracticeCall::AllShips));
    EXPECT_FALSE(inject_practice_answer(*st.engine, PracticeAnswer::IndividualAble));
    EXPECT_FALSE(st.channel.call_pending());

    st.switch_on();
    host.script_random({0, 0});
    ASSERT_TRUE(inject_practice_call(*st.engine, PracticeCall::IndividualRoutine));
    // The first call has not been taken over: it must not be overwritten unseen.
    EXPECT_FALSE(inject_practice_call(*st.engine, PracticeCall::AllShips));
    EXPECT_FALSE(inject_practice_answer(*st.engine, PracticeAnswer::PositionReply));
    // Taking the call clears the pending flag, so the refusal below comes from the missing group
    // alone. This trainer's INI has no group entry.
    EXPECT_EQ(st.channel.take_call().type, 2);
    // A group call needs a group among the first 20 entries.
    EXPECT_FALSE(inject_practice_call(*st.engine, PracticeCall::GroupCall));
}

// The own position is seeded through LP_* keys before the Trainer loads them. The distress call
// must use a stamped copy of it and must leave both the engine's record and the settings
// untouched.
TEST(VhfPractice, ADistressCallLeavesTheOwnPositionRecordAsItWas) {
    QTemporaryDir dir;
    TestHost host;
    const QString ini = dir.path() + "/FULMAR1.INI";
    ini_write_string(ini, "Controller", "LP_EDT", "202601010800");
    ini_write_int(ini, "Controller", "LP_HH", 8);
    ini_write_int(ini, "Controller", "LP_Lat", 5330);
    ini_write_int(ini, "Controller", "LP_LON", 812);
    Trainer st(dir.path(), '1', host);
    const PositionBlock before = st.engine->own_position();
    // The blocks are compared through their Vhf100 encoding, so every field that encoding stores
    // is checked, not only latitude and hour.
    auto record_bytes = [](const PositionBlock& p) {
        CallRecord holder;
        holder.pos = p;
        return encode_call(holder, RecordFormat::Vhf100);
    };
    const QByteArray before_bytes = record_bytes(before);
    // Station 0, nature draw 3, and 1 so that the position is included.
    host.script_random({0, 3, 1});
    ASSERT_TRUE(inject_practice_call(*st.engine, PracticeCall::DistressCall));
    const CallRecord r = st.channel.take_call();
    EXPECT_EQ(r.pos.lat, 5330);
    EXPECT_EQ(r.pos.hour, 11);   // stamped with the current time: the copy only
    EXPECT_EQ(record_bytes(st.engine->own_position()), before_bytes);
    EXPECT_EQ(st.settings.integer("Controller", "LP_HH"), 8);
    EXPECT_EQ(st.settings.text("Controller", "LP_EDT"), "202601010800");
}

// push_front puts each record at the head of the list, so 211000003 is the newest. It carries a
// sender other than this trainer's own id, which leaves 211000002 on channel 69 as the newest
// matching call.
TEST(VhfPractice, AnswersGoToTheNewestMatchingSentCall) {
    QTemporaryDir dir;
    TestHost host;
    Trainer st(dir.path(), '1', host);
    CallList& sent = st.engine->lists().sent;
    CallLists::push_front(sent, sent_call("211001610", 2, "211000001", 72));
    CallLists::push_front(sent, sent_call("211001610", 2, "211000002", 69));
    CallLists::push_front(sent, sent_call("211999999", 2, "211000003", 6));   // not ours

    ASSERT_TRUE(inject_practice_answer(*st.engine, PracticeAnswer::IndividualAble));
    CallRecord r = st.channel.take_call();
    EXPECT_EQ(r.self_id, "211000002");
    EXPECT_EQ(r.address, "211001610");
    EXPECT_EQ(r.channel, 69);
    // An "able" answer sets comply to 1 and returns the channel of the call it answers.
    EXPECT_EQ(r.comply, 1);
    EXPECT_EQ(r.reply, 1);

    // No position request sent: a coast station answers on 16 with the refreshed position.
    host.script_random({2});
    ASSERT_TRUE(inject_practice_answer(*st.engine, PracticeAnswer::PositionReply));
    r = st.channel.take_call();
    EXPECT_EQ(r.self_id, "211346560");
    EXPECT_EQ(r.type, 5);
    EXPECT_EQ(r.pos.lat, 5412);

    // Nothing sent at all: a coast station and channel 22.
    st.engine->lists().sent.fill(CallRecord{});
    host.script_random({1, 1});
    ASSERT_TRUE(inject_practice_answer(*st.engine, PracticeAnswer::IndividualUnable));
    r = st.channel.take_call();
    EXPECT_EQ(r.self_id, "211567330");
    EXPECT_EQ(r.channel, 22);
    EXPECT_EQ(r.comply, 0);
    EXPECT_EQ(r.reason, 3);
}

// The coast station's acknowledgement of the own alert carries the alert's
// nature and position; every trainer on the share hears it, the sender once.
TEST(VhfPractice, DistressAcknowledgeReachesASecondStationAndTheFirstOnlyOnce) {
    QTemporaryDir dir;
    TestHost host;
    Trainer first(dir.path(), '1', host);
    Trainer second(dir.path(), '2', host);
    // The acknowledgement is refused until the engine's waiting_ack flag is set.
    EXPECT_FALSE(inject_practice_answer(*first.engine, PracticeAnswer::DistressAcknowledge)) << "no own alert waits";

    CallRecord alert = sent_call("211001610", 1, "");
    alert.nature = 6;
    alert.pos.lat = 5500;
    alert.pos.lon = 700;
    alert.pos.hour = 10;
    CallLists::push_front(first.engine->lists().sent, alert);
    // A newer type 2 call sits in front of the alert, yet the acknowledgement still takes its
    // nature and position from the type 1 alert behind it.
    CallLists::push_front(first.engine->lists().sent, sent_call("211001610", 2, "211000002"));
    first.engine->state().waiting_ack = true;
    ASSERT_TRUE(inject_practice_answer(*first.engine, PracticeAnswer::DistressAcknowledge));

    const CallRecord own = first.channel.take_call();
    EXPECT_EQ(own.type, 7);
    EXPECT_EQ(own.reply, 1);
    EXPECT_EQ(own.self_id, "002111240");
    EXPECT_EQ(own.distress_mmsi, "211001610");
    EXPECT_EQ(own.nature, 6);
    EXPECT_EQ(own.pos.lat, 5500);
    // The sender has already received the acknowledgement directly, and its own tick does not read
    // the copy it appended to the exchange file.
    first.engine->tick();
    EXPECT_FALSE(first.channel.call_pending()) << "the appended copy is not heard a second time";

    // The second trainer shares the folder, so its tick reads the appended acknowledgement from
    // the exchange file.
    second.engine->tick();
    ASSERT_TRUE(second.channel.call_pending());
    EXPECT_EQ(second.channel.take_call().distress_mmsi, "211001610");
}

// The fulmar variant has power_on_skips_exchange set. Entries already in the file when the
// receiver is switched on are passed over, and only entries appended afterwards are read.
TEST(VhfEngine, SwitchingOnSkipsWhatIsAlreadyInTheExchangeFile) {
    QTemporaryDir dir;
    TestHost host;
    Trainer receiver(dir.path(), '1', host, false);
    Trainer sender(dir.path(), '2', host);
    CallRecord call = sent_call("211001620", 2, "211001610", 8);
    call.category = 1;
    ASSERT_TRUE(sender.channel.append_call(call));
    receiver.engine->tick();
    EXPECT_FALSE(receiver.channel.call_pending()) << "off: nothing is read";
    receiver.switch_on();
    receiver.engine->tick();
    EXPECT_FALSE(receiver.channel.call_pending()) << "sent while off: skipped";
    ASSERT_TRUE(sender.channel.append_call(call));
    receiver.engine->tick();
    EXPECT_TRUE(receiver.channel.call_pending());
}

// The expected list shows the file sent to each player: the named beep with .wav added, Beep4 for
// the alarm, Rauschen for open squelch once the engine ticks, and BEEP7 for a key click.
TEST(VhfEngine, SoundsGoToTheirPlayers) {
    QTemporaryDir dir;
    TestHost host;
    Trainer st(dir.path(), '1', host);
    st.engine->sbeep("Beep5");
    st.engine->set_alarm(true);
    st.engine->set_squelch_open(true);
    st.engine->tick();
    st.engine->key_click();
    std::vector<std::pair<int, QString>> got;
    for (const auto& s : host.sounds()) got.emplace_back(s.player, s.file_name);
    EXPECT_EQ(got, (std::vector<std::pair<int, QString>>{
                       {kBeepPlayer, "Beep5.wav"}, {kAlarmPlayer, "Beep4.wav"}, {kNoisePlayer, "Rauschen.wav"}, {kClickPlayer, "BEEP7.WAV"}}));
    // request_power only records the request. The trainer is switched off, and its alarm flag and
    // looping sounds stopped, only when apply_commands runs.
    st.engine->request_power(false);
    st.engine->apply_commands();
    EXPECT_FALSE(st.engine->state().alarm_on);
    EXPECT_FALSE(host.sound_playing(kAlarmPlayer)) << "switching off silences the alarm";
    EXPECT_FALSE(host.sound_playing(kNoisePlayer));
}

// The schema defaults are read back from an empty file. Keys listed with an empty value exist in
// the schema but have no default text.
TEST(FulmarSettings, EveryKeyHasItsDefault) {
    QTemporaryDir dir;
    Settings s(fulmar_settings_schema('2', 1024), dir.path() + "/FULMAR2.INI");
    s.load();
    const std::vector<std::tuple<const char*, const char*, QString>> defaults = {
        {"Windows", "CTR_TOP", "1"}, {"Windows", "CTR_LEFT", "444"}, {"Windows", "VHF_TOP", "1"},
        {"Windows", "VHF_LEFT", "1"}, {"Windows", "A", ""}, {"WINDOWS", "SCALE", ""},
        {"OPTIONS", "POWERON", "Ja"}, {"Controller", "GPS", "Nein"}, {"Controller", "MMSI", "211001620"},
        {"Controller", "UTCSETTIME", "-1"}, {"Controller", "KAL", "Nein"}, {"Controller", "CKF", "Nein"},
        {"Controller", "2005", "Ja"}, {"Controller", "TXOPTION", "Ja"}, {"Controller", "LP_EDT", "190101010000"},
        {"Controller", "LP_HH", "-1"}, {"Controller", "LP_NN", "0"}, {"Controller", "LP_Lat", "-1"},
        {"Controller", "LP_NS", "N"}, {"Controller", "LP_LON", "-1"}, {"Controller", "LP_EW", "E"},
        {"Controller", "DIST_NAT", "1"}, {"Controller", "ADRMMSI70", ""}, {"Controller", "GRPNAME1", ""},
        {"Controller", "OFFSETTIME", "0"}, {"Computer", "KeyClick", "Ja"}, {"Computer", "OtherClick", "Ja"},
        {"Computer", "RX_AC", "Ja"}, {"Computer", "SoundCard", "Ja"}, {"Computer", "RirezPath", ""},
        {"VHF", "CALL_SEA", "6"}, {"VHF", "CALL_ATIS", "6"}, {"VHF", "HILO", "Nein"},
        {"FENSTER", "KTEXTT", "330"}, {"FENSTER", "KTEXTL", "5"}, {"FENSTER", "KTEXTw", "352"},
        {"FENSTER", "KTEXTh", "305"},
    };
    for (const auto& [section, key, value] : defaults) EXPECT_EQ(s.text(section, key), value) << section << "/" << key;
    for (const char* key : {"M_TOP", "M_LEFT", "M_Width", "M_Height", "WSTATE"}) EXPECT_FALSE(s.has("Windows", key));
    // Gannet's keys that fulmar has no use for are not in its list.
    for (const auto& [section, key] : std::vector<std::pair<const char*, const char*>>{
             {"Controller", "ATIS"}, {"Controller", "Modus1"}, {"Controller", "AUTO_ACK"}, {"Controller", "TEXT_CH1"},
             {"Controller", "NMEA_OUTPUT"}, {"VHF", "CALL_AKT"}, {"VHF", "DIAL_SEA"}, {"CTRL", "TAGD_01"},
             {"Windows", "CTR_HEIGHT"}, {"Windows", "CTR_WIDTH"}})
        EXPECT_FALSE(s.schema().find(section, key)) << section << "/" << key;

    // The second schema argument changes the FENSTER defaults. With 640 they become 200, 264, 375
    // and 222 instead of the 1024 values checked above.
    Settings narrow(fulmar_settings_schema('1', 640), dir.path() + "/FULMAR1.INI");
    narrow.load();
    EXPECT_EQ(narrow.integer("FENSTER", "KTEXTT"), 200);
    EXPECT_EQ(narrow.integer("FENSTER", "KTEXTL"), 264);
    EXPECT_EQ(narrow.integer("FENSTER", "KTEXTw"), 375);
    EXPECT_EQ(narrow.integer("FENSTER", "KTEXTh"), 222);
}

// Values that cannot be used are corrected on load: a non-numeric offset becomes 0, UTCSETTIME is
// clamped to the range -23 to 23, and LP_EDT is cut to at most 12 characters.
TEST(FulmarSettings, AHandEditedFileStartsWithSaneValues) {
    QTemporaryDir dir;
    const QString ini = dir.path() + "/FULMAR1.INI";
    ini_write_string(ini, "Controller", "OFFSETTIME", "x");
    ini_write_int(ini, "Controller", "UTCSETTIME", 99);
    ini_write_string(ini, "Controller", "LP_EDT", QString(300, QChar(0xFFFD)) + "\x01\x02");
    Settings s(fulmar_settings_schema('1', 1024), ini);
    s.load();
    EXPECT_EQ(s.integer("Controller", "OFFSETTIME"), 0);
    EXPECT_EQ(s.integer("Controller", "UTCSETTIME"), 23);
    EXPECT_LE(s.text("Controller", "LP_EDT").size(), 12);
    ini_write_int(ini, "Controller", "UTCSETTIME", -99);
    s.load();
    EXPECT_EQ(s.integer("Controller", "UTCSETTIME"), -23);

    TestHost host;
    // The engine is wired by hand from the loaded settings so that it uses the clamped offset.
    // Even with an offset of 23, the position hour of the distress call stays within the day.
    ExchangeChannel channel("RIREZ.DAT", RecordFormat::Vhf100);
    channel.open_exchange(dir.path() + '/');
    VhfEngine engine(fulmar_variant(), host, s, channel);
    engine.request_power(true);
    engine.apply_commands();
    host.script_random({0, 0, 1});
    EXPECT_TRUE(inject_practice_call(engine, PracticeCall::DistressCall));
    EXPECT_LE(channel.take_call().pos.hour, 23);
}

// A hand-made call memory: 25 records, 37 stray bytes and a length byte of
// 200 load as 20 other and 5 distress records.
TEST(FulmarCallMemory, HostileFileLoadsWhatItHolds) {
    QTemporaryDir dir;
    const QString folder = dir.path() + '/';
    QByteArray bytes;
    for (int i = 0; i < 25; ++i) {
        // The index is padded to two digits, so record 4 is sent by 211000004 and record 24 by
        // 211000024.
        CallRecord c = sent_call(QStringLiteral("2110000%1").arg(i, 2, 10, QChar('0')), 2, "211001610");
        bytes += encode_call(c, RecordFormat::Vhf100);
    }
    bytes[3 * 100] = char(200);   // the first short string of record 3
    bytes += QByteArray(37, '\x7f');
    QFile f(folder + "DSCFulmarCT.001");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();

    auto lock = InstanceLock::claim(folder, fulmar_variant().call_memory_name);
    ASSERT_TRUE(lock);
    CallLists lists;
    // The records are split by their place in the file, not by type, since all of them have type
    // 2. Records 0 to 19 fill the other list and records 20 to 24 go to the distress list. Record
    // 3, with its bad length byte, still counts.
    lists.load_memory(lock->read_records(RecordFormat::Vhf100, 2 * kListSize));
    int other = 0, distress = 0;
    for (const CallRecord& c : lists.other) other += c.is_empty_slot() ? 0 : 1;
    for (const CallRecord& c : lists.distress) distress += c.is_empty_slot() ? 0 : 1;
    EXPECT_EQ(other, 20);
    EXPECT_EQ(distress, 5);
    EXPECT_EQ(lists.distress[4].self_id, "211000024");
}

TEST(FulmarVariant, CaptionAndTheTwoColumns) {
    EXPECT_EQ(frame_caption(fulmar_variant(), "211001610", '1'), "Navlo Fulmar    211001610     1");
    EXPECT_EQ(fulmar_variant().call_memory_name + '1', "DSCFulmarCT.001");
    EXPECT_EQ(petrel_variant().call_memory_name + '2', "DSCPetrelCT.002");
    EXPECT_EQ(settings_file_name(petrel_variant().settings_program, '1'), "PETREL1.INI");
    EXPECT_EQ(fulmar_variant().relay_title, "-RCV Distress RLY-");
    EXPECT_EQ(petrel_variant().relay_title, "-RCV Distress Relay-");
    EXPECT_TRUE(fulmar_variant().power_on_skips_exchange);
    EXPECT_FALSE(petrel_variant().power_on_skips_exchange);
    EXPECT_EQ(petrel_variant().help_folder, "PETREL");
}
