/*
 * Checks the emulated device's start-up, key queue, timed waits, display refresh and clock against
 * a SkuaRig that runs in virtual milliseconds. Tests schedule actions with rig.at and rig.key, and
 * install menu bodies with set_menu that call the device's wait primitives. They then run_for a
 * span and inspect the transcript of screens, the device state, host tones and display counts, the
 * outlets and the stored bytes. Device time is local start time shifted by the stored UTC
 * difference and by the clock offset in seconds.
 */
#include "skua_rig.h"

#include "device/device_clock.h"

#include <gtest/gtest.h>

using namespace navlo;
using namespace navlo::skua;

namespace {

// Builds one transcript entry: two 20-column lines joined by '|'. For example, "10:00:03" gives a
// second line of "    10:00:03 UTC" padded to 20.
QString idle_screen(const QString& utc_time) { return QString(kOnWatch).leftJustified(20) + '|' + ("    " + utc_time + " UTC").leftJustified(20); }

// No time spec is given, so the result is local time, the form the rig's start option takes.
QDateTime at(int y, int mo, int d, int h, int mi, int s, int ms = 0) { return {QDate(y, mo, d), QTime(h, mi, s, ms)}; }

// ---- start-up ----

struct ClockRow {
    const char* what;
    QDateTime local;
    // Hours applied to local time to reach UTC. For example, 12:00:00.1 local with -2 gives
    // 10:00:00.1, and 3.5 s later the device shows 10:00:03.6.
    int utc_difference;
    // Seconds added on top. For example, 3661 moves 10:00:03.6 to 11:01:04.6, as in the "offset
    // forward" row.
    std::int64_t offset_s;
    QDateTime device_at_3500ms;   // the device clock 3.5 s after the start
    const char* first_idle_time;
};

TEST(SkuaStart, SelfTestThenIdleScreenOnTheDeviceClock) {
    const ClockRow rows[] = {
        {"summer noon", at(2026, 6, 1, 12, 0, 0, 100), -2, 0, at(2026, 6, 1, 10, 0, 3, 600), "10:00:03"},
        {"offset forward", at(2026, 6, 1, 12, 0, 0, 100), -2, 3600 + 61, at(2026, 6, 1, 11, 1, 4, 600), "11:01:04"},
        {"offset backward", at(2026, 1, 10, 8, 30, 0, 100), -1, -90, at(2026, 1, 10, 7, 28, 33, 600), "07:28:33"},
        {"ahead across midnight", at(2026, 6, 1, 23, 59, 30, 100), 1, 0, at(2026, 6, 2, 0, 59, 33, 600), "00:59:33"},
        {"back across midnight and the year", at(2027, 1, 1, 0, 30, 0, 100), -2, 0, at(2026, 12, 31, 22, 30, 3, 600),
         "22:30:03"},
    };
    for (const ClockRow& row : rows) {
        SCOPED_TRACE(row.what);
        // No "/TEST" argument is given, so the modem self-test runs before the idle screen.
        SkuaRig rig({.start = row.local,
                     .clock_offset_s = row.offset_s,
                     .stored = [&](DeviceState& s) { s.utc_difference = std::int8_t(row.utc_difference); }});
        QDateTime seen;
        rig.at(3500, [&] { seen = rig.dev->clock(); });
        rig.run_for(4000);
        // The expected value is rebuilt as UTC, because the device clock is compared in UTC while
        // the rows are written without a spec.
        EXPECT_EQ(seen, QDateTime(row.device_at_3500ms.date(), row.device_at_3500ms.time(), Qt::UTC));
        // Entry 0 is not checked. Entries 1 and 2 are the two modem-test screens, and entry 3 is
        // the first idle screen.
        ASSERT_GE(rig.transcript.size(), 4);
        EXPECT_EQ(rig.transcript[1], QString("modem test").leftJustified(20) + '|' + QString(20, ' '));
        EXPECT_EQ(rig.transcript[2], QString("modem test").leftJustified(20) + '|' + QString("modem ok").leftJustified(20));
        EXPECT_EQ(rig.transcript[3], idle_screen(row.first_idle_time));
    }
}

TEST(SkuaStart, TestOptionSkipsTheSelfTestAndFillsTheDirectories) {
    // With "/TEST" the idle screen is already the second transcript entry, because no modem
    // screens come before it.
    SkuaRig rig({.arguments = {"/TEST"}});
    rig.run_for(500);
    EXPECT_FALSE(rig.transcript.join('\n').contains("modem"));
    EXPECT_EQ(rig.transcript.value(1), idle_screen("10:00:00"));
    const DeviceState& s = rig.dev->state();
    EXPECT_EQ(s.mmsi_numbers[0], "002114200");
    EXPECT_EQ(s.mmsi_names[0], "NORDDEICH");
    EXPECT_EQ(s.mmsi_numbers[8], "002050485");
    EXPECT_EQ(s.mmsi_names[8], "ANTWERPEN");
    EXPECT_EQ(s.telephone_names[0], "ANNA");
    EXPECT_EQ(s.telephone_numbers[0], "01234567890");
    EXPECT_EQ(s.telephone_names[1], "BEN");
    EXPECT_EQ(s.telephone_numbers[1], "0987654321");
}

// Only the first four parameters are scanned, the option name is case-sensitive, and the value
// must be exactly nine digits; otherwise the stored MMSI stays.
TEST(SkuaStart, OwnMmsiFromTheCommandLineOnlyWhenItIsNineDigits) {
    const struct {
        QStringList arguments;
        const char* mmsi;
    } rows[] = {
        {{"/MMSI=211345600"}, "211345600"},
        {{"/TEST", "/X", "/Y", "/MMSI=211345600"}, "211345600"},   // the fourth parameter still counts
        {{"/MMSI=21134560X"}, "211999990"},
        {{"/MMSI=2113456001"}, "211999990"},
        {{"/mmsi=211345600"}, "211999990"},
        {{"/TEST", "/X", "/Y", "/Z", "/MMSI=211345600"}, "211999990"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.arguments.join(' ').toStdString());
        // The stored MMSI is seeded so that every rejected argument shows up as this value left
        // unchanged.
        SkuaRig rig({.arguments = row.arguments, .stored = [](DeviceState& s) { s.own_mmsi = "211999990"; }});
        rig.run_for(100);
        EXPECT_EQ(rig.dev->state().own_mmsi, row.mmsi);
    }
}

// The hint appears only with an active exchange and no "/MMSI" argument.
TEST(SkuaStart, DefaultMmsiOnAnActiveExchangeIsPointedOut) {
    const struct {
        bool exchange;
        QStringList arguments;
        bool hint;
    } rows[] = {
        {true, {}, true},
        {true, {"/MMSI=211345600"}, false},
        {false, {}, false},
    };
    for (const auto& row : rows) {
        SkuaRig rig({.arguments = row.arguments, .exchange = row.exchange});
        rig.run_for(100);
        EXPECT_EQ(rig.text.lines.join('\n').contains("Hinweis: Diese Station hat die Standard-MMSI 211162410."),
                  row.hint);
    }
}

TEST(SkuaStart, ResetStartsFromTheDefaultsAndOverwritesTheFileOnlyAtTheEnd) {
    const QDate day(2026, 6, 1);
    SkuaRig rig({.arguments = {"/TEST", "/RESET"}, .stored = [](DeviceState& s) {
                     s.own_mmsi = "211999990";
                     s.radio_channel = 6;
                 }});
    // The saved file before the run must be a full state image.
    const QByteArray before = rig.stored_bytes();
    ASSERT_EQ(before.size(), kStateSize);
    QByteArray during;
    // A change made during the run must not reach the file before the run ends.
    rig.at(1000, [&] {
        rig.dev->state().radio_channel = 72;   // a change made during the run
        during = rig.stored_bytes();
    });
    rig.run_for(2000);
    EXPECT_EQ(during, before);

    // The seeded MMSI and channel 6 are gone: "/RESET" starts from the defaults, and only the
    // later channel change is kept.
    DeviceState expected = default_state(day);
    expected.radio_channel = 72;
    DeviceState saved = decode_state(rig.stored_bytes(), day);
    // The practice directory of "/TEST" is part of the run's changes.
    saved.mmsi_numbers = expected.mmsi_numbers = rig.dev->state().mmsi_numbers;
    saved.mmsi_names = expected.mmsi_names = rig.dev->state().mmsi_names;
    saved.telephone_numbers = expected.telephone_numbers = rig.dev->state().telephone_numbers;
    saved.telephone_names = expected.telephone_names = rig.dev->state().telephone_names;
    EXPECT_EQ(saved, expected);
}

// ---- the key queue and the sticky codes ----

// A menu on key 1 that reads keys: after a second's wait (keys stay queued)
// one pass at a time, or else waiting for each.
struct KeyReader {
    // Every key read except kNoKey, in order.
    std::vector<int> got;
    // Set once the read loop has finished, so a test can tell that the menu returned instead of
    // hanging.
    bool returned = false;
    void install(SkuaRig& rig, int reads, bool settle_first) {
        rig.dev->set_menu(1, [this, &rig, reads, settle_first] {
            // settle_first waits one second so queued keys pile up, then clears keep_waiting;
            // otherwise keep_waiting is set so each read waits.
            if (settle_first) rig.dev->wait_seconds(1);
            rig.dev->set_keep_waiting(!settle_first);
            for (int i = 0; i < reads; ++i) {
                const int k = rig.dev->wait_key();
                if (k != kNoKey) got.push_back(k);
            }
            returned = true;
        });
    }
};

TEST(SkuaKeys, TheTwentiethUnreadKeyIsDropped) {
    SkuaRig rig({.arguments = {"/TEST"}});
    KeyReader reader;
    // 25 reads are more than the keys put in, so any missing key shows up as a short got list
    // rather than a blocked read.
    reader.install(rig, 25, true);
    rig.key(100, 1);
    rig.at(200, [&] {
        // Twenty keys arrive in one go while the reader is still settling.
        for (int i = 0; i < 20; ++i) rig.dev->put_key(1 + i % 9);
    });
    rig.run_for(3000);
    ASSERT_EQ(reader.got.size(), 19u);
    // The last key read is the 19th one put in (1 + 18 % 9), so the 20th is the one dropped.
    EXPECT_EQ(reader.got.back(), 1 + 18 % 9);
}

TEST(SkuaKeys, ReceptionAndClosingAreNotReplacedByQueuedKeys) {
    const struct {
        const char* what;
        std::function<void(SkuaRig&)> happen;
        int code;
    } rows[] = {
        {"injected call", [](SkuaRig& rig) { rig.dev->inject_received(call_to("211162410", "211345600")); },
         kCallReceived},
        {"closing", [](SkuaRig& rig) { rig.dev->request_quit(); }, kClosing},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        SkuaRig rig({.arguments = {"/TEST"}});
        KeyReader reader;
        reader.install(rig, 3, false);   // waiting when it all happens in one pump
        int list_opened = 0;
        // A menu on kNext counts how often the list is opened: once after a received call, and
        // never on closing.
        rig.dev->set_menu(kNext, [&] { ++list_opened; });
        rig.key(100, 1);
        rig.at(500, [&] {
            for (int k : {3, 4, 5}) rig.dev->put_key(k);
            row.happen(rig);
        });
        rig.run_for(3000);
        EXPECT_TRUE(reader.returned);
        EXPECT_EQ(reader.got, std::vector<int>(3, row.code));   // every wait, not only the first
        EXPECT_EQ(list_opened, row.code == kCallReceived ? 1 : 0);
        // Both events end the run, and the device reports it has stopped.
        EXPECT_FALSE(rig.dev->running());
        EXPECT_EQ(rig.stored_bytes().size(), kStateSize);   // the loop saved the state on its way out
    }
}

TEST(SkuaKeys, SosAfterAMenuRunsTheDistressProcedureAgainAndOtherKeysReturnToIdle) {
    SkuaRig rig({.arguments = {"/TEST"}});
    int distress_runs = 0;
    rig.dev->set_menu(kSos, [&] {
        // The first two runs set kSos as the next key, so the distress menu runs three times in
        // all.
        if (++distress_runs < 3) rig.dev->set_key(kSos);
    });
    rig.key(100, 2);   // no menu yet: back to the idle screen
    rig.key(200, kSos);
    rig.run_for(1000);
    EXPECT_EQ(distress_runs, 3);
    // After the last run the idle screen's first line is back.
    EXPECT_EQ(rig.transcript.back().left(20), QString(kOnWatch).leftJustified(20));
}

// ---- deadlines ----

TEST(SkuaWaits, DeadlineIsAMonotonicInstantFromTheStartOfTheDeviceSecond) {
    const struct {
        const char* what;
        std::int64_t stall_at;   // virtual ms; -1 none
        QTime returned_at;       // device time when wait_timed(5) gave 0
    } rows[] = {
        {"armed 23:59:58.100 for 5 s", -1, QTime(0, 0, 3)},
        {"host stalls 3 s across the deadline", 3900, QTime(0, 0, 4, 400)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Local 23:59:57.500, UTC difference 0: the key arrives at 23:59:58.100.
        SkuaRig rig({.start = at(2026, 6, 1, 23, 59, 57, 500),
                     .arguments = {"/TEST"},
                     .stored = [](DeviceState& s) { s.utc_difference = 0; }});
        // Stays -1 while wait_timed is still blocking.
        int result = -1;
        QDateTime returned;
        rig.dev->set_menu(1, [&] {
            result = rig.dev->wait_timed(5);
            returned = rig.dev->clock();
        });
        bool waiting_at_2359_59 = false;
        // 600 ms after 23:59:57.500 is 23:59:58.100. The deadline counts from the start of that
        // second, 23:59:58, so 5 s ends at 00:00:03 on the next day.
        rig.key(600, 1);
        // At 1600 ms the device reads 23:59:59.100, and the wait must still be running.
        rig.at(1600, [&] { waiting_at_2359_59 = result == -1; });
        // A 3000 ms stall starting at 3900 ms, which is 00:00:01.400, holds the host until
        // 00:00:04.400, past the deadline, and the wait returns then.
        if (row.stall_at >= 0) rig.host.stall_at(row.stall_at, 3000);
        rig.run_for(10000);
        EXPECT_TRUE(waiting_at_2359_59);
        EXPECT_EQ(result, kNoKey);
        EXPECT_EQ(returned.date(), QDate(2026, 6, 2));
        EXPECT_GE(returned.time(), row.returned_at);
        // The return may lag the deadline by at most one pass wait.
        EXPECT_LT(returned.time(), row.returned_at.addMSecs(kPassWaitMs + 1));
    }
}

TEST(SkuaWaits, TimedWaitIgnoresDigitsNextClrAndCall) {
    SkuaRig rig({.arguments = {"/TEST"}});
    std::vector<int> results;
    rig.dev->set_menu(1, [&] {
        // The first wait sees 5, NEXT, CLR and CALL but ignores them and times out after 3 s. The
        // second wait is still running at 4500 ms and returns ENT.
        results.push_back(rig.dev->wait_timed(3));
        results.push_back(rig.dev->wait_timed(3));
    });
    rig.key(100, 1);
    for (int k : {5, int(kNext), int(kClr), int(kCall)}) rig.key(500, k);
    rig.key(4500, kEnt);
    rig.run_for(6000);
    EXPECT_EQ(results, (std::vector<int>{kNoKey, kEnt}));
}

// ---- display ----

TEST(SkuaDisplay, BlinkingIsDarkInTheFirstTenthOfEachSecondAndRepaintsAfter) {
    // The start is on a whole second, so the fraction of the device second follows virtual
    // milliseconds.
    SkuaRig rig({.start = at(2026, 6, 1, 12, 0, 0, 0), .arguments = {"/TEST"}});
    rig.dev->set_menu(1, [&] {
        rig.dev->show("distress", "received");
        rig.dev->set_blinking(true);
        rig.dev->wait_timed(5);
    });
    rig.key(100, 1);
    std::vector<bool> dark;
    QString drawn_when_bright;
    // 2050 and 3030 fall in the first tenth of a second and are dark; 2500 falls in the bright
    // part.
    for (std::int64_t t : {2050, 2500, 3030}) rig.at(t, [&] { dark.push_back(rig.dev->dark_phase()); });
    // In the bright phase line one is drawn again with the text shown before blinking.
    rig.at(2500, [&] { drawn_when_bright = rig.dev->display().drawn(1); });
    rig.run_for(4000);
    EXPECT_EQ(dark, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(drawn_when_bright, QString("distress").leftJustified(20));
}

TEST(SkuaDisplay, RefreshReportsOnlyChangesAndTellsTheRadioAboutItsChannel) {
    SkuaRig rig({.arguments = {"/TEST"}});
    int changes_after_repeat = -1, changes_before = -1;
    rig.dev->set_menu(1, [&] {
        rig.dev->show("a", "b");
        // A second show with the same text must not count as a display change.
        changes_before = rig.host.display_changes();
        rig.dev->show("a", "b");
        changes_after_repeat = rig.host.display_changes();
        rig.dev->state().radio_channel = 70;
        rig.dev->refresh_display();
    });
    rig.key(100, 1);
    rig.run_for(1000);
    EXPECT_EQ(changes_after_repeat, changes_before);
    // The outlets see 16 first, then 70 once refresh_display picks up the changed channel.
    EXPECT_EQ(rig.outlets.channels, (std::vector<int>{16, 70}));
}

TEST(SkuaClock, SettingTheDeviceTimeStoresTheOffset) {
    SkuaRig rig({.arguments = {"/TEST"}});
    QDateTime after;
    rig.at(1000, [&] {
        rig.dev->set_clock(QDateTime(QDate(2026, 6, 3), QTime(8, 0, 0, 100), Qt::UTC));
        after = rig.dev->clock();
    });
    rig.run_for(1500);
    // Setting the clock reads back exactly, milliseconds included.
    EXPECT_EQ(after, QDateTime(QDate(2026, 6, 3), QTime(8, 0, 0, 100), Qt::UTC));
    // 12:00:01.1 local, -2 h: 10:00:01.1 UTC; two days less 2 h less 1 s ahead.
    EXPECT_EQ(rig.outlets.stored_offsets, (std::vector<std::int64_t>{2 * 86400 - 2 * 3600 - 1}));
}

}  // namespace
