// The controller side of the VHF-DSC engine, headless: keys into codes,
// the key tone, blink phases, the list selector, the address tables, the
// idle screen, the device loop and the fast timer's sounds.
#include "device/code_tables.h"
#include "device/display_chars.h"
#include "vhf_rig.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <set>

using namespace navlo;
using namespace navlo::fulmar;
using namespace navlo::fulmar::test;

namespace {
using K = ControllerKey;
using Codes = std::vector<std::pair<int, bool>>;

// The same trainer set-up, with the engine as e(); the folder is declared first so it exists when
// the trainer is built.
struct Rig {
    QTemporaryDir dir;
    TestHost host;
    Trainer t{dir.path(), '1', host};
    VhfEngine& e() { return *t.engine; }
};
}  // namespace

// Each case acts on a fresh engine, then compares the buffered codes, each with its CALL-held
// flag, and the shown state of every key. In the calls, mouse_down's second argument is true for a
// left button and false for a right one, and mouse_up's third says whether the button went up
// inside the key.
TEST(ControllerInput, MouseAndKeyboardGiveTheirCodesAndShownStates) {
    struct Case {
        const char* what;
        std::function<void(VhfEngine&)> act;
        Codes codes;
        std::vector<K> shown_down;
    } cases[] = {
        {"left click on 5: the code when the click completes, the key stays down",
         [](VhfEngine& e) { e.mouse_down(K::K5, true); }, {}, {K::K5}},
        {"... and comes on button-up inside the key",
         [](VhfEngine& e) { e.mouse_down(K::K5, true), e.mouse_up(K::K5, true, true); }, {{5, false}}, {K::K5}},
        {"released outside the key: no click",
         [](VhfEngine& e) { e.mouse_down(K::K5, true), e.mouse_up(K::K5, true, false); }, {}, {K::K5}},
        {"CALL acts on button-down and stays down after its click",
         [](VhfEngine& e) { e.mouse_down(K::Call, true), e.mouse_up(K::Call, true, true); }, {{15, false}}, {K::Call}},
        {"DISTRESS goes up with its button",
         [](VhfEngine& e) { e.mouse_down(K::Distress, true), e.mouse_up(K::Distress, true, true); }, {{13, false}}, {}},
        {"a click on ENT after one on CALL carries \"CALL held\"; ENT now shown instead",
         [](VhfEngine& e) {
             e.mouse_down(K::Call, true), e.mouse_up(K::Call, true, true);
             e.mouse_down(K::Ent, true), e.mouse_up(K::Ent, true, true);
         },
         {{15, false}, {16, true}}, {K::Ent}},
        {"Enter while C is held carries \"CALL held\"",
         [](VhfEngine& e) { e.keyboard_down(K::Call), e.keyboard_down(K::Ent); }, {{15, false}, {16, true}}, {K::Ent}},
        {"Enter alone does not", [](VhfEngine& e) { e.keyboard_down(K::Ent); }, {{16, false}}, {K::Ent}},
        {"Enter while ENT is shown down appends nothing",
         [](VhfEngine& e) { e.keyboard_down(K::Ent), e.keyboard_down(K::Ent); }, {{16, false}}, {K::Ent}},
        {"key-up releases", [](VhfEngine& e) { e.keyboard_down(K::K7), e.keyboard_up(K::K7); }, {{7, false}}, {}},
        {"right click latches DISTRESS and appends 13",
         [](VhfEngine& e) { e.mouse_down(K::Distress, false), e.mouse_up(K::Distress, false, true); }, {{13, false}},
         {K::Distress}},
        {"D while DISTRESS is latched appends nothing",
         [](VhfEngine& e) { e.mouse_down(K::Distress, false), e.keyboard_down(K::Distress); }, {{13, false}},
         {K::Distress}},
        {"a second right click releases it", [](VhfEngine& e) { e.mouse_down(K::Distress, false), e.mouse_down(K::Distress, false); },
         {{13, false}}, {}},
        {"a right click on 5 latches it and appends nothing", [](VhfEngine& e) { e.mouse_down(K::K5, false); }, {}, {K::K5}},
        {"a latched key stays down while another is pressed",
         [](VhfEngine& e) {
             // Right presses latch CALL and ENT, giving 15 and then 16 with CALL held.
             e.mouse_down(K::Call, false);
             e.mouse_down(K::Ent, false);
             e.mouse_down(K::K3, true), e.mouse_up(K::K3, true, true);
         },
         {{15, false}, {16, true}, {3, false}}, {K::K3, K::Call, K::Ent}},
        {"digits of the keyboard: 0 is 10", [](VhfEngine& e) { e.keyboard_down(K::K0), e.keyboard_down(K::A); },
         {{10, false}, {11, false}}, {K::A}},
        {"F9 is CALL and ENT", [](VhfEngine& e) { e.keyboard_call_ent(); }, {{30, false}}, {}},
    };
    for (const Case& c : cases) {
        Rig s;
        c.act(s.e());
        EXPECT_EQ(s.t.take_keys(), c.codes) << c.what;
        // Every key is checked, not only the listed ones, so a key left down by mistake fails the
        // case.
        for (int k = 0; k < kControllerKeys; ++k) {
            const bool expected = std::find(c.shown_down.begin(), c.shown_down.end(), K(k)) != c.shown_down.end();
            EXPECT_EQ(s.e().shown_down(K(k)), expected) << c.what << ": key " << k;
        }
    }
}

// With the option the bar gives code 30 and shows CALL and ENT down; releasing it clears both
// either way.
TEST(ControllerInput, TxBarOnlyWithItsOption) {
    for (const bool option : {true, false}) {
        Rig s;
        s.t.settings.set_flag("Controller", "TXOPTION", option);
        s.e().tx_bar(true);
        EXPECT_EQ(s.e().shown_down(K::Call), option);
        EXPECT_EQ(s.e().shown_down(K::Ent), option);
        EXPECT_EQ(s.t.take_keys(), (option ? Codes{{30, false}} : Codes{}));
        s.e().tx_bar(false);
        EXPECT_FALSE(s.e().shown_down(K::Call));
        EXPECT_FALSE(s.e().shown_down(K::Ent));
    }
}

TEST(ControllerInput, NineteenCodesFitTheBuffer) {
    Rig s;
    // Codes 1..9 cycle; of the 25 put in, 19 stay in the buffer.
    for (int i = 0; i < 25; ++i) s.e().put_puffer(1 + i % 9);
    EXPECT_EQ(s.t.take_keys().size(), 19u);
}

// A tone needs key click on, power on, no distress hold and a code other than 13; each case runs
// with and without the sound card.
TEST(ControllerInput, KeyToneOnlyWhenOnWithKeyClickNoDistressHoldAndNotForDistress) {
    struct Case {
        bool key_click, power, distress_hold;
        int code;
        bool tone;
    } cases[] = {
        {true, true, false, 5, true},   {false, true, false, 5, false}, {true, false, false, 5, false},
        {true, true, true, 5, false},   {true, true, false, 13, false}, {true, true, false, 30, true},
    };
    for (const Case& c : cases)
        for (const bool card : {true, false}) {
            Rig s;
            s.t.settings.set_flag("Computer", "KeyClick", c.key_click);
            s.t.settings.set_flag("Computer", "SoundCard", card);
            s.t.power(c.power);
            s.e().state().distress_hold = c.distress_hold;
            s.e().put_puffer(c.code);
            // With the card the tone is Beep1.wav as the last sound; without it, a 1700 Hz tone of
            // 15 ms as the last tone.
            const bool beep1 = !s.host.sounds().empty() && s.host.sounds().back().file_name == "Beep1.wav";
            const bool tone = !s.host.tones().empty() && s.host.tones().back().frequency_hz == 1700 &&
                              s.host.tones().back().duration_ms == 15;
            EXPECT_EQ(card ? beep1 : tone, c.tone) << c.code << " card " << card;
            // Only one of the two ways ever sounds.
            EXPECT_FALSE(card ? tone : beep1);
            EXPECT_EQ(s.t.take_keys().size(), 1u) << "the code goes in either way";
        }
}

TEST(ControllerDisplay, BlinkPhasesFollowTheMillisecondsOfTheClock) {
    Rig s;
    std::vector<std::pair<std::int64_t, bool>> seen;
    // A tick each 1 ms records every change of the blink phase with its time.
    s.host.set_tick(1, [&] {
        s.e().tick();
        if (seen.empty() || seen.back().second != s.e().blink_second_half())
            seen.emplace_back(s.host.now_ms(), s.e().blink_second_half());
    });
    // 2.1 s covers the first tick and four changes.
    s.host.advance(2100);
    // The clock starts at a whole second: the second half is 500..999 of each second.
    const std::vector<std::pair<std::int64_t, bool>> expected = {{1, false}, {500, true}, {1000, false}, {1500, true}, {2000, false}};
    EXPECT_EQ(seen, expected);
}

TEST(ControllerDisplay, OnlyChangedLinesAskForPaintAndOffIsDrawnOnce) {
    Rig s;
    // After reset_display, one changed line makes one repaint; a second call with nothing new
    // makes none, and the line is kept padded to 21 characters.
    s.e().reset_display();
    s.e().set_line(2, "ABC");
    const int before = s.host.display_changes();
    s.e().zeige_display();
    EXPECT_EQ(s.host.display_changes(), before + 1);
    s.e().zeige_display();
    EXPECT_EQ(s.host.display_changes(), before + 1) << "nothing changed: nothing drawn";
    EXPECT_EQ(s.e().display().drawn(2), QString("ABC").leftJustified(21));
    // Once off, the first call draws the dark display and the next draws nothing.
    s.t.power(false);
    const int off = s.host.display_changes();
    s.e().zeige_display();
    s.e().zeige_display();
    EXPECT_EQ(s.host.display_changes(), off + 1);
}

namespace {
// Runs list_select with keys put into the buffer one by one as it waits.
struct ListRun {
    // The chosen item number, the key that ended the list, and the list memory afterwards.
    int chosen;
    int key;
    ListMemory memory;
};
// Keys go into the buffer 10 ms apart from now; list_select blocks while the clock runs and
// updates memory, which is returned with the chosen item and ending key.
ListRun run_list(Rig& s, int first, int last, const QString& items, ListMemory memory, std::vector<int> keys) {
    std::int64_t at = s.host.now_ms();
    for (int k : keys) s.host.at(at += 10, [&s, k] { s.e().put_puffer(k); });
    const int chosen = s.e().list_select(first, last, items, memory);
    return {chosen, s.e().current_key(), memory};
}

// repeat_then(2, Down, ENT) gives Down, Down, ENT.
std::vector<int> repeat_then(int n, int key, int last) {
    std::vector<int> keys(std::size_t(n), key);
    keys.push_back(last);
    return keys;
}

// Items joined by '#', as list_select takes them: 3 gives "Item 1#Item 2#Item 3".
QString numbered_items(int n) {
    QStringList items;
    for (int i = 1; i <= n; ++i) items << QStringLiteral("Item %1").arg(i);
    return items.join('#');
}
}  // namespace

TEST(ListSelect, ChoosesScrollsAndKeepsItsPlace) {
    struct Case {
        const char* what;
        int count, first, last;
        ListMemory memory;
        std::vector<int> keys;
        int chosen, key;
        ListMemory left;
    } cases[] = {
        {"25 items are all reachable", 25, 3, 8, {}, repeat_then(24, kDown, kEnt), 25, kEnt, {20, 8}},
        {"down past the end stays on the last", 7, 3, 8, {}, repeat_then(9, kDown, kEnt), 7, kEnt, {2, 8}},
        {"up at the first line scrolls back", 10, 3, 8, {4, 3}, {kUp, kUp, kClr}, 2, kClr, {2, 3}},
        {"a memory pointing at item 18 of a list shrunk to 5 is clamped", 5, 3, 8, {13, 8}, {kEnt}, 5, kEnt, {1, 7}},
        {"fewer items than lines shrink the list", 3, 3, 8, {1, 8}, {kDown, kEnt}, 3, kEnt, {1, 5}},
        {"CALL ends the list", 4, 3, 8, {}, {kDown, kCall}, 2, kCall, {1, 4}},
        {"other keys move nothing", 4, 3, 8, {}, {5, kLeft, kDistressKey}, 1, kDistressKey, {1, 3}},
    };
    for (const Case& c : cases) {
        Rig s;
        const ListRun r = run_list(s, c.first, c.last, numbered_items(c.count), c.memory, c.keys);
        EXPECT_EQ(r.chosen, c.chosen) << c.what;
        EXPECT_EQ(r.key, c.key) << c.what;
        EXPECT_EQ(r.memory.scroll, c.left.scroll) << c.what;
        EXPECT_EQ(r.memory.cursor, c.left.cursor) << c.what;
    }
}

TEST(ListSelect, ShowsTheItemsWithTheMarkOnTheCursorLine) {
    Rig s;
    QStringList seen;
    s.host.after(5, [&] {
        for (int l = 3; l <= 8; ++l) seen << s.e().display().line(l);
        s.e().put_puffer(kClr);
    });
    ListMemory memory{1, 4};
    s.e().list_select(3, 8, "Individual call#" + QString(40, 'x') + "#Exit", memory);
    ASSERT_EQ(seen.size(), 6);
    EXPECT_EQ(seen[0], QString(" Individual call").leftJustified(21));
    EXPECT_EQ(seen[1], QString(kListMarkChar) + QString(20, 'x')) << "the item is cut to 30 and the line to 21";
    EXPECT_EQ(seen[2], QString(" Exit").leftJustified(21));
    EXPECT_EQ(seen[3].trimmed(), "") << "the list shrank to three lines";
    EXPECT_EQ(s.e().display().line(4)[0], QChar(' ')) << "the mark goes when the list ends";
}

TEST(ListSelect, EndsWhenTheDeviceIsSwitchedOffOrACallArrives) {
    for (const bool power_off : {true, false}) {
        Rig s;
        // At 50 ms either the power goes off or a call comes in; the list must end well before 200
        // ms with no key.
        s.host.after(50, [&] {
            if (power_off) s.e().request_power(false);
            else s.t.channel.inject(sent_call("211000001", 2, "211001610"));
        });
        ListMemory memory;
        s.e().list_select(3, 8, numbered_items(4), memory);
        EXPECT_LT(s.host.now_ms(), 200) << power_off;
        EXPECT_EQ(s.e().current_key(), 0);
    }
}

// Entry 30 has no number and entry 31 a blank name; sorting clears both, so 25 entries remain,
// ordered by name from SHIP 01, and every place from 25 up is blank. Group entry 5 moves to the
// front.
TEST(AddressTables, SortClearsIncompleteEntriesAndOnlyTheFirstTwentyAreNamed) {
    Rig s;
    // 25 complete entries in reverse order, and incomplete ones among them.
    for (int i = 1; i <= 25; ++i) {
        s.t.settings.set_text("Controller", "ADRMMSI" + QString::number(i), QString::number(211000100 + 26 - i));
        s.t.settings.set_text("Controller", "ADRNAME" + QString::number(i), QStringLiteral("SHIP %1").arg(26 - i, 2, 10, QChar('0')));
    }
    s.t.settings.set_text("Controller", "ADRNAME30", "NO NUMBER");
    s.t.settings.set_text("Controller", "ADRMMSI31", "211000999");
    s.t.settings.set_text("Controller", "ADRNAME31", "   ");
    s.t.settings.set_text("Controller", "GRPMMSI5", "021100001");
    s.t.settings.set_text("Controller", "GRPNAME5", "FLEET");
    s.t.make_engine();
    s.e().sort_adress_tab();
    s.e().sort_group_tab();
    const AddressTable& a = s.e().addresses();
    EXPECT_EQ(a[0].name, "SHIP 01");
    EXPECT_EQ(a[24].name, "SHIP 25");
    for (int i = 25; i < kAddressEntries; ++i) EXPECT_TRUE(a[i].mmsi.isEmpty() && a[i].name.isEmpty()) << i;
    EXPECT_EQ(s.e().mmsi_anzeige("211000101"), "SHIP 01");
    EXPECT_EQ(s.e().mmsi_anzeige("211000125"), "211000125") << "place 25 is beyond the first 20";
    EXPECT_EQ(s.e().mmsi_anzeige("211000999"), "211000999");
    EXPECT_EQ(s.e().group_anzeige("021100001"), "FLEET");
    EXPECT_EQ(s.e().groups()[0].name, "FLEET");
}

namespace {
struct IdleCase {
    const char* what;
    bool gps;
    int offset;
    PositionBlock position;
    QStringList lines;   // 6..8
};

// Builds a manual position stored at the given moment, with hour and minute as the shown time;
// 5330 and 812 appear as 53°30'N and 008°12'E.
PositionBlock manual(const QDateTime& stored, int hour, int minute, int lat = 5330, int lon = 812) {
    PositionBlock p;
    p.datetime = stored.toString("yyyyMMddHHmm");
    p.hour = hour;
    p.minute = minute;
    p.lat = lat;
    p.lon = lon;
    return p;
}
}  // namespace

// OFFSETTIME is hours and minutes: -130 takes 1:30 off 00:10, giving 22:40, and 45 adds 0:45 to
// 23:30, giving 00:15, both labelled Local. A latitude of -1, a time 25 hours old or an hour of -1
// give the missing-data lines.
TEST(IdleScreen, TimeAndPositionLines) {
    const QDateTime now(QDate(2026, 6, 1), QTime(12, 0));   // the test host's clock
    PositionBlock no_latitude;
    const IdleCase cases[] = {
        {"offset -130 moves 00:10 to 22:40, labelled Local", false, -130, manual(now.addSecs(-3600), 0, 10),
         {"MNL: Local 22:40", "     Lat   53°30'N", "     Lon  008°12'E"}},
        {"no offset: UTC", false, 0, manual(now.addSecs(-60), 11, 59), {"MNL: UTC   11:59", "     Lat   53°30'N", "     Lon  008°12'E"}},
        {"without latitude", false, 45, manual(now, 23, 30, -1), {"MNL: Local 00:15", "     No position data", ""}},
        {"GPS without a stored latitude", true, 0, no_latitude, {"GPS: UTC   11:00", "     Lat   54°12'N", "     Lon  005°25'E"}},
        {"25 hours old", false, 0, manual(now.addSecs(-25 * 3600), 11, 0), {"GPS: No time data", "     No position data", ""}},
        {"no time stored", false, 0, manual(now, -1, 0), {"GPS: No time data", "     No position data", ""}},
    };
    for (const IdleCase& c : cases) {
        Rig s;
        s.t.settings.set_flag("Controller", "GPS", c.gps);
        s.t.settings.set_int("Controller", "OFFSETTIME", c.offset);
        s.e().set_own_position(c.position);
        s.e().idle_screen();
        QStringList lines;
        for (int l = 6; l <= 8; ++l) lines << s.e().display().line(l).trimmed();
        QStringList expected;
        for (const QString& l : c.lines) expected << l.trimmed();
        EXPECT_EQ(lines, expected) << c.what;
        // Only in the 25-hours case is the stored time also marked missing.
        if (QString(c.what) == "25 hours old") {
            EXPECT_FALSE(s.e().own_position().has_time()) << "marked missing";
        }
    }
}

// A date string that does not parse resets the whole block: the time string to 190101010000 and
// both time and position to missing.
TEST(IdleScreen, AGarbledDateForgetsThePosition) {
    Rig s;
    PositionBlock p;
    p.datetime = "2026x6011200";
    p.hour = 12;
    p.lat = 5412;
    p.lon = 525;
    s.e().set_own_position(p);
    s.e().idle_screen();
    EXPECT_EQ(s.e().own_position().datetime, "190101010000");
    EXPECT_FALSE(s.e().own_position().has_time());
    EXPECT_FALSE(s.e().own_position().has_position());
    EXPECT_EQ(s.e().display().line(6).trimmed(), "GPS: No time data");
}

TEST(IdleScreen, AnOldManualPositionAlternatesWithQuestionMarks) {
    Rig s;
    s.e().set_own_position(manual(QDateTime(QDate(2026, 6, 1), QTime(7, 0)), 7, 0));   // 5 hours old
    std::vector<std::pair<std::int64_t, QString>> changes;
    s.host.set_tick(1, [&] {
        s.e().tick();
        const QString l6 = s.e().display().line(6).trimmed();
        if (changes.empty() || changes.back().second != l6) changes.emplace_back(s.host.now_ms(), l6);
    });
    s.host.at(7000, [&] { s.e().set_closing(); });
    s.e().run();
    ASSERT_GE(changes.size(), 5u);
    EXPECT_EQ(changes[0].second, "MNL: UTC   07:00");
    EXPECT_EQ(changes[1].second, "MNL: UTC   ??:??");
    EXPECT_EQ(changes[2].second, "MNL: UTC   07:00");
    const std::int64_t shown = changes[1].first - changes[0].first, unknown = changes[2].first - changes[1].first,
                       shown_again = changes[3].first - changes[2].first;
    EXPECT_NEAR(double(shown), 1500, 2);
    EXPECT_NEAR(double(unknown), 1550, 2);
    EXPECT_NEAR(double(shown_again), 1500, 2);
}

// Keys other than CALL and DISTRESS are dropped at idle; CALL runs the main menu, DISTRESS the
// alert, and DISTRESS inside the menu starts the alert anew, so each screen runs twice before idle
// shows again.
TEST(DeviceLoop, DistressAndCallStartTheirScreensOtherKeysAreDropped) {
    Rig s;
    s.host.at(100, [&] { s.e().put_puffer(5); });
    s.host.at(200, [&] { s.e().put_puffer(kEnt); });
    s.host.at(300, [&] { s.e().put_puffer(kCall); });          // the main menu
    s.host.at(400, [&] { s.e().put_puffer(kClr); });           // ... left with CLR
    s.host.at(500, [&] { s.e().put_puffer(kDistressKey); });   // the distress alert
    s.host.at(600, [&] { s.e().put_puffer(kClr); });
    s.host.at(700, [&] { s.e().put_puffer(kCall); });          // the menu again, which ends on DISTRESS:
    s.host.at(800, [&] { s.e().put_puffer(kDistressKey); });   // the alert starts afresh
    s.host.at(900, [&] { s.e().put_puffer(kClr); });
    std::vector<QString> idle_lines;
    s.host.at(1000, [&] {
        idle_lines = {s.e().display().line(1).trimmed(), s.e().display().line(3).trimmed()};
        s.e().set_closing();
    });
    s.e().run();
    EXPECT_EQ(s.e().screen_runs(Screen::MainMenu), 2);
    EXPECT_EQ(s.e().screen_runs(Screen::DistressAlert), 2);
    EXPECT_EQ(idle_lines, (std::vector<QString>{"-VHF DSC CONTROLLER-", "CH70 WATCHING"}));
    // After run returns, the engine no longer runs and the exchange channel is closed.
    EXPECT_FALSE(s.e().running());
    EXPECT_FALSE(s.t.channel.available()) << "the exchange file is closed at the end";
}

TEST(DeviceLoop, WhileOffOneWaitingKeyIsDroppedEachRound) {
    Rig s;
    s.t.settings.set_flag("OPTIONS", "POWERON", false);
    // With the power off and POWERON false, the three CALLs wait and one is dropped each round.
    s.t.power(false);
    s.host.at(1, [&] {
        for (int i = 0; i < 3; ++i) s.e().put_puffer(kCall);
    });
    s.host.at(150, [&] { s.e().request_power(true); });   // two rounds have passed: one CALL is left
    s.host.at(400, [&] { s.e().set_closing(); });
    s.e().run();
    EXPECT_EQ(s.e().screen_runs(Screen::MainMenu), 1);
}

TEST(DeviceLoop, APendingCallIsReceivedAndFiled) {
    Rig s;
    // Ticks each 9 ms let the loop see the injected call; it is filed at the front of the
    // other-calls list and no longer pending.
    s.host.set_tick(9, [&] { s.e().tick(); });
    s.host.at(100, [&] { s.t.channel.inject(sent_call("211000001", 2, "211001610")); });
    s.host.at(300, [&] { s.e().set_closing(); });
    s.e().run();
    EXPECT_EQ(s.e().screen_runs(Screen::Reception), 1);
    EXPECT_EQ(s.e().lists().other[0].self_id, "211000001");
    EXPECT_FALSE(s.t.channel.call_pending());
}

// Five seconds of alarm at 9 ms ticks, for each mix of sound card and OtherClick. With the card,
// Beep4.wav about every 2500 ms, three in 5.1 s; without it, 40 ms tones alternating 100 and 700
// Hz about 400 ms apart, 5100 / 400 giving at least 12.
TEST(FastTimer, AlarmPulsesWithAndWithoutTheSoundCard) {
    for (const bool card : {true, false})
        for (const bool other_click : {true, false}) {
            Rig s;
            s.t.settings.set_flag("Computer", "SoundCard", card);
            s.t.settings.set_flag("Computer", "OtherClick", other_click);
            s.host.set_tick(9, [&] { s.e().tick(); });
            s.e().set_alarm(true);
            s.host.advance(5100);
            std::vector<std::int64_t> beeps;
            for (const auto& snd : s.host.sounds())
                if (snd.file_name == "Beep4.wav") beeps.push_back(snd.at_ms);
            const auto& tones = s.host.tones();
            if (!other_click) {
                EXPECT_TRUE(beeps.empty() && tones.empty()) << "tones off: silence";
            } else if (card) {
                ASSERT_EQ(beeps.size(), 3u);
                EXPECT_NEAR(double(beeps[1] - beeps[0]), 2500, 9);
                EXPECT_NEAR(double(beeps[2] - beeps[1]), 2500, 9);
                EXPECT_TRUE(tones.empty());
            } else {
                ASSERT_GE(tones.size(), 12u);
                for (std::size_t i = 0; i < tones.size(); ++i) {
                    EXPECT_EQ(tones[i].frequency_hz, i % 2 == 0 ? 100 : 700);
                    EXPECT_EQ(tones[i].duration_ms, 40);
                    if (i > 0) {
                        EXPECT_NEAR(double(tones[i].at_ms - tones[i - 1].at_ms), 400, 9);
                    }
                }
                EXPECT_TRUE(beeps.empty());
            }
        }
}

TEST(FastTimer, SquelchNoiseWithoutTheSoundCardIsShortTonesFromTheTable) {
    Rig s;
    // Without the card an open squelch gives one short tone each 9 ms tick, about 222 in 2 s, each
    // frequency from kNoiseTones and each length 1..10 ms.
    s.t.settings.set_flag("Computer", "SoundCard", false);
    s.host.set_tick(9, [&] { s.e().tick(); });
    s.e().set_squelch_open(true);
    s.host.advance(2000);
    ASSERT_GT(s.host.tones().size(), 200u) << "one each tick";
    std::set<int> lengths;
    for (const auto& t : s.host.tones()) {
        EXPECT_NE(std::find(kNoiseTones.begin(), kNoiseTones.end(), t.frequency_hz), kNoiseTones.end());
        EXPECT_GE(t.duration_ms, 1);
        EXPECT_LE(t.duration_ms, 10);
        lengths.insert(t.duration_ms);
    }
    EXPECT_EQ(lengths.size(), 10u) << "every length 1..10 turns up";
    // Once off, no further noise tones appear.
    s.t.power(false);
    const std::size_t off = s.host.tones().size();
    s.host.advance(500);
    EXPECT_EQ(s.host.tones().size(), off) << "no noise while off";
}
