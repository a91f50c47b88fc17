// The configuration and its tests, the device clock, the protected
// configuration, the small screens and the directory, key by key.
#include "device/display_chars.h"
#include "skua_rig.h"

#include <gtest/gtest.h>

using namespace navlo;
using namespace navlo::skua;

namespace {

// Drives the emulated station through scripted key presses and checks the configuration menus, the
// date and time entry, the protected own-MMSI entry, the tone and alarm screens and the directory.
// Each test builds a SkuaRig from station(), which starts with "/TEST" unless told otherwise and
// lets a callback edit the stored DeviceState before the run. run_script or type then feed
// space-separated key names at virtual times. The checks read the rig's transcript of screens and
// their shown_at times, the device state, the outlets and the stored bytes. Table-driven tests
// build a fresh rig for each row, so nothing carries over from one row to the next.
const QString kOwn = "211345600";

// When given, the stored callback edits the DeviceState the rig starts from; an empty one leaves
// the rig's own stored state as it is.
SkuaRigOptions station(std::function<void(DeviceState&)> stored = {}, QStringList arguments = {"/TEST"}) {
    return {.arguments = std::move(arguments), .stored = std::move(stored)};
}

// Spreads a digit string into single-character keys separated by spaces, the form run_script and
// type take; for example "040" becomes "0 4 0".
QString typed(const QString& digits) {
    QStringList keys;
    for (QChar c : digits) keys << QString(c);
    return keys.join(' ');
}

// One screen per line, used only to make failure messages readable.
QString transcript_of(const SkuaRig& rig) { return rig.transcript.join('\n'); }

TEST(SkuaConfiguration, DisplayTestShowsEachPageForFiveSeconds) {
    SkuaRig rig(station());
    // 25000 ms gives five pages of about five seconds each time to pass, plus the keys that open
    // the test.
    rig.run_script("2 ENT NEXT ENT", 25000);
    QString codes1, codes2;
    // The first page lists character codes 32 to 51 on line one and 52 to 71 on line two, twenty
    // codes per line.
    for (int c = 32; c < 52; ++c) codes1 += QChar(c);
    for (int c = 52; c < 72; ++c) codes2 += QChar(c);
    const QString black(kDisplayColumns, kBlockChar);
    const QStringList pages = {
        screen(codes1, codes2),
        screen("HIJKLMNOPQRSTUVWXYZ[", "#]^_'abcdefghijklmno"),
        screen("pqrstuvwxyz{", ""),
        screen(black, black),
        screen("end of display test", ""),
    };
    // The first page is searched for rather than assumed at a fixed index, because the menu
    // screens reached by the keys come before it.
    const qsizetype first = rig.transcript.indexOf(pages[0]);
    ASSERT_GE(first, 0) << transcript_of(rig).toStdString();
    ASSERT_EQ(rig.transcript.mid(first, pages.size()), pages) << transcript_of(rig).toStdString();
    // Each page must stand more than 4 s and at most 5 s plus one pass wait; the last page has no
    // successor, so it is not timed here.
    for (int i = 0; i + 1 < pages.size(); ++i) {
        const std::int64_t stood = rig.shown_at[first + i + 1] - rig.shown_at[first + i];
        EXPECT_GT(stood, 4000) << i;
        EXPECT_LE(stood, 5000 + kPassWaitMs) << i;
    }
    EXPECT_EQ(rig.transcript.back(), pages.back());   // until a key
}

TEST(SkuaConfiguration, KeyboardTestBlanksThePressedKeys) {
    SkuaRig rig(station());
    // The 3 is pressed twice and still leaves a single gap, so a key that is already blanked stays
    // blank.
    const ScriptEnd end = rig.run_script("2 ENT NEXT NEXT ENT 3 0 CALL 3", 1000);
    EXPECT_EQ(screen(end.line1, end.line2), screen("press key: 12 456789", "CLR       NEXT"));
}

TEST(SkuaConfiguration, DateAndTimeMovesTheDeviceClockOnly) {
    const QString open = "2 NEXT ENT CLR ";
    const struct {
        const char* what;
        QString entry;   // dd mm yyyy hh mm ss
        bool accepted;
        // Defaults to ENT; the RESET row replaces it so that the entry is abandoned instead of
        // confirmed.
        QString end = "ENT";
    } rows[] = {
        {"29 February of a leap year", "29022028103000", true},
        {"29 February of another year", "29022027103000", false},
        {"31 April", "31042027103000", false},
        {"24:00:00", "01012027240000", false},
        {"just before midnight", "31122026235950", true},
        {"RESET before ENT", "29022028103000", false, "RESET"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        SkuaRig rig(station());
        const QDateTime before = rig.dev->clock();
        // type returns the virtual time at which the last key went in, and the clock is sampled
        // 2000 ms after that.
        const std::int64_t typed_by = rig.type(1000, open + typed(row.entry) + " " + row.end);
        QDateTime after;
        rig.at(typed_by + 2000, [&] { after = rig.dev->clock(); });
        rig.run_for(typed_by + 2100);

        // Parsed in the same ddMMyyyyhhmmss layout that the entry column uses.
        const QDateTime entered = QDateTime::fromString(row.entry, "ddMMyyyyhhmmss");
        if (row.accepted) {
            // An accepted entry stores exactly one offset, and it must be the device's current
            // one.
            ASSERT_EQ(rig.outlets.stored_offsets.size(), 1u);
            EXPECT_EQ(rig.outlets.stored_offsets.back(), rig.dev->clock_offset());
            // About two seconds after the entry, on the entered date.
            EXPECT_EQ(after.date(), entered.date());
            // The entered wall time is taken as UTC, and the sample taken two seconds later must
            // be 2 s ± 1 s past it.
            EXPECT_NEAR(double(QDateTime(entered.date(), entered.time(), Qt::UTC).secsTo(after)), 2.0, 1.0);

            // The offset is what a restart starts with.
            SkuaRig again({.arguments = {"/TEST"}, .clock_offset_s = rig.outlets.stored_offsets.back()});
            EXPECT_EQ(again.dev->clock().date(), entered.date());
        } else {
            // A rejected or abandoned entry stores nothing and leaves the offset at zero, so the
            // clock has only run on: less than a minute passes between the two readings.
            EXPECT_TRUE(rig.outlets.stored_offsets.empty());
            EXPECT_EQ(rig.dev->clock_offset(), 0);
            EXPECT_LT(before.secsTo(after), 60);
        }
    }
}

TEST(SkuaConfiguration, OwnMmsiChangesOnlyWithNineDigitsAndEnt) {
    const QString set = "211345600", other = "211000009";
    // Opens the protected configuration with the code that the "a wrong code" row replaces by "2 6
    // 4".
    const QString enter = "2 6 5 CLR ";
    const struct {
        const char* what;
        QString stored;
        bool hardware_key;
        QString keys;
        QString expected;
        // An empty shown skips the screen check. call_during_entry injects a call while the entry
        // is open. after is how long the run goes on past the script, and the closing row cuts it
        // to 200 ms so the entry is still open when the run ends.
        QString shown = {};
        bool call_during_entry = false;
        std::int64_t after = 3000;
    } rows[] = {
        {"nine digits and ENT", set, true, enter + typed(other) + " ENT", other, screen("own identification", "MMSI: " + other)},
        {"free entry without the key", "", false, enter + typed(other) + " ENT", other},
        {"ENT on the untouched field", set, true, enter + "ENT", "", screen("own identification", "MMSI: no mmsi")},
        {"SOS half-way", set, true, enter + "2 1 1 SOS RESET", set},
        {"RESET half-way", set, true, enter + "2 1 1 RESET", set},
        {"a call half-way", set, true, enter + "2 1 1", set, {}, true},
        {"closing half-way", set, true, enter + "2 1 1", set, {}, false, 200},
        {"a wrong code", set, true, "2 6 4 CLR " + typed(other) + " ENT", set, screen("protected config", "input code: _")},
        {"no hard key", set, false, "2 6 5 CLR " + typed(other) + " ENT", set, screen("protected config", "sorry, no hardkey")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row seeds the stored MMSI and the hardware-key flag before the station starts.
        SkuaRig rig(station([&](DeviceState& s) {
            s.own_mmsi = row.stored;
            s.hardware_key = row.hardware_key ? 1 : 0;
        }));
        // At 2500 ms the script has typed only part of the MMSI when the all-ships call arrives.
        if (row.call_during_entry) rig.at(2500, [&] { rig.append({call_to(kAllShips, "211000002")}); });
        rig.run_script(row.keys, row.after);
        // Rows that break off keep the seeded MMSI; a completed entry replaces it, and ENT on the
        // untouched field empties it.
        EXPECT_EQ(rig.dev->state().own_mmsi, row.expected) << transcript_of(rig).toStdString();
        if (!row.shown.isEmpty()) {
            EXPECT_TRUE(rig.transcript.contains(row.shown)) << transcript_of(rig).toStdString();
        }
        // With a wrong code the own identification screen must never appear, not even briefly.
        if (row.keys.startsWith("2 6 4")) {
            EXPECT_TRUE(rig.transcript.filter("own identification").isEmpty());
        }
    }
}

TEST(SkuaConfiguration, AutoAcknowledgementIsSetPerKind) {
    SkuaRig rig(station());
    const ScriptEnd end = rig.run_script("2 NEXT NEXT ENT CLR NEXT ENT NEXT ENT CLR NEXT NEXT ENT NEXT ENT", 1000);
    // The final summary shows the polling and position kinds switched on and selective calls
    // switched off.
    EXPECT_EQ(screen(end.line1, end.line2), screen("sel:0 pol:1 pos:1", "edit:CLR accept:ENT"));
    EXPECT_TRUE(rig.transcript.contains(screen("polling call", "auto ackn ON")));
}

TEST(SkuaSmallScreens, ToneStopsAtItsLimits) {
    const struct {
        int stored;
        QString keys;
        std::vector<int> played;
    } rows[] = {
        {2950, "6 2 2 ENT", {2950, 3000, 3000}},
        {100, "6 8 8 ENT", {100, 50, 50}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stored);
        SkuaRig rig(station([&](DeviceState& s) { s.tone_pitch = std::uint16_t(row.stored); }));
        rig.run_script(row.keys, 1000);
        std::vector<int> played;
        // Every tone the host played is collected, in order, by its frequency.
        for (const auto& tone : rig.host.tones()) played.push_back(tone.frequency_hz);
        EXPECT_EQ(played, row.played);
        EXPECT_EQ(rig.dev->state().tone_pitch, row.played.back());
        // The limit value must reach both the live state and the saved bytes decoded back into a
        // state.
        EXPECT_EQ(decode_state(rig.stored_bytes(), QDate(2026, 6, 1)).tone_pitch, row.played.back());
    }
}

TEST(SkuaSmallScreens, AlarmSelectionCyclesFourPairs) {
    SkuaRig rig(station());
    rig.run_script("1 NEXT NEXT NEXT NEXT NEXT ENT", 1000);
    const QStringList pairs = {"int   ON    ext   ON", "int   ON    ext  OFF", "int  OFF    ext   ON",
                               "int  OFF    ext  OFF"};
    // Each of the four pairs must appear at least once while cycling.
    for (const QString& p : pairs)
        EXPECT_TRUE(rig.transcript.contains(screen("select int/ext alarm", p))) << transcript_of(rig).toStdString();
    EXPECT_EQ(rig.dev->state().internal_alarm, 1);   // the fifth NEXT: on/off
    EXPECT_EQ(rig.dev->state().external_alarm, 0);
}

TEST(SkuaDirectory, EntriesAreKeptOrCleared) {
    const struct {
        const char* what;
        QString keys;
        // Picks the checked slot out of the state, so that rows about different fields share one
        // assertion.
        std::function<QString(const DeviceState&)> field;
        QString expected;
    } rows[] = {
        {"group MMSI", "9 NEXT NEXT ENT CLR " + typed("012345678") + " ENT",
         [](const DeviceState& s) { return s.groups[0]; }, "012345678"},
        {"not a group MMSI", "9 NEXT NEXT ENT CLR " + typed("001234567") + " ENT",
         [](const DeviceState& s) { return s.groups[0]; }, ""},
        {"MMSI with its name", "9 ENT NEXT CLR " + typed("211000009") + " ENT 2 NEXT 3 9 NEXT NEXT NEXT 1 1 1 1 1 1 ENT",
         [](const DeviceState& s) { return s.mmsi_numbers[1] + '/' + s.mmsi_names[1]; }, "211000009/D3 111111"},
        {"MMSI without a name", "9 ENT NEXT CLR " + typed("211000009") + " ENT ENT",
         [](const DeviceState& s) { return s.mmsi_numbers[1] + '/' + s.mmsi_names[1]; }, "211000009/"},
        {"MMSI left empty", "9 ENT CLR ENT", [](const DeviceState& s) { return s.mmsi_numbers[0] + s.mmsi_names[0]; },
         ""},
        {"telephone number", "9 NEXT ENT CLR " + typed("040123") + " ENT ENT",
         [](const DeviceState& s) { return s.telephone_numbers[0]; }, "040123"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Every rig starts with group slot 0 already filled, so the "not a group MMSI" row shows
        // that a rejected entry empties the slot instead of keeping the old value.
        SkuaRig rig(station([](DeviceState& s) { s.groups[0] = "021100000"; }));
        rig.run_script(row.keys, 1000);
        EXPECT_EQ(row.field(rig.dev->state()), row.expected) << transcript_of(rig).toStdString();
    }
}

}  // namespace
