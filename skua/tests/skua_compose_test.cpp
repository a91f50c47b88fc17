// Composing and sending from the idle screen, key by key: every kind of
// call, the pager's editing, the call memories and the transmitted list.
#include "device/call_menus.h"
#include "skua_rig.h"

#include <gtest/gtest.h>

using namespace navlo;
using namespace navlo::skua;

namespace {

// Passed as /MMSI so the station sends under it; as_sent copies it into the expected record's
// sender.
const QString kOwn = "211345600";
const QString kOther = "211000002";
const QString kInDistress = "211133560";
// Seeds the frequencies in composed() and the start day in the dialphone repeat test.
const QDate kStartDate(2026, 6, 1);
// The screen after composing, where CALL sends, NEXT shows the call and a digit saves it.
const QString kSendScreen = screen("transmit: CALL", "show:NEXT  save:0..9");

// The optional callback edits the stored DeviceState, letting a test set the controller version,
// memories or transmitted list before the rig starts.
SkuaRigOptions station(std::function<void(DeviceState&)> stored = {}) {
    return {.arguments = {"/TEST", "/MMSI=" + kOwn}, .stored = std::move(stored)};
}

// "211000002" typed digit by digit.
QString typed(const QString& digits) {
    QStringList keys;
    for (QChar c : digits) keys << QString(c);
    // Single spaces between keys, the form run_script takes, as in "CALL ENT".
    return keys.join(' ');
}

// A call as this station composes it, with the station's frequencies.
SkuaCall composed(std::uint8_t category, std::uint8_t type, std::uint8_t subtype, const QString& address,
                  std::uint8_t channel) {
    SkuaCall c = composed_call(category, type, subtype, address, channel);
    // Applies the default state's frequencies, the ones a freshly started station carries, so
    // expected and sent records agree on them.
    take_frequencies(c, default_state(kStartDate).frequencies);
    return c;
}

SkuaCall with(SkuaCall c, const std::function<void(SkuaCall&)>& change) {
    // Takes the call by value, so a table row can change a copy inline and leave the original
    // untouched.
    change(c);
    return c;
}

// A record as it went out, without its transmission time (checked apart).
SkuaCall as_sent(SkuaCall c) {
    c.sender = kOwn;
    // Cleared on both sides of a comparison; the first test checks the sent time on its own for a
    // non-zero first field.
    c.transmitted = {};
    return c;
}

TEST(SkuaCompose, EveryKindOfCallFromTheKeys) {
    // The special-calls menu, three NEXTs down from the first entry; rows add NEXTs to reach each
    // special call.
    const QString special = "NEXT NEXT NEXT ENT ";
    const QString distress = " " + typed(kInDistress) + " ENT ";
    const struct {
        const char* what;
        QString keys;   // after CALL ENT, before the CALL that sends
        SkuaCall sent;
        // Rows default to the new version; an empty shown skips the screen check.
        int version = kNewVersion;
        QString shown;   // a screen on the way
    } rows[] = {
        {"selective", "NEXT ENT " + typed(kOther) + " ENT", composed(1, 2, 0, kOther, kNoChannel)},
        {"all ships", "NEXT NEXT ENT 0 6 ENT", composed(3, 3, 0, kAllShips, 6)},
        {"all ships, old version", "NEXT NEXT ENT 0 6 ENT", composed(1, 3, 0, kAllShips, 6), kOldVersion},
        {"group", special + "ENT " + typed("021100000") + " ENT 0 8 ENT", composed(1, 4, 1, "021100000", 8)},
        {"geographic area", special + "NEXT ENT 5 4 2 0 0 7 6 ENT 0 5 1 0 ENT ENT 0 6 ENT",
         with(composed(1, 4, 2, kAreaCall, 6),
              [](SkuaCall& c) {
                  // Fields in record order: longitude degrees and minutes, latitude hemisphere,
                  // degrees and minutes, longitude hemisphere, hour, minute; the area screen shows
                  // them as "54N 007E    v05  h10".
                  c.position = {7, 0, 'N', 54, 0, 'E', 1, 0};
                  c.area_height = 5;
                  c.area_width = 10;
              }),
         kNewVersion, screen("geographic area", "54N 007E    v05  h10")},
        {"polling", special + "NEXT NEXT ENT " + typed(kOther) + " ENT", composed(1, 4, 3, kOther, kNoChannel)},
        {"position request", special + "NEXT NEXT NEXT ENT " + typed(kOther) + " ENT",
         composed(1, 4, 4, kOther, kNoChannel)},
        {"medical transport", special + "NEXT NEXT NEXT NEXT ENT 1 6 ENT", composed(4, 4, 5, kAllShips, 16)},
        {"neutral craft", special + "NEXT NEXT NEXT NEXT NEXT ENT 1 6 ENT", composed(3, 4, 6, kAllShips, 16)},
        {"relay all", special + "NEXT NEXT NEXT NEXT NEXT NEXT ENT" + distress + "NEXT ENT ENT",
         with(composed(5, 4, 7, kAllShips, kNoChannel),
              [](SkuaCall& c) {
                  c.distress_mmsi = kInDistress;
                  c.nature = 2;
              }),
         kNewVersion, screen("no position", "edit:CLR  accept:ENT")},
        {"relay sel", special + "NEXT NEXT NEXT NEXT NEXT NEXT NEXT ENT " + typed(kOther) + " ENT" + distress +
                          "ENT CLR 5 4 1 2 2 0 0 7 3 0 6 ENT ENT ENT",
         with(composed(5, 4, 8, kOther, kNoChannel),
              [](SkuaCall& c) {
                  c.distress_mmsi = kInDistress;
                  c.nature = 1;
                  c.position = {7, 30, 'N', 54, 12, 'E', 10, 0};
              }),
         kNewVersion, screen("transmit relay: CALL", "show:NEXT  save:0..9")},
        {"dialphone", "ENT " + typed("002113100") + " ENT 1 ENT ENT",
         with(composed(1, 1, 0, "002113100", kNoChannel), [](SkuaCall& c) { c.telephone = "0987654321"; })},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The version is written into the stored state before start, so the menus see it from the
        // first key.
        SkuaRig rig(station([&](DeviceState& s) { s.controller_version = std::uint8_t(row.version); }));
        const ScriptEnd run = rig.run_script("CALL ENT " + row.keys + " CALL RESET");
        // On failure the whole transcript is printed, showing which screen the keys stopped on.
        ASSERT_EQ(run.records.size(), 1u) << rig.transcript.join('\n').toStdString();
        EXPECT_NE(run.records[0].transmitted[0], 0);
        EXPECT_EQ(as_sent(run.records[0]), as_sent(row.sent));
        if (!row.shown.isEmpty()) {
            EXPECT_TRUE(rig.transcript.contains(row.shown)) << rig.transcript.join('\n').toStdString();
        }
    }
}

TEST(SkuaCompose, AGroupOfZerosIsRefusedAndTheSendScreenStays) {
    SkuaRig rig(station());
    const QString zeros = typed("000000000");
    // All-zero group addresses are typed both while composing and again after CALL; neither is
    // accepted, so no record goes out.
    const ScriptEnd run = rig.run_script("CALL ENT NEXT NEXT NEXT ENT ENT " + zeros + " ENT 0 8 ENT CALL " + zeros + " ENT", 5000);
    EXPECT_TRUE(run.records.empty());
    // The empty group screen appearing twice shows the address was rejected both times and asked
    // for afresh.
    EXPECT_EQ(rig.transcript.filter(screen("group MMSI #", "_________")).size(), 2);
    EXPECT_EQ(screen(run.line1, run.line2), kSendScreen);
    // The refused address is reset to kNotEntered, not kept as zeros.
    EXPECT_EQ(rig.dev->current_call().address, kNotEntered);
}

TEST(SkuaCompose, ThePagerEditsPriorityAndCommunicationType) {
    SkuaRig rig(station());
    // NEXT pages and CLR opens editing: priority goes to shipmaster (2), communication type to
    // data (3) and data modulation to V22 1200 bps (4).
    const ScriptEnd run = rig.run_script("CALL ENT NEXT ENT " + typed(kOther) +
                                      " ENT NEXT NEXT NEXT CLR NEXT ENT CLR NEXT NEXT ENT NEXT ENT ENT CALL RESET");
    for (const QString& s : {screen("priority", "routine"), screen("select priority", "shipmaster"),
                             screen("select com type", "data"), screen("select data mod type", "V22     1200 bps dup"),
                             screen("additional info", "V22     1200 bps dup")})
        EXPECT_TRUE(rig.transcript.contains(s)) << s.toStdString();
    ASSERT_EQ(run.records.size(), 1u);
    EXPECT_EQ(run.records[0].category, 2);
    EXPECT_EQ(run.records[0].communication_type, 3);
    EXPECT_EQ(run.records[0].information, 4);
}

TEST(SkuaCompose, ThePagerChecksAGroupAddressOnLeaving) {
    SkuaRig rig(station());
    // The group address is entered, then edited to zeros from the pager; leaving the edit resets
    // it to kNotEntered and moves on to the priority page.
    rig.run_script("CALL ENT NEXT NEXT NEXT ENT ENT " + typed("021100000") + " ENT 0 8 ENT NEXT NEXT CLR " +
                       typed("000000000") + " ENT ENT",
                   3000);
    EXPECT_TRUE(rig.transcript.contains(screen("group MMSI #", "021100000")));
    EXPECT_TRUE(rig.transcript.contains(screen("priority", "routine")));   // the page after the edit
    EXPECT_EQ(rig.dev->current_call().address, kNotEntered);
}

TEST(SkuaSelections, NextStepsThroughWhatTheKindOfCallAllows) {
    enum Which { kPriority, kCommunication, kInformation, kNature };
    const SkuaCall selective = composed(1, 2, 0, kOther, kNoChannel);
    const SkuaCall relay = composed(5, 4, 7, kAllShips, kNoChannel);
    const SkuaCall unable = with(composed(1, 5, 2, kOther, 8), [](SkuaCall& c) { c.information = 0; });
    const struct {
        const char* what;
        SkuaCall call;
        Which which;
        const char* keys;
        std::vector<int> shown;   // codes on line 2, in order
        // Points at the record field the selection writes, so one check covers every row.
        std::uint8_t SkuaCall::*field;
        int chosen;
    } rows[] = {
        {"priority", selective, kPriority, "NEXT NEXT NEXT NEXT NEXT NEXT ENT", {1, 2, 3, 4, 5, 1, 2},
         &SkuaCall::category, 2},
        {"priority of a polling call", composed(1, 4, 3, kOther, kNoChannel), kPriority, "NEXT NEXT NEXT ENT",
         {1, 3, 4, 1}, &SkuaCall::category, 1},
        {"priority of a neutral craft call", composed(3, 4, 6, kAllShips, 6), kPriority, "NEXT NEXT NEXT ENT",
         {3, 4, 3, 4}, &SkuaCall::category, 4},
        {"communication of a dialphone call", composed(1, 1, 0, kOther, kNoChannel), kCommunication,
         "NEXT NEXT NEXT NEXT ENT", {1, 2, 3, 1, 2}, &SkuaCall::communication_type, 2},
        {"communication of a relay", relay, kCommunication, "NEXT NEXT NEXT NEXT ENT", {1, 5, 6, 1, 5},
         &SkuaCall::communication_type, 5},
        {"special types", selective, kCommunication, "NEXT NEXT NEXT ENT NEXT ENT", {1, 2, 3, 4, 5, 6},
         &SkuaCall::communication_type, 6},
        {"main communication returns", selective, kCommunication,
         "NEXT NEXT NEXT ENT NEXT NEXT NEXT NEXT NEXT ENT NEXT ENT", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2},
         &SkuaCall::communication_type, 2},
        {"additional information", selective, kInformation, "NEXT NEXT NEXT ENT", {1, 2, 1, 2},
         &SkuaCall::information, 2},
        {"reasons for unable", unable, kInformation, "NEXT NEXT NEXT NEXT NEXT NEXT ENT", {0, 1, 2, 3, 4, 0, 1},
         &SkuaCall::information, 1},
        {"natures up to 11", relay, kNature, "NEXT NEXT NEXT NEXT NEXT NEXT NEXT NEXT NEXT NEXT NEXT ENT",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1}, &SkuaCall::nature, 1},
    };
    const NatureTables natures(kNewVersion);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        SkuaRig rig(station());
        SkuaCall result;
        // Replacing the kCall menu sends the script's first CALL straight into the selection under
        // test; result is captured by reference to be read once the script ends.
        rig.dev->set_menu(kCall, [&] {
            CallMenus menus(*rig.dev);
            result = row.call;
            switch (row.which) {
            case kPriority: menus.select_priority(result); break;
            case kCommunication: menus.select_communication_type(result); break;
            case kInformation: menus.select_information(result); break;
            case kNature: menus.select_nature(result, 11); break;
            }
        });
        rig.run_script(QStringLiteral("CALL ") + row.keys, 1000);
        QStringList shown;
        for (const QString& s : rig.transcript)
            if (!s.startsWith(kOnWatch) && !s.trimmed().startsWith('|')) shown << s.section('|', 1).trimmed();
        QStringList expected;
        for (int code : row.shown) {
            switch (row.which) {
            case kPriority: expected << category_name(code); break;
            case kCommunication: expected << communication_type_name(code); break;
            case kInformation:
                // A call that call_kind reads as Unable lists reasons rather than additional
                // information, and its table starts at 0.
                expected << (call_kind(row.call).kind == CallKind::Unable ? reason_name(code) : information_name(code));
                break;
            case kNature: expected << natures.long_name(code); break;
            }
        }
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(result.*row.field, row.chosen);
    }
}

// Built during static initialisation; it relies on kStartDate being defined above it in this file.
const SkuaCall kSavedAllShips = composed(3, 3, 0, kAllShips, 6);

// Saving into a free memory stores at once; an occupied one first shows the call it holds and
// waits for ENT to store or CLR to keep it.
TEST(SkuaMemories, SavingAsksBeforeItReplaces) {
    const QString compose = "CALL ENT NEXT ENT " + typed(kOther) + " ENT 3";
    const struct {
        const char* what;
        bool occupied;
        QString keys;
        QString kept;   // the address memory 3 holds afterwards
    } rows[] = {
        {"free", false, compose, kOther},
        {"occupied, ENT replaces", true, compose + " ENT ENT", kOther},
        {"occupied, CLR keeps", true, compose + " ENT CLR", kAllShips},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        SkuaRig rig(station([&](DeviceState& s) {
            if (row.occupied) s.memories[3] = kSavedAllShips;
        }));
        rig.run_script(row.keys, 8000);
        EXPECT_EQ(rig.dev->state().memories[3].address, row.kept);
        // Only a replaced or free memory ends up holding kOther, and only then is the saved screen
        // expected.
        const bool saved = row.kept == kOther;
        EXPECT_EQ(rig.transcript.contains(screen("call is saved", "memory number : 3")), saved);
        if (row.occupied) {
            for (const QString& s : {screen("memory is occupied", "with call"),
                                     screen("TX3:all ships;CH06;S", "all ships     safety"),
                                     screen("store: ENT", "cancel: CLR")})
                EXPECT_TRUE(rig.transcript.contains(s)) << s.toStdString();
        }
    }
}

TEST(SkuaMemories, ComposeSendsASavedCall) {
    const struct {
        const char* keys;
        bool sent;
    } rows[] = {{"CALL 5 ENT CALL", true}, {"CALL 4 NEXT CALL CALL", true}, {"CALL 6 ENT CALL", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.keys);
        SkuaRig rig(station([](DeviceState& s) { s.memories[5] = kSavedAllShips; }));
        const ScriptEnd run = rig.run_script(row.keys);
        ASSERT_EQ(run.records.size(), row.sent ? 1u : 0u);
        if (row.sent) {
            EXPECT_EQ(as_sent(run.records[0]), as_sent(kSavedAllShips));
        }
    }
}

TEST(SkuaMemories, TransmittedAndSavedCallsLoadsOrComposesForTheMemories) {
    const struct {
        const char* what;
        QString keys;
        SkuaCall saved;   // into memory 7
    } rows[] = {
        {"a memory loaded", "0 2 ENT 7", kSavedAllShips},
        {"a new call", "0 ENT NEXT ENT " + typed(kOther) + " ENT 7", with(composed(1, 2, 0, kOther, kNoChannel), [](SkuaCall& c) {
             c.type = 2;
         })},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        SkuaRig rig(station([](DeviceState& s) { s.memories[2] = kSavedAllShips; }));
        rig.run_script(row.keys, 5000);
        EXPECT_TRUE(rig.transcript.contains(screen("save call : 0...9", "show call : NEXT")));
        EXPECT_EQ(rig.dev->state().memories[7], row.saved);
    }
}

// Paging shows the first entry's summary, an empty RP1, its type, its time and the station's
// address; CLR must not open the address for editing, and the stored record stays unchanged.
TEST(SkuaTransmittedList, BrowsesWithAReadOnlyPager) {
    SkuaCall sent = composed(1, 2, 0, "002114200", 72);
    sent.transmitted = {1, 6, 2026, 9, 0, 1};
    SkuaRig rig(station([&](DeviceState& s) { s.transmitted[0] = sent; }));
    rig.run_script("0 NEXT NEXT NEXT NEXT NEXT NEXT ENT NEXT NEXT CLR 1 ENT ENT", 3000);
    for (const QString& s : {screen("RP0:002114200;CH72;S", "selcall      routine"), screen("RP1:no call", ""),
                             screen("type of call", "selective call"), screen("call transmitted", "01 jun 2026 09:00:01"),
                             screen("radio station MMSI #", "002114200  NORDDEICH")})
        EXPECT_TRUE(rig.transcript.contains(s)) << s.toStdString();
    EXPECT_FALSE(rig.transcript.contains(screen("radio station MMSI #", "_________")));
    EXPECT_EQ(rig.dev->state().transmitted[0], sent);
}

TEST(SkuaTransmittedList, ADialphoneCallWaitsFifteenMinutesToBeRepeated) {
    const struct {
        const char* what;
        QDateTime local_start;   // the device shows UTC two hours earlier
        CallTime sent;
        const char* keys;
        bool blocked;
        bool sends;
    } rows[] = {
        {"14 minutes", {kStartDate, QTime(12, 14, 0, 100)}, {1, 6, 2026, 10, 0, 1}, "CALL CALL CALL CALL RESET", true, false},
        {"15 minutes", {kStartDate, QTime(12, 15, 0, 100)}, {1, 6, 2026, 10, 0, 1}, "CALL CALL CALL CALL RESET", false, true},
        {"14 minutes across midnight", {QDate(2026, 6, 2), QTime(2, 5, 0, 100)}, {1, 6, 2026, 23, 51, 1},
         "CALL CALL CALL CALL RESET", true, false},
        {"15 minutes across midnight", {QDate(2026, 6, 2), QTime(2, 5, 0, 100)}, {1, 6, 2026, 23, 50, 1},
         "CALL CALL CALL CALL RESET", false, true},
        {"the same clock face a day later", {kStartDate, QTime(12, 14, 0, 100)}, {31, 5, 2026, 10, 5, 1},
         "CALL CALL CALL CALL RESET", false, true},
        {"ENT just leaves", {kStartDate, QTime(12, 14, 0, 100)}, {1, 6, 2026, 10, 0, 1}, "CALL CALL ENT", false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        SkuaRigOptions options = station([&](DeviceState& s) {
            s.transmitted[0] = with(composed(1, 1, 0, "002113100", kNoChannel), [&](SkuaCall& c) {
                c.telephone = "0401234567";
                c.transmitted = row.sent;
            });
        });
        options.start = row.local_start;
        SkuaRig rig(options);
        const ScriptEnd run = rig.run_script(row.keys, 20000);
        EXPECT_EQ(rig.transcript.contains(screen("RP0:002113100;CH--;S", "blocked for 15 min")), row.blocked);
        EXPECT_EQ(run.records.size(), row.sends ? 1u : 0u);
        // Whatever the row, the run ends back on the watch screen.
        EXPECT_EQ(screen(run.line1, "").left(20), QString(kOnWatch).leftJustified(20));
    }
}

}  // namespace
