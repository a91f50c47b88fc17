// The distress procedure with its automatic repetition, and the own position.
#include "skua_rig.h"

#include <gtest/gtest.h>

using namespace navlo;
using namespace navlo::skua;

namespace {

const QString kOwn = "211345600";
const QDate kStartDate(2026, 6, 1);
const Position kOwnPosition{5, 25, 'N', 54, 10, 'E', 9, 30};
const QString kShowEdit = "show:NEXT  edit:ENT";
const QString kTransmitting = screen("transmitting", "distress undesignate");   // cut to the display

SkuaRigOptions station(std::function<void(DeviceState&)> more = {}) {
    return {.arguments = {"/TEST", "/MMSI=" + kOwn}, .stored = [more](DeviceState& s) {
                s.own_position = kOwnPosition;
                if (more) more(s);
            }};
}

// The alert this station sends from its own position.
SkuaCall own_alert(std::uint8_t frequency_index) {
    SkuaCall c = composed_call(5, 6, 1, kAllShips, 16);
    take_frequencies(c, default_state(kStartDate).frequencies);
    c.nature = 1;
    c.position = kOwnPosition;
    c.frequency_index = frequency_index;
    c.sender = kOwn;
    return c;
}

SkuaCall untimed(SkuaCall c) {
    c.transmitted = {};
    return c;
}

// When each showing of `s` appeared.
std::vector<std::int64_t> times_of(const SkuaRig& rig, const QString& s) {
    std::vector<std::int64_t> t;
    for (qsizetype i = 0; i < rig.transcript.size(); ++i)
        if (rig.transcript[i] == s) t.push_back(rig.shown_at[std::size_t(i)]);
    return t;
}

bool idle_at_end(const ScriptEnd& end) { return end.line1 == QString(kOnWatch).leftJustified(kDisplayColumns); }

TEST(SkuaDistress, WithoutTheSecondSosNothingIsSent) {
    SkuaRig rig(station());
    const ScriptEnd end = rig.run_script("SOS", 25000);
    EXPECT_TRUE(end.records.empty());
    EXPECT_TRUE(idle_at_end(end));
    // 2 s for ENT or RESET, a tone, a second tone with "send distress: SOS" 1 s later, then 15 s.
    const auto ready = times_of(rig, screen("send distress: SOS", kShowEdit));
    ASSERT_EQ(ready.size(), 1u);
    ASSERT_EQ(rig.host.tones().size(), 2u);
    for (const auto& tone : rig.host.tones()) {
        EXPECT_EQ(tone.frequency_hz, 1400);
        EXPECT_EQ(tone.duration_ms, 200);
    }
    EXPECT_EQ(rig.host.tones()[1].at_ms, ready[0]);
    EXPECT_NEAR(rig.host.tones()[1].at_ms - rig.host.tones()[0].at_ms, 1000, 100);
    EXPECT_NEAR(rig.host.tones()[0].at_ms, 3000, 110);
    EXPECT_GE(rig.shown_at.back() - ready[0], 15000 - 110);
}

TEST(SkuaDistress, TheSosThatSendsAndTheRepetitions) {
    SkuaRig rig(station());
    // The first wait is cut short by SOS; then 3 min + 30 s, then 3 min + 90 s.
    rig.host.script_random({0, 0, 60});
    rig.key(1000, kSos);
    rig.key(4500, kSos);    // after "send distress: SOS": sends
    rig.key(20000, kSos);   // sends again at once
    int radio_while_waiting = 0;
    rig.at(100000, [&] { radio_while_waiting = rig.dev->state().radio_channel; });
    const ScriptEnd end = rig.run_script("RESET", 3000, 520000);

    ASSERT_EQ(end.records.size(), 4u);
    for (const SkuaCall& c : end.records) EXPECT_EQ(untimed(c), untimed(own_alert(250)));
    EXPECT_EQ(radio_while_waiting, 16);
    EXPECT_TRUE(idle_at_end(end));

    const auto waiting = times_of(rig, screen("waiting  autorepeat", "repeat:SOS end:RESET"));
    const auto sent = times_of(rig, kTransmitting);
    ASSERT_EQ(sent.size(), 4u);
    ASSERT_EQ(waiting.size(), 4u);
    EXPECT_NEAR(sent[1], 20000, 20);
    // Without keys each wait ends after its deadline, to the device second.
    EXPECT_GE(sent[2] - waiting[1], 210000 - 1000);
    EXPECT_LE(sent[2] - waiting[1], 210000 + 20);
    EXPECT_GE(sent[3] - waiting[2], 270000 - 1000);
    EXPECT_LE(sent[3] - waiting[2], 270000 + 20);
}

TEST(SkuaDistress, NatureAndPositionEditedBeforeSending) {
    SkuaRig rig(station());
    rig.key(1000, kSos);
    rig.type(1500, "ENT NEXT NEXT NEXT ENT CLR 5 5 0 0 2 0 0 8 0 0 6 ENT ENT ENT");
    rig.key(40000, kSos);   // no time limit once the user took charge
    const ScriptEnd end = rig.run_script("RESET", 3000, 45000);

    ASSERT_EQ(end.records.size(), 1u);
    SkuaCall expected = own_alert(250);
    expected.nature = 4;
    expected.position = {8, 0, 'N', 55, 0, 'E', 10, 0};
    EXPECT_EQ(untimed(end.records[0]), untimed(expected));
    EXPECT_TRUE(rig.transcript.contains(screen("select nat of distr", "collision")));
    EXPECT_TRUE(rig.transcript.contains(screen("54:10N 005:25E 09:30", "edit:CLR  accept:ENT")));
}

TEST(SkuaDistress, SosDuringTheNatureStartsAgain) {
    SkuaRig rig(station());
    const ScriptEnd end = rig.run_script("SOS ENT SOS", 30000, 1000);
    EXPECT_TRUE(end.records.empty());
    EXPECT_EQ(times_of(rig, screen("distress call", kShowEdit)).size(), 2u);
    EXPECT_TRUE(idle_at_end(end));
}

TEST(SkuaDistress, TheOldVersionSendsWithCall) {
    SkuaRig rig(station([](DeviceState& s) {
        s.controller_version = kOldVersion;
        s.distress_frequency_choice = 1;
    }));
    const ScriptEnd end = rig.run_script("SOS CALL", 8000, 1000);

    EXPECT_TRUE(rig.transcript.contains(screen("transmit SOS: CALL", kShowEdit)));
    ASSERT_EQ(end.records.size(), 1u);
    EXPECT_EQ(untimed(end.records[0]), untimed(own_alert(2)));
}

TEST(SkuaDistress, TheOldVersionRepeatsWithCall) {
    SkuaRig rig(station([](DeviceState& s) { s.controller_version = kOldVersion; }));
    rig.key(1000, kSos);
    rig.key(2000, kCall);
    rig.key(12000, kCall);   // repeats at once
    const ScriptEnd end = rig.run_script("RESET", 3000, 20000);
    EXPECT_TRUE(rig.transcript.contains(screen("waiting  autorepeat", "rept:CALL  end:RESET")));
    EXPECT_EQ(end.records.size(), 2u);
    EXPECT_TRUE(idle_at_end(end));
}

TEST(SkuaOwnPosition, EntryRefusesWhatIsOutOfRange) {
    const QString lat_lon = "5 4 1 2 2 0 0 7 3 0 6 ENT";
    const Position entered{7, 30, 'N', 54, 12, 'E', 10, 0};
    const struct {
        const char* what;
        QString keys;
        Position stored;
        QString shown;   // a screen on the way
        bool gps = false;
    } rows[] = {
        {"entered, time taken", "4 CLR " + lat_lon + " ENT ENT", entered,
         screen("time : 10:00   UTC", "edit:CLR  accept:ENT")},
        {"91 degrees refused", "4 CLR 9 1 0 0 0 2 0 0 7 3 0 6 ENT ENT ENT", {7, 30, 'N', 90, 0, 'E', 10, 0},
         screen("lat: 90:00;N:N=2 S=8", "lon:007:30;E:W=4 E=6")},
        {"181 degrees refused", "4 CLR 5 4 1 2 2 1 8 1 0 0 0 6 ENT ENT ENT", {180, 0, 'N', 54, 12, 'E', 10, 0}, ""},
        {"minute tens above 5 refused", "4 CLR 5 4 6 1 2 2 0 0 7 3 0 6 ENT ENT ENT", entered, ""},
        {"hour 24 refused", "4 CLR " + lat_lon + " CLR 2 4 3 5 9 ENT ENT", {7, 30, 'N', 54, 12, 'E', 23, 59},
         screen("time : __:__   UTC", "          accept:ENT")},
        {"empty latitude", "4 CLR ENT ENT", Position{}, screen("no position", "edit:CLR  accept:ENT")},
        {"CLR at the result starts again", "4 CLR " + lat_lon + " ENT CLR 5 5 0 0 2 0 0 8 0 0 6 ENT ENT ENT",
         {8, 0, 'N', 55, 0, 'E', 10, 0}, screen("54:12N 007:30E 10:00", "edit:CLR  accept:ENT")},
        {"RESET keeps the old position", "4 CLR " + lat_lon + " ENT RESET", kOwnPosition, ""},
        {"GPS without a fix", "4 ENT", Position{}, screen("55:12N 005:25E 10:00", "edit:CLR  accept:ENT"), true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        SkuaRig rig(station([&](DeviceState& s) {
            if (!row.gps) return;
            s.gps = 1;
            s.own_position = Position{};
        }));
        rig.run_script(row.keys, 3000);
        EXPECT_EQ(rig.dev->state().own_position, row.stored);
        if (!row.shown.isEmpty()) {
            EXPECT_TRUE(rig.transcript.contains(row.shown)) << rig.transcript.join('\n').toStdString();
        }
    }
}

}  // namespace
