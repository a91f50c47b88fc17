// The fulmar controller's menus, editors and transmissions, headless: keys
// are scripted on a virtual clock, and a second station on the same
// exchange folder hears what the first one sends.
#include "device/display_chars.h"
#include "vhf_rig.h"

#include <gtest/gtest.h>

#include <QFile>
#include <functional>
#include <optional>
#include <QTemporaryDir>

using namespace navlo;
using namespace navlo::fulmar;
using namespace navlo::fulmar::test;

namespace {
// Short name for the digit-0 key code so the case tables stay readable.
constexpr int k0 = kDigit0;

// A station whose first transmissions find the DSC channel free.
struct Desk : Ship {
    // Passing false for channel_free makes the DSC channel busy instead, which the busy-channel
    // case relies on.
    Desk(const QString& dir, QChar digit, bool channel_free = true) : Ship(dir, digit, {}, channel_free) {}
};

// Schedules the codes on the station's clock from at, 50 ms apart, and gives back a time that the
// next scheduled step is counted from.
std::int64_t keys(Desk& s, std::int64_t at, const std::vector<int>& codes) { return s.keys(at, codes, 50); }

// A missing or unreadable exchange file reads as empty, so size 0 means nothing was written.
QByteArray exchange_bytes(const QString& dir) {
    QFile f(dir + "/RIREZ.DAT");
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The 100-byte record of an individual call from 211001610 to 211001620,
// Routine, working channel 8, written out by hand.
QByteArray expected_individual_call() {
    // Every byte not set below stays zero. put_string writes the length first and the characters
    // after it: "211001620" at 0 puts 9 in byte 0 and the digits in bytes 1..9.
    QByteArray r(100, '\0');
    auto put_string = [&](int at, const QByteArray& s) {
        r[at] = char(s.size());
        r.replace(at + 1, s.size(), s);
    };
    // Addressee at 0, own identity at 20.
    put_string(0, "211001620");
    put_string(20, "211001610");
    r[30] = 2;   // individual
    r[31] = 1;   // routine
    r[32] = 8;   // working channel
    // The position block starts at byte 40; its time string fills bytes 41..52.
    put_string(40, "190101010000");   // no position time
    // The three four-byte fields sit at 56, 64 and 72, each filled with 0xFF.
    for (int at : {40 + 16, 40 + 24, 40 + 32}) r.replace(at, 4, QByteArray("\xff\xff\xff\xff", 4));   // hour, lat, lon -1
    // The hemisphere letters sit at 68 and 76, right after the latitude field at 64 and the
    // longitude field at 72.
    put_string(40 + 28, "N");
    put_string(40 + 36, "E");
    return r;
}
}  // namespace

TEST(VhfCalls, AnIndividualCallKeyedKeyByKeyReachesTheOtherStation) {
    QTemporaryDir dir;
    Desk a(dir.path(), '1'), b(dir.path(), '2');
    a.t.settings.set_flag("Controller", "KAL", true);
    // CALL; "Individual call" is the second item without GPS; manual entry; the
    // identity; Routine; channel 08 from the list; CALL and ENT together.
    const std::vector<int> script = std::vector<int>{kCall, kDown, kEnt, kEnt} + digits("211001620") +
                                    std::vector<int>{kEnt, kEnt, kEnt, kCallEnt};
    // The time returned for the script is the reference for the reads scheduled below.
    const std::int64_t confirmed = keys(a, 100, script);
    QStringList confirm_screen, radio_sending;
    int digits_sending = 0;
    // Read 10 ms before that time, while the confirmation prompt is still expected on the screen.
    a.host.at(confirmed - 10, [&] { confirm_screen = QStringList{a.line(1).trimmed(), a.line(2).trimmed()}; });
    // 1.5 s after confirming the radio is expected to be transmitting, with 70 on its digits.
    a.host.at(confirmed + 1500, [&] {
        const VhfRadio& r = a.e().radio();
        radio_sending = QStringList{r.line(1).left(2), r.line(2).left(3), r.line(4).trimmed()};
        digits_sending = r.shown_number();
    });
    // Only the first station runs here; the second reads the call from the shared folder when its
    // own clock runs.
    a.t.run_for(confirmed + 5000);

    EXPECT_EQ(confirm_screen, (QStringList{"<Push [CALL] & [ENT]", "simultaneously>"}));
    EXPECT_EQ(radio_sending, (QStringList{"TX", "25W", "Under DSC"}));
    EXPECT_EQ(digits_sending, 70);
    EXPECT_EQ(a.e().radio().shown_number(), 8) << "on the working channel afterwards";
    EXPECT_FALSE(a.e().radio().line(1).startsWith("TX"));
    // The file must hold exactly one 100-byte record, byte for byte the hand-built one.
    const QByteArray file = exchange_bytes(dir.path());
    ASSERT_EQ(file.size(), 100);
    EXPECT_EQ(file, expected_individual_call());
    // The newest sent call is at index 0.
    EXPECT_EQ(a.e().lists().sent[0].address, "211001620");
    EXPECT_TRUE(a.t.text.lines.contains("Call-Type ........: Individual")) << a.t.text.lines.join('\n').toStdString();
    EXPECT_TRUE(a.t.text.lines.contains("Channel ..........: 8"));
    // Any sound named Beep3.wav counts, whenever it played.
    bool beep3 = false;
    for (const auto& snd : a.host.sounds()) beep3 |= snd.file_name == "Beep3.wav";
    EXPECT_TRUE(beep3) << "the transmission is announced";

    // The second station's run picks the record up from the shared folder and files it in its list
    // of other calls.
    b.t.run_for(300);
    EXPECT_EQ(b.e().screen_runs(Screen::Reception), 1);
    // Encoding the received record again must give the same bytes, so the round trip lost nothing.
    EXPECT_EQ(encode_call(b.e().lists().other[0], RecordFormat::Vhf100), expected_individual_call());
}

// Runs once with the all-ships reception setting on and once with it off.
TEST(VhfCalls, GroupAndAllShipsCallsReachWhoListens) {
    for (const bool rx_all : {true, false}) {
        QTemporaryDir dir;
        Desk a(dir.path(), '1'), b(dir.path(), '2');
        // The second station keeps the group in entry 3 of its group list.
        b.t.settings.set_text("Controller", "GRPMMSI3", "021100077");
        b.t.settings.set_text("Controller", "GRPNAME3", "FLEET");
        b.t.settings.set_flag("Computer", "RX_AC", rx_all);
        // The engine is rebuilt and switched on after the settings are set.
        b.t.make_engine();
        b.t.switch_on();
        // Group call: manual entry of the 8 digits, Routine, manual channel 72.
        std::int64_t t = keys(a, 100, std::vector<int>{kCall, kDown, kDown, kEnt, kEnt} + digits("21100077") +
                                          std::vector<int>{kEnt, kEnt, kRight, kRight, kBackspace, kBackspace, 7, 2, kEnt, kCallEnt});
        // All ships call (the menu reopens on "Group call"), Safety.
        t = keys(a, t + 5000, {kCall, kDown, kEnt, kDown, kEnt, kCallEnt});
        // Two calls go out: a group call on a manually typed channel 72, in place of the field's
        // 16, then an all-ships call.
        a.t.run_for(t + 5000);
        // Two calls of 100 bytes each.
        ASSERT_EQ(exchange_bytes(dir.path()).size(), 200);
        // Index 1 is the older call, the group call: its 8 typed digits are stored with a leading
        // 0 as 021100077.
        EXPECT_EQ(a.e().lists().sent[1].address, "021100077");
        EXPECT_EQ(a.e().lists().sent[1].channel, 72);
        // Index 0 is the newer all-ships call, type 4, category 2.
        EXPECT_EQ(a.e().lists().sent[0].type, 4);
        EXPECT_EQ(a.e().lists().sent[0].category, 2);

        b.t.run_for(300);
        // With RX_AC both calls arrive and the newer all-ships call pushes the group call to index
        // 1; without it only the group call is filed, at index 0.
        EXPECT_EQ(b.e().lists().other[rx_all ? 1 : 0].type, 3) << "the group call, entry 3 of the group list";
        EXPECT_EQ(b.e().lists().other[0].type == 4, rx_all) << "the all-ships call only with RX_AC";
    }
}

TEST(VhfCalls, ACoastStationIsCalledWithoutAWorkingChannel) {
    QTemporaryDir dir;
    Desk a(dir.path(), '1');
    a.t.settings.set_flag("Controller", "CKF", false);
    // One ENT fewer follows the identity than in the individual call above: no working channel is
    // asked for, and the call goes out with channel 0.
    const std::int64_t t = keys(a, 100, std::vector<int>{kCall, kDown, kEnt, kEnt} + digits("002111240") +
                                            std::vector<int>{kEnt, kEnt, kCallEnt});
    a.t.run_for(t + 5000);
    EXPECT_EQ(a.e().lists().sent[0].address, "002111240");
    EXPECT_EQ(a.e().lists().sent[0].channel, 0);
    // Channel 0 is printed as "No information".
    EXPECT_TRUE(a.t.text.lines.contains("Channel ..........: No information"));
}

TEST(VhfCalls, ConfirmationNeedsCallAndEntTogether) {
    using K = ControllerKey;
    // Each case acts 20 ms into the wait and says whether the wait must end in a send.
    struct Case {
        const char* what;
        std::function<void(VhfEngine&)> act;
        bool sends;
    } cases[] = {
        {"a click on CALL, then one on ENT",
         [](VhfEngine& e) { e.mouse_down(K::Call, true), e.mouse_up(K::Call, true, true), e.mouse_down(K::Ent, true); }, true},
        {"C held, then Enter", [](VhfEngine& e) { e.keyboard_down(K::Call), e.keyboard_down(K::Ent); }, true},
        {"CALL and ENT latched", [](VhfEngine& e) { e.mouse_down(K::Call, false), e.mouse_down(K::Ent, false); }, true},
        {"the TX bar", [](VhfEngine& e) { e.tx_bar(true); }, true},
        {"ENT alone", [](VhfEngine& e) { e.keyboard_down(K::Ent); }, false},
        {"CLR", [](VhfEngine& e) { e.keyboard_down(K::Clr); }, false},
        {"a call arrives", [](VhfEngine& e) { e.channel().inject(sent_call("211000001", 2, "211001610")); }, false},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        Desk s(dir.path(), '1');
        // The TX bar case needs this option; it is set in every case so only the action differs.
        s.t.settings.set_flag("Controller", "TXOPTION", true);
        s.host.after(20, [&] { c.act(s.e()); });
        s.host.after(500, [&] { s.e().set_closing(); });   // ends a wait that no key ends
        // tx_confirm blocks while the host clock runs the scheduled actions, then returns whether
        // the send was confirmed.
        EXPECT_EQ(s.e().tx_confirm(), c.sends) << c.what;
    }
}

// 70 and 08 are taken; 29, 59, 255 and 8A are refused with a beep and left with CLR, 88 left with
// CLR before ENT gives no beep, and each refusal leaves the channel at 16.
TEST(VhfEditors, WorkingChannelByHand) {
    struct Case {
        std::vector<int> keys;
        bool accepted;
        int channel;
        bool beep;
    } cases[] = {
        {{7, k0, kEnt}, true, 70, false},        {{k0, 8, kEnt}, true, 8, false},
        {{2, 9, kEnt, kClr}, false, 16, true},   {{5, 9, kEnt, kClr}, false, 16, true},
        {{2, 5, 5, kEnt, kClr}, false, 16, true}, {{8, kLetterA, kEnt, kClr}, false, 16, true},
        {{8, 8, kClr}, false, 16, false},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        Desk s(dir.path(), '1');
        // The field starts as "16": both digits are deleted first.
        keys(s, 0, std::vector<int>{kRight, kRight, kBackspace, kBackspace} + c.keys);
        std::uint8_t channel = 16;
        // The channel is written only when the entry is accepted.
        EXPECT_EQ(s.e().select_traffic_channel(channel), c.accepted) << c.keys.size();
        EXPECT_EQ(channel, c.channel);
        EXPECT_EQ(s.host.message_beeps() > 0, c.beep);
    }
}

// Repeated presses of one key step through its characters: 7 gives 7, P, R, S and 7 again, and 1
// gives 1, Q, Z. A different key starts a new character, so 2 2 3 3 gives AD; Right ends one, so 2
// 2 2, Right, 2 gives B2; with kLetterA between them, 2 2 and 2 2 give Aa.
TEST(VhfEditors, NamesAreTypedByMultiTap) {
    struct Case {
        std::vector<int> keys;
        const char* name;
    } cases[] = {
        {{7}, "7"},       {{7, 7}, "P"},          {{7, 7, 7}, "R"},     {{7, 7, 7, 7}, "S"},
        {{7, 7, 7, 7, 7}, "7"}, {{1, 1}, "Q"}, {{1, 1, 1}, "Z"},     {{1, 1, 1, 1, 2}, "2"},
        {{2, 2, 3, 3}, "AD"},   {{2, 2, kLetterA, 2, 2}, "Aa"}, {{2, 2, 2, kRight, 2}, "B2"},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        Desk s(dir.path(), '1');
        keys(s, 0, c.keys + std::vector<int>{kEnt});
        QString name;
        // The ENT at the end of the keys closes the editor; a false result would mean the name was
        // not taken.
        ASSERT_TRUE(s.e().input_name(name));
        EXPECT_EQ(name, c.name) << c.keys.size();
    }
}

TEST(VhfEditors, AnIdentityNeedsAllItsDigits) {
    QTemporaryDir dir;
    Desk s(dir.path(), '1');
    // A digit put in before the end pushes the last one out at column 14.
    std::int64_t t = keys(s, 0, digits("123456789") + std::vector<int>{kLeft, kLeft, kLeft, kLeft, k0});
    QString pushed;
    // Four Lefts from the end put the cursor on the 6, so the 0 goes in before it and the 9 is
    // lost; mid(5, 9) takes the nine columns of the identity, 123450678.
    s.host.at(t + 10, [&] { pushed = s.line(4).mid(5, 9); });
    // Removing it leaves a blank at the end: ENT beeps and goes there.
    t = keys(s, t + 20, {kBackspace, kEnt});
    std::optional<int> cursor;
    s.host.at(t + 10, [&] { cursor = s.e().display().cursor_column(); });
    keys(s, t + 20, {9, kEnt});
    QString value;
    // The keys were scheduled above; input_address consumes them as its wait runs the clock, and
    // requires all 9 digits.
    ASSERT_TRUE(s.e().input_address(" <Input an adress>", 9, value));
    EXPECT_EQ(pushed, "123450678");
    EXPECT_EQ(s.host.message_beeps(), 1);
    EXPECT_EQ(cursor, 14) << "the cursor went to the blank";
    EXPECT_EQ(value, "123456789");
}

// Positions are degrees times 100 plus minutes, so 9000 is 90°00' and 18000 is 180°00', and 2359
// stores hour 23. kLetterA at each step stores -1 for all three. Refused are a latitude of 9001,
// one of 5460 whose minutes read 60, and an hour of 2400; each ends with one CLR per open editor.
TEST(VhfEditors, PositionAndTimeLimits) {
    struct Case {
        std::vector<int> keys;
        bool stored;
        int lat, lon, hour;
    } cases[] = {
        {digits("9000") + std::vector<int>{6, kEnt} + digits("18000") + std::vector<int>{3, kEnt} + digits("2359") +
             std::vector<int>{kEnt},
         true, 9000, 18000, 23},
        {std::vector<int>{kLetterA, kEnt, kLetterA, kEnt}, true, -1, -1, -1},
        {digits("9001") + std::vector<int>{kEnt, kClr, kClr}, false, 0, 0, 0},
        {digits("5460") + std::vector<int>{kEnt, kClr, kClr}, false, 0, 0, 0},
        {digits("5412") + std::vector<int>{kEnt} + digits("00525") + std::vector<int>{kEnt} + digits("2400") +
             std::vector<int>{kEnt, kClr, kClr, kClr},
         false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        Desk s(dir.path(), '1');
        keys(s, 0, c.keys);
        EXPECT_EQ(s.e().input_position_time(), c.stored) << c.keys.size();
        if (!c.stored) {
            // A refusal is signalled with a beep.
            EXPECT_GT(s.host.message_beeps(), 0);
            continue;
        }
        const PositionBlock& p = s.e().own_position();
        EXPECT_EQ(p.lat, c.lat);
        EXPECT_EQ(p.lon, c.lon);
        EXPECT_EQ(p.hour, c.hour);
        EXPECT_EQ(p.datetime, "202606011200") << "stored with the current date and time";
        EXPECT_EQ(s.t.settings.integer("Controller", "LP_Lat"), c.lat) << "kept in the settings at once";
    }
}

// The digits 0 0 1 3 0 are stored as -130; a fresh Settings over FULMAR1.INI reads it back, so the
// value reached the file, not only memory.
TEST(VhfSetup, OffsetTimeIsStoredSigned) {
    QTemporaryDir dir;
    Desk s(dir.path(), '1');
    keys(s, 0, {k0, k0, 1, 3, k0, kEnt});
    s.e().offset_time();
    EXPECT_EQ(s.t.settings.integer("Controller", "OFFSETTIME"), -130);
    Settings reread(fulmar_settings_schema('1', 1024), s.t.folder + "FULMAR1.INI");
    reread.load();
    EXPECT_EQ(reread.integer("Controller", "OFFSETTIME"), -130) << "written to the file";
}

// ZULU starts in entry 1; the engine is rebuilt and switched on so the book is read from the
// settings, then sorted.
TEST(VhfSetup, AddressBookAddsInNameOrderReplacesTheLastOfAFullBookAndDeletes) {
    QTemporaryDir dir;
    Desk s(dir.path(), '1');
    s.t.settings.set_text("Controller", "ADRMMSI1", "211000001");
    s.t.settings.set_text("Controller", "ADRNAME1", "ZULU");
    s.t.make_engine();
    s.t.switch_on();
    s.e().sort_adress_tab();
    // "Add an address ID", the identity, the name "AB" (2 2, right, 2 2 2), then CLR out.
    keys(s, 0, std::vector<int>{kEnt} + digits("211000002") + std::vector<int>{kEnt, 2, 2, kRight, 2, 2, 2, kEnt, kClr});
    s.e().address_menu();
    // Sorted by name, AB comes before ZULU, and entry 1 of the settings is rewritten at once.
    EXPECT_EQ(s.e().addresses()[0].name, "AB");
    EXPECT_EQ(s.e().addresses()[0].mmsi, "211000002");
    EXPECT_EQ(s.e().addresses()[1].name, "ZULU");
    EXPECT_EQ(s.t.settings.text("Controller", "ADRNAME1"), "AB") << "stored at once";

    // "Delete address ID", the first name, ENT on " <Delete this ID>".
    QString confirm;
    // The clock has moved on, so these keys start from now.
    const std::int64_t t = keys(s, s.host.now_ms(), {kDown, kEnt, kEnt});
    s.host.at(t + 10, [&] { confirm = s.line(1).trimmed(); });
    keys(s, t + 20, {kEnt, kClr});
    s.e().address_menu();
    EXPECT_EQ(confirm, "<Delete this ID>");
    EXPECT_EQ(s.e().addresses()[0].name, "ZULU");
    // After the deletion ZULU moves up and the second place is blank.
    EXPECT_TRUE(s.e().addresses()[1].empty());
}

// With 70 entries N01..N70 set, the new name AA sorts first and N70, last by name, is dropped, so
// N69 ends in place 69.
TEST(VhfSetup, AFullAddressBookGivesUpItsLastEntry) {
    QTemporaryDir dir;
    Desk s(dir.path(), '1');
    for (int i = 1; i <= 70; ++i) {
        s.t.settings.set_text("Controller", "ADRMMSI" + QString::number(i), QString::number(211000100 + i));
        // Width 2 with fill '0' gives N01..N70, so the names sort in number order.
        s.t.settings.set_text("Controller", "ADRNAME" + QString::number(i), QStringLiteral("N%1").arg(i, 2, 10, QChar('0')));
    }
    s.t.make_engine();
    s.t.switch_on();
    s.e().sort_adress_tab();
    keys(s, 0, std::vector<int>{kEnt} + digits("211000999") + std::vector<int>{kEnt, 2, 2, kRight, 2, 2, kEnt, kClr});
    s.e().address_menu();
    EXPECT_EQ(s.e().addresses()[0].name, "AA");
    EXPECT_EQ(s.e().addresses()[69].name, "N69") << "N70 was replaced";
}

TEST(VhfSetup, EveryOneOfTwentyFiveEntriesCanBeChosen) {
    QTemporaryDir dir;
    Desk s(dir.path(), '1');
    for (int i = 1; i <= 25; ++i) {
        s.t.settings.set_text("Controller", "ADRMMSI" + QString::number(i), QString::number(211000100 + i));
        s.t.settings.set_text("Controller", "ADRNAME" + QString::number(i), QStringLiteral("N%1").arg(i, 2, 10, QChar('0')));
    }
    s.t.make_engine();
    s.t.switch_on();
    s.e().sort_adress_tab();
    // 25 Downs then ENT must pick 211000125, the 25th entry of the sorted book.
    keys(s, 0, std::vector<int>(25, kDown) + std::vector<int>{kEnt});
    QString address;
    ASSERT_TRUE(s.e().choose_address(false, address));
    EXPECT_EQ(address, "211000125");
}

// A call at the front of the received list adds a menu item; the cursor must stay on "Received
// calls" whether that item appears or goes between two openings of the menu.
TEST(VhfMainMenu, TheCursorStaysOnItsItemWhenIndividualAckComesOrGoes) {
    struct Case {
        const char* what;
        bool call_before;
        std::vector<int> moves;   // from the first item
    } cases[] = {
        {"on the last line, the call arrives", false, std::vector<int>(5, kDown)},
        {"in the middle, the call arrives", false, std::vector<int>{kDown, kDown, kDown, kDown, kDown, kDown, kDown, kUp, kUp}},
        {"the call is taken away", true, std::vector<int>(6, kDown)},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        Desk s(dir.path(), '1');
        const CallRecord call = sent_call("211000001", 2, "211001610");
        if (c.call_before) CallLists::push_front(s.e().lists().other, call);
        std::int64_t t = keys(s, 100, std::vector<int>{kCall} + c.moves);
        QString before, after;
        // Finds the line among 3..8 that starts with the list mark and returns its text without
        // the mark; empty if no line is marked.
        auto pointed = [&s] {
            for (int l = 3; l <= 8; ++l)
                if (s.line(l).startsWith(kListMarkChar)) return s.line(l).mid(1).trimmed();
            return QString();
        };
        s.host.at(t + 10, [&] { before = pointed(); });
        // CLR closes the menu so it is built anew when CALL reopens it.
        t = keys(s, t + 20, {kClr});
        s.host.at(t + 10, [&] {
            // An empty record in front stands for no received call.
            if (c.call_before) s.e().lists().other[0] = CallRecord{};
            else CallLists::push_front(s.e().lists().other, call);
        });
        t = keys(s, t + 20, {kCall});
        s.host.at(t + 10, [&] { after = pointed(); });
        s.t.run_for(t + 100);
        EXPECT_EQ(before, "Received calls") << c.what;
        EXPECT_EQ(after, "Received calls") << c.what;
    }
}

TEST(VhfSend, ABusyChannelWaitsAndCanBeCancelled) {
    // Runs once cancelled with CLR at 3 s and once left to wait.
    for (const bool cancel : {true, false}) {
        QTemporaryDir dir;
        Desk s(dir.path(), '1', false);
        s.host.script_random({4, 5});   // busy, for 5 + 5 seconds
        QString busy;
        s.host.at(1500, [&] { busy = s.line(4).trimmed(); });
        if (cancel) keys(s, 3000, {kClr});
        CallRecord call = sent_call("211001610", 4, "");
        call.category = 1;
        // send_call blocks while the clock runs the scheduled reads and keys.
        const bool sent = s.e().send_call(call);
        EXPECT_EQ(busy, "CH70 busy wait...");
        EXPECT_EQ(sent, !cancel);
        EXPECT_EQ(exchange_bytes(dir.path()).size(), cancel ? 0 : 100);
        EXPECT_EQ(s.e().lists().sent[0].is_empty_slot(), cancel);
        if (!cancel) {
            EXPECT_GE(s.host.now_ms(), 1000 + 10000 + 2000) << "the wait of 10 changes of the seconds";
        }
    }
}

TEST(VhfSend, AFailedAppendIsShownAndNothingCountsAsSent) {
    QTemporaryDir dir;
    Desk s(dir.path(), '1');
    // With the exchange file gone the append fails.
    QFile::remove(dir.path() + "/RIREZ.DAT");
    QStringList screen;
    // At 4.5 s the failure screen is read, and CLR is put in so send_call can return.
    s.host.at(4500, [&] {
        screen = QStringList{s.line(1).trimmed(), s.line(4).trimmed(), s.line(8).trimmed()};
        s.e().put_puffer(kClr);
    });
    CallRecord call = sent_call("211001610", 4, "");
    call.category = 1;
    EXPECT_FALSE(s.e().send_call(call));
    EXPECT_EQ(screen, (QStringList{"<TX failed>", "Call not sent", "<CLR§Exit>"}));
    // Nothing is filed as sent, and the printout opens with the I/O error line and has no call
    // lines.
    EXPECT_TRUE(s.e().lists().sent[0].is_empty_slot());
    ASSERT_FALSE(s.t.text.lines.isEmpty());
    EXPECT_TRUE(s.t.text.lines.first().startsWith("** IO-Error")) << s.t.text.lines.join('\n').toStdString();
    EXPECT_TRUE(s.t.text.lines.filter("Call-Type").isEmpty()) << "nothing printed as sent";
}

TEST(VhfSend, TheRadioGoesToTheWorkingChannelByCallKindAndVersion) {
    // The radio is on channel 6 before each send; after is where it must be left.
    struct Case {
        const char* what;
        int type, reply, comply, channel;
        bool version_2005;
        int after;   // the radio's channel after the call (it was on 6)
    } cases[] = {
        {"individual call", 2, 0, 0, 72, false, 72},
        {"individual call, 2005", 2, 0, 0, 72, true, 6},
        {"able", 2, 1, 1, 72, true, 72},
        {"unable", 2, 1, 0, 72, false, 6},
        {"unable, 2005", 2, 1, 0, 72, true, 6},
        {"group call, 2005", 3, 0, 0, 9, true, 9},
        {"all ships on 70", 4, 0, 0, 70, false, 70},
        {"coast station without a channel", 2, 0, 0, 0, false, 6},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        Desk s(dir.path(), '1');
        s.t.settings.set_flag("Controller", "2005", c.version_2005);
        CallRecord call = sent_call("211001610", c.type, c.type == 4 ? "" : "211001620", c.channel);
        call.category = 1;
        call.reply = std::uint8_t(c.reply);
        call.comply = std::uint8_t(c.comply);
        ASSERT_TRUE(s.e().send_call(call)) << c.what;
        EXPECT_EQ(s.e().radio().shown_number(), c.after) << c.what;
        EXPECT_EQ(s.e().radio().line(4).trimmed() == "DSC", c.after == 70) << c.what;
    }
}

TEST(VhfSend, NothingGoesOutInTheInlandPlan) {
    QTemporaryDir dir;
    Desk s(dir.path(), '1');
    // umschaltung_int_atis switches the radio's channel plan; a send is then refused with one
    // beep, writing no file and no printout.
    s.e().radio().umschaltung_int_atis();
    CallRecord call = sent_call("211001610", 4, "");
    call.category = 1;
    EXPECT_FALSE(s.e().send_call(call));
    EXPECT_EQ(s.host.message_beeps(), 1);
    EXPECT_TRUE(exchange_bytes(dir.path()).isEmpty());
    EXPECT_TRUE(s.t.text.lines.isEmpty());
}

TEST(VhfSend, ThePrintoutIsTheVhfTrainersOne) {
    QTemporaryDir dir;
    Desk s(dir.path(), '1');
    CallRecord call = sent_call("211001610", 5, "211001620", 16);
    call.category = 1;
    ASSERT_TRUE(s.e().send_call(call));
    // mid(2) skips the first two printout lines; the rest names the sender, type 5 as Position
    // request, and the addressee.
    EXPECT_EQ(s.t.text.lines.mid(2), (QStringList{"MMSI .............: 211001610", "Call-Type ........: Position request",
                                                  "MMSI .............: 211001620"}));
}
