/*
 * Drives the device's DSC, set-up, address-book, set-mode and position-entry screens key by key
 * through an Hz9Rig, then checks the display lines, the device tables and the settings file.
 * Settings are seeded by writing the ini before the rig starts, and received calls by filling
 * rig.lists. The helper `type` schedules key codes 40 ms apart and returns the next time, so each
 * test chains `type` and `rig.at` checks on that clock. run_for then plays all scheduled keys and
 * checks in time order. Menu positions assume no GPS and no received calls unless a case adds
 * them.
 */
#include "device/ini_file.h"
#include "hz9_rig.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace navlo;
using namespace navlo::gannet;

namespace {
// Character 167, which the display draws as the pointer before the selected line.
const QChar kArrow(167);

// Types the codes from `t` on, 40 ms apart; returns the time after the last.
std::int64_t type(Hz9Rig& rig, std::int64_t t, const std::vector<int>& codes) {
    // The 40 ms gap lets each key be handled before the next. The returned time is 40 ms after the
    // last key, and callers usually add 50 more before the next step.
    for (int c : codes) {
        rig.key(t, c);
        t += 40;
    }
    return t;
}

std::vector<int> times(int n, int code) { return std::vector<int>(std::size_t(n), code); }

std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// From the main screen into the set-up menu (no GPS, no received calls, no
// groups: "Set up" is the eighth DSC item) and on to its item `index`.
std::vector<int> to_setup_item(int index) {
    // Without GPS, calls or groups, seven DOWNs move from "Position Input" to "Set up", the eighth
    // item. ENT opens it, `index` DOWNs choose the item and ENT opens that. In use, 0 is "Add:INDV
    // ID", 1 "Add:Group ID", 2 "DEL:INDV ID", 6 "Auto ACK" and 7 "NMEA Output".
    return std::vector<int>{kMenu} + times(7, kDown) + std::vector<int>{kEnt} + times(index, kDown) +
           std::vector<int>{kEnt};
}

// Drops column 0, which holds the pointer or a blank, and trims the padding.
QString item(const QString& line) { return line.mid(1).trimmed(); }

// Entries are numbered from 1, so the first pair goes to e.g. ADRMMSI1 and ADRNAME1, the second to
// the keys ending in 2.
void add_entries(const QString& ini, const char* prefix, const std::vector<std::pair<QString, QString>>& entries) {
    int n = 0;
    for (const auto& [mmsi, name] : entries) {
        ++n;
        ini_write_string(ini, "Controller", QString(prefix) + "MMSI" + QString::number(n), mmsi);
        ini_write_string(ini, "Controller", QString(prefix) + "NAME" + QString::number(n), name);
    }
}

// Only the type, the reply flag and the sender are set. These are the fields the DSC menu's
// options depend on in the cases below.
CallRecord received(int type, int reply = 0, const QString& from = "211555000") {
    CallRecord c;
    c.type = std::uint8_t(type);
    c.reply = std::uint8_t(reply);
    c.self_id = from;
    return c;
}
}  // namespace

TEST(Hz9MenusDsc, OptionsFollowGpsGroupsAndReceivedCalls) {
    const QStringList always = {"Individual Call", "All Ships Call", "Position Request", "Position Report",
                                "Polling Request", "Distress Setting", "Set up", "Exit"};
    struct Case {
        const char* name;
        std::function<void(const QString&)> prepare;
        std::function<void(CallLists&)> calls;
        // Options expected besides `always`. Their places in the menu come from `order`.
        QStringList extra;   // the options shown besides `always`
    };
    // Type codes used: 1 distress, 2 individual, 3 group, 5 position request, 9 position report,
    // 10 polling request. A reply flag of 1 turns a report into a reply. A slot with an empty
    // sender adds nothing.
    const std::vector<Case> cases = {
        {"nothing", {}, {}, {"Position Input"}},
        {"gps", [](const QString& ini) { ini_write_bool(ini, "Controller", "GPS", true); }, {}, {}},
        {"group", [](const QString& ini) { add_entries(ini, "GRP", {{"012345678", "FLEET"}}); }, {},
         {"Position Input", "Group Call"}},
        {"individual call", {}, [](CallLists& l) { l.other[3] = received(2); },
         {"Position Input", "Individual ACK", "Received Calls"}},
        {"position request", {}, [](CallLists& l) { l.other[0] = received(5); },
         {"Position Input", "Individual ACK", "Position Reply", "Received Calls"}},
        {"position report", {}, [](CallLists& l) { l.other[0] = received(9); },
         {"Position Input", "Individual ACK", "POS Report Reply", "Received Calls"}},
        {"position report reply", {}, [](CallLists& l) { l.other[0] = received(9, 1); },
         {"Position Input", "Individual ACK", "Received Calls"}},
        {"polling request", {}, [](CallLists& l) { l.other[0] = received(10); },
         {"Position Input", "Individual ACK", "Polling Reply", "Received Calls"}},
        {"group call received", {}, [](CallLists& l) { l.other[0] = received(3); }, {"Position Input"}},
        {"slot without sender", {}, [](CallLists& l) { l.other[0] = received(2, 0, ""); }, {"Position Input"}},
        {"distress alert", {}, [](CallLists& l) { l.distress[0] = received(1); },
         {"Position Input", "Received Calls"}},
    };
    // The full menu order. `want` keeps only the expected options in this order, so the test
    // checks both membership and sequence.
    const QStringList order = {"Position Input", "Individual Call", "Individual ACK", "Group Call",
                               "All Ships Call", "Position Request", "Position Reply", "Position Report",
                               "POS Report Reply", "Polling Request", "Polling Reply", "Received Calls",
                               "Distress Setting", "Set up", "Exit"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hz9Rig rig(c.prepare);
        // The lists are filled after the rig starts but before MENU is pressed, so the menu built
        // on opening sees them.
        if (c.calls) c.calls(rig.lists);
        QStringList shown;
        auto collect = [&] {
            EXPECT_EQ(rig.line(1).trimmed(), "--DSC Menu--");
            EXPECT_EQ(rig.line(2).trimmed(), "Select Item");
            for (int l = 3; l <= 8; ++l)
                if (!item(rig.line(l)).isEmpty() && !shown.contains(item(rig.line(l)))) shown << item(rig.line(l));
        };
        rig.key(100, kMenu);
        rig.at(150, collect);
        // Fifteen DOWNs are enough to scroll past every option of the longest menu, which has 15
        // entries. The last check runs at 925, before run_for stops at 1100.
        for (int k = 0; k < 15; ++k) {
            rig.key(200 + 50 * k, kDown);
            rig.at(225 + 50 * k, collect);
        }
        rig.run_for(1100);
        QStringList want;
        for (const QString& o : order)
            if (always.contains(o) || c.extra.contains(o)) want << o;
        EXPECT_EQ(shown, want);
    }
}

TEST(Hz9MenusDsc, ReopensOnTheItemChosenLastAndMenuLeavesEveryMenu) {
    Hz9Rig rig;
    std::int64_t t = type(rig, 100, to_setup_item(0));   // into "Add:INDV ID"
    rig.at(t, [&] { EXPECT_EQ(rig.line(1).trimmed(), "Add:Individual ID"); });
    t = type(rig, t + 50, {kClr, kClr});   // back through the set-up menu to the DSC menu
    rig.at(t, [&] {
        EXPECT_EQ(rig.line(1).trimmed(), "--DSC Menu--");
        EXPECT_EQ(rig.line(8), kArrow + QString("Set up").leftJustified(20));
    });
    t = type(rig, t + 50, {kClr});
    rig.at(t, [&] { EXPECT_TRUE(rig.dev->main_display()); });
    t = type(rig, t + 50, {kMenu});
    rig.at(t, [&] { EXPECT_EQ(rig.line(8).left(7), kArrow + QString("Set up")); });
    t = type(rig, t + 50, {kEnt});   // the set-up menu reopens on "Add:INDV ID"
    // The set-up menu also remembers its item, "Add:INDV ID", at its top line.
    rig.at(t, [&] { EXPECT_EQ(rig.line(3).left(12), kArrow + QString("Add:INDV ID")); });
    t = type(rig, t + 50, {kMenu});   // MENU in a submenu goes straight to the main screen
    rig.at(t, [&] { EXPECT_TRUE(rig.dev->main_display()); });
    // The distress key in a screen two menus deep leaves them all (the alert
    // it starts ends at once: the key is not held).
    t = type(rig, t + 50, {kMenu, kEnt, kDown, kDown, kDown, kDown, kEnt, kDistressKey});
    rig.at(t + 500, [&] { EXPECT_TRUE(rig.dev->main_display()); });
    rig.run_for(t + 600);
    // The offset time is still 0, so none of the screens left by MENU or the distress key stored
    // anything into it.
    EXPECT_EQ(rig.settings->integer("Controller", "OFFSETTIME"), 0);
}

TEST(Hz9MenusDsc, DeveloperModeShowsTheTestScreensFirst) {
    Hz9Rig rig;
    rig.dev->set_developer_mode(true);
    rig.key(100, kMenu);
    rig.at(150, [&] {
        // Each of the eight lines shows the same character set in the first test screen.
        for (int l = 1; l <= 8; ++l) EXPECT_EQ(rig.line(l).left(20), "0123456789AHLabcdgij");
    });
    rig.key(200, kDown);   // only ENT goes on
    rig.key(250, kEnt);
    rig.at(300, [&] {
        EXPECT_EQ(rig.line(1).left(20), QString(20, 'v'));
        EXPECT_EQ(rig.line(7).left(20), QString(20, 's'));
        EXPECT_EQ(rig.line(8).left(20), "0123456789AHLabcdgij");
    });
    rig.key(350, kEnt);
    rig.at(400, [&] { EXPECT_EQ(rig.line(1).trimmed(), "--DSC Menu--"); });
    rig.run_for(500);
}

TEST(Hz9MenusAddress, AddingChecksTheEntryAndSorts) {
    // From the blank, UP gives 'A'. ENT moves to the next character, where two UPs give 'B'.
    const std::vector<int> name_ab = {kUp, kEnt, kUp, kUp};   // "AB" (the blank steps up to 'A')
    struct Case {
        const char* name;
        bool group;
        std::vector<int> keys;   // from the empty number field on
        QString mmsi, stored_name;
        // Expected count of error beeps, one per refused ENT.
        int beeps;
    };
    const std::vector<Case> cases = {
        {"individual", false, std::vector<int>{2, 1, 1, 2, 3, 4, 5, 6, 7} + name_ab + times(9, kEnt), "211234567",
         "AB", 0},
        {"group: the fixed 0 and eight digits", true, std::vector<int>{1, 1, 2, 3, 4, 5, 6, 7} + name_ab + times(9, kEnt),
         "011234567", "AB", 0},
        // Eight digits and ENT leave a blank: refused, the name again; A on
        // its first column goes back to the number, whose last digit is typed.
        {"number with a blank", false,
         std::vector<int>{2, 1, 1, 2, 3, 4, 5, 6, kEnt} + name_ab + times(9, kEnt) + std::vector<int>{kKeyA, 9} +
             times(10, kEnt),
         "211234569", "AB", 1},
        {"empty name", false, std::vector<int>{2, 1, 1, 2, 3, 4, 5, 6, 7} + times(10, kEnt) + std::vector<int>{kUp} +
                                  times(10, kEnt),
         "211234567", "A", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // ZULU is there first, so sorting is visible: the new "AB" (or "A") must come before it.
        Hz9Rig rig([](const QString& ini) { add_entries(ini, "ADR", {{"211000001", "ZULU"}}); });
        std::int64_t t = type(rig, 100, to_setup_item(c.group ? 1 : 0));
        rig.at(t, [&] {
            EXPECT_EQ(rig.line(1).trimmed(), c.group ? "Add:Group ID" : "Add:Individual ID");
            EXPECT_EQ(rig.line(3).trimmed(), c.group ? "Input 8 digits" : "Input 9 digits");
            EXPECT_EQ(rig.line(5).trimmed(), "Input name");
            EXPECT_EQ(rig.line(8), QString(" <CLR") + kArrow + "Exit / ENT" + kArrow + "OK> ");
            if (c.group) {
                // The group field shows the fixed leading 0 before any digit is typed.
                EXPECT_EQ(rig.line(4).left(2), " 0");
            }
        });
        t = type(rig, t + 50, c.keys);
        rig.at(t, [&] { EXPECT_EQ(rig.line(2).trimmed(), "Select Item") << "back in the set-up menu"; });
        rig.run_for(t + 100);
        EXPECT_EQ(rig.host.message_beeps(), c.beeps);
        const auto& table = c.group ? rig.dev->groups() : rig.dev->addresses();
        EXPECT_EQ(table[0].mmsi, c.mmsi);
        EXPECT_EQ(table[0].name, c.stored_name);
        const char* prefix = c.group ? "GRP" : "ADR";
        // The settings file is rewritten in table order, so slot 1 holds the new number.
        EXPECT_EQ(rig.settings->text("Controller", QString(prefix) + "MMSI1"), c.mmsi);
        if (!c.group) {
            EXPECT_EQ(rig.dev->addresses()[1].name, "ZULU") << "sorted by name";
        }
    }
}

TEST(Hz9MenusAddress, AddingToAFullBookReplacesTheLastEntry) {
    // Seventy entries fill the book, whose last index is 69. arg(i, 2, 10, '0') gives
    // 211000001…211000070 and names N01…N70.
    Hz9Rig rig([](const QString& ini) {
        std::vector<std::pair<QString, QString>> all;
        for (int i = 1; i <= 70; ++i) all.push_back({QString("2110000%1").arg(i, 2, 10, QChar('0')), QString("N%1").arg(i, 2, 10, QChar('0'))});
        add_entries(ini, "ADR", all);
    });
    const std::int64_t t = type(rig, 100, to_setup_item(0) + std::vector<int>{2, 1, 1, 9, 9, 9, 9, 9, 9} +
                                              std::vector<int>{kUp} + times(10, kEnt));
    rig.run_for(t + 100);
    const auto& a = rig.dev->addresses();
    // Adding to the full book replaces the last entry, N70, and the new "A" then sorts to the
    // front.
    EXPECT_EQ(a[0].name, "A");
    EXPECT_EQ(a[0].mmsi, "211999999");
    EXPECT_EQ(a[1].name, "N01");
    EXPECT_EQ(a[69].name, "N69") << "N70 gave way";
}

TEST(Hz9MenusAddress, NameEntryAlphabetWraps) {
    Hz9Rig rig;
    // Nine 1s fill the number field, and the cursor moves on to the name.
    std::int64_t t = type(rig, 100, to_setup_item(0) + times(9, 1));
    // Returns an event that checks the name's first character cell. want is captured by value so
    // each returned check keeps its own character.
    auto name_char = [&](QChar want) { return [&rig, want] { EXPECT_EQ(rig.dev->display().char_at(6, 2), want); }; };
    rig.key(t, kUp);
    rig.at(t + 20, name_char('A'));   // blank -> 'A'
    rig.key(t + 40, kDown);
    rig.at(t + 60, name_char(' '));   // 'A' -> blank
    rig.key(t + 80, kDown);
    // DOWN from the blank wraps to the end of the alphabet, '9'.
    rig.at(t + 100, name_char('9'));
    rig.run_for(t + 200);
}

TEST(Hz9MenusAddress, DeletingAskedAndConfirmed) {
    Hz9Rig rig([](const QString& ini) {
        add_entries(ini, "ADR", {{"211000001", "ALPHA"}, {"211000002", "BRAVO"}, {"211000003", "CHARLIE"}});
    });
    std::int64_t t = type(rig, 100, to_setup_item(2));
    rig.at(t, [&] {
        EXPECT_EQ(rig.line(1).trimmed(), "DEL:INDV ID");
        EXPECT_EQ(item(rig.line(3)), "ALPHA");
        EXPECT_EQ(item(rig.line(5)), "CHARLIE");
    });
    // DOWN and ENT pick BRAVO, the second entry, and show its details for confirmation.
    t = type(rig, t + 50, {kDown, kEnt});
    rig.at(t, [&] {
        EXPECT_EQ(rig.line(3).trimmed(), "ID:(9digit)");
        EXPECT_EQ(rig.line(4).trimmed(), "211000002");
        EXPECT_EQ(rig.line(5).trimmed(), "Name:(15characters)");
        EXPECT_EQ(rig.line(6).trimmed(), "BRAVO");
        EXPECT_EQ(rig.line(8).trimmed(), "<Delete this ID>");
    });
    t = type(rig, t + 50, {kClr});   // not confirmed: the list again, nothing deleted
    rig.at(t, [&] { EXPECT_EQ(rig.dev->addresses()[1].name, "BRAVO"); });
    t = type(rig, t + 50, {kEnt, kEnt});
    rig.at(t, [&] {
        EXPECT_EQ(item(rig.line(4)), "CHARLIE");
        EXPECT_EQ(item(rig.line(5)), "");
    });
    t = type(rig, t + 50, {kClr, kDown, kEnt});   // DEL:Group ID with no groups
    rig.at(t, [&] {
        EXPECT_EQ(rig.line(4).trimmed(), "No address ID");
        EXPECT_EQ(rig.line(8).trimmed(), QString("<CLR") + kArrow + "Exit>");
    });
    rig.run_for(t + 100);
    // The entries after the deleted one shift up, both in the table and in the ini keys. The last
    // slot ends up empty.
    EXPECT_EQ(rig.dev->addresses()[1].mmsi, "211000003");
    EXPECT_TRUE(rig.dev->addresses()[2].empty());
    EXPECT_EQ(rig.settings->text("Controller", "ADRNAME2"), "CHARLIE");
    EXPECT_EQ(rig.settings->text("Controller", "ADRNAME3"), "");
}

TEST(Hz9MenusSetup, OffsetTimeFromTheReducedMenu) {
    Hz9Rig rig([](const QString& ini) {
        // In channel mode 2 the DSC menu is cut down to "Set up" and "Exit".
        ini_write_bool(ini, "Controller", "Modus2", false);   // channel mode 2
        // The offset is stored as a signed hhmm number: 100 is shown as +01:00, and -530 below
        // means -05:30.
        ini_write_int(ini, "Controller", "OFFSETTIME", 100);
    });
    std::int64_t t = type(rig, 100, {kMenu});
    rig.at(t, [&] {
        EXPECT_EQ(rig.line(2).trimmed(), "Select Item");
        EXPECT_EQ(item(rig.line(3)), "Set up");
        EXPECT_EQ(item(rig.line(4)), "Exit");
    });
    t = type(rig, t + 50, {kEnt});
    rig.at(t, [&] {
        EXPECT_EQ(item(rig.line(3)), "Offset Time");
        EXPECT_EQ(item(rig.line(4)), "Exit");
    });
    t = type(rig, t + 50, {kEnt});
    rig.at(t, [&] {
        EXPECT_EQ(rig.line(1).trimmed(), "Input Offset Time");
        EXPECT_EQ(rig.line(3).left(7), " +01:00");
    });
    // "-05:75" is refused with the cursor on the minutes; then "-05:30".
    t = type(rig, t + 50, {kDigit0, kDigit0, 5, 7, 5, kEnt});
    rig.at(t, [&] {
        EXPECT_EQ(rig.dev->display().cursor_column(), 6);
        EXPECT_EQ(rig.settings->integer("Controller", "OFFSETTIME"), 100);
    });
    // Retyping the minutes as 30 and pressing ENT gives -05:30, stored as -530.
    t = type(rig, t + 50, {3, kDigit0, kEnt});
    rig.run_for(t + 100);
    EXPECT_EQ(rig.settings->integer("Controller", "OFFSETTIME"), -530);
}

TEST(Hz9MenusSetup, AtisCheckInChannelMode3) {
    Hz9Rig rig([](const QString& ini) {
        ini_write_bool(ini, "Controller", "Modus1", false);
        ini_write_string(ini, "Controller", "ATIS", "9211020133");
    });
    // MENU and ENT open "Set up". DOWN and ENT open its second item, ATIS Check, which shows the
    // stored ATIS number.
    std::int64_t t = type(rig, 100, {kMenu, kEnt, kDown, kEnt});
    rig.at(t, [&] {
        EXPECT_EQ(rig.line(4).trimmed(), "9211020133");
        EXPECT_EQ(rig.line(8), (QString("      <CLR") + kArrow + "Exit>").leftJustified(21));
    });
    t = type(rig, t + 50, {kClr});
    rig.at(t, [&] { EXPECT_EQ(item(rig.line(4)), "ATIS Check"); });
    rig.run_for(t + 100);
}

TEST(Hz9MenusSetup, ChoicesAreStoredOnEnt) {
    struct Case {
        const char* name;
        std::vector<int> keys;   // after opening the list
        const char* key;
        QString want;
        // The item the pointer is on when the list opens, derived from the stored value. With
        // NMEA_OUTPUT 3 that is "OFF".
        QString pointer_at_open;   // the stored value
    };
    const std::vector<Case> cases = {
        {"auto ack on", {kUp, kEnt}, "AUTO_ACK", "Ja", "OFF"},
        {"nmea all stations", {kUp, kEnt}, "NMEA_OUTPUT", "2", "OFF"},
        {"nmea left with CLR", {kUp, kClr}, "NMEA_OUTPUT", "3", "OFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hz9Rig rig([](const QString& ini) { ini_write_int(ini, "Controller", "NMEA_OUTPUT", 3); });
        const bool nmea = QString(c.key) == "NMEA_OUTPUT";
        // Item 6 is "Auto ACK" and item 7 "NMEA Output". Their choice lists begin on different
        // lines, so the pointer line differs.
        std::int64_t t = type(rig, 100, to_setup_item(nmea ? 7 : 6));
        rig.at(t, [&] {
            EXPECT_EQ(rig.line(1).trimmed(), nmea ? "NMEA Output" : "Auto ACK");
            EXPECT_EQ(rig.line(8).trimmed(), QString("<ENT") + kArrow + "OK>");
            const int pointer = nmea ? 5 : 4;
            EXPECT_EQ(rig.line(pointer), kArrow + c.pointer_at_open.leftJustified(20));
        });
        t = type(rig, t + 50, c.keys);
        rig.run_for(t + 100);
        // ENT stores the chosen entry's own value: "Ja" for auto ack on, "2" for NMEA to all
        // stations.
        EXPECT_EQ(rig.settings->text("Controller", c.key), c.want);
    }
}

TEST(Hz9MenusSetup, DistressSettingStoresTheNature) {
    Hz9Rig rig([](const QString& ini) { ini_write_int(ini, "Controller", "DIST_NAT", 2); });
    // Without GPS, six DOWNs from "Position Input" reach "Distress Setting", the seventh item.
    std::int64_t t = type(rig, 100, std::vector<int>{kMenu} + times(6, kDown) + std::vector<int>{kEnt});
    rig.at(t, [&] {
        EXPECT_EQ(rig.line(2).trimmed(), "Select a nature");
        // Stored nature 2 puts the pointer on "Explosion", one line below "Undesignated".
        EXPECT_EQ(rig.line(4), kArrow + QString("Explosion").leftJustified(20)) << "on the stored nature";
        EXPECT_EQ(item(rig.line(3)), "Undesignated");
    });
    // Eight DOWNs from nature 2 reach "Piracy", stored as 2 + 8 = 10.
    t = type(rig, t + 50, times(8, kDown) + std::vector<int>{kEnt});   // "Piracy"
    rig.at(t, [&] { EXPECT_EQ(rig.line(1).trimmed(), "--DSC Menu--"); });
    rig.run_for(t + 100);
    EXPECT_EQ(rig.settings->integer("Controller", "DIST_NAT"), 10);
}

TEST(Hz9MenusSetMode, OnlyBeepHasAnEffect) {
    Hz9Rig rig;
    // Power off, C pressed, power on again with C still held: this start opens the set-mode menu.
    rig.at(100, [&] { rig.dev->request_power_toggle(); });
    rig.at(200, [&] { rig.dev->set_pressed(PanelKey::C, true); });
    rig.at(300, [&] { rig.dev->request_power_toggle(); });   // on with C held
    rig.at(400, [&] {
        rig.dev->set_pressed(PanelKey::C, false);
        EXPECT_EQ(rig.line(1), "     --Set Mode--    ");
        EXPECT_EQ(rig.line(3), kArrow + QString("Scan Type").leftJustified(20));
    });
    // Three DOWNs from "Scan Type" reach "Beep".
    std::int64_t t = type(rig, 450, {kDown, kDown, kDown, kEnt});
    rig.at(t, [&] {
        EXPECT_EQ(rig.line(1).trimmed(), "Beep");
        EXPECT_EQ(rig.line(3), kArrow + QString("ON").leftJustified(20));
    });
    // Choosing "OFF" writes KeyClick false. The menu then goes on to the contrast screen, whose
    // title reads "Contrasat".
    t = type(rig, t + 50, {kDown, kEnt, kDown, kEnt});   // "OFF"; then "Contrast"
    rig.at(t, [&] {
        EXPECT_FALSE(rig.settings->flag("Computer", "KeyClick"));
        EXPECT_EQ(rig.line(1).trimmed(), "Contrasat");
        EXPECT_EQ(item(rig.line(3)), "8");
    });
    t = type(rig, t + 50, {kDown, kEnt, kDown, kDown, kEnt});   // a contrast, then "Exit"
    rig.at(t, [&] { EXPECT_TRUE(rig.dev->main_display()); });
    rig.run_for(t + 100);
}

namespace {
// Starts the position entry: "Position Input" is the first DSC item without GPS.
std::int64_t open_position_input(Hz9Rig& rig) { return type(rig, 100, {kMenu, kEnt}); }

// LP_Lat 5412510 is 54°12.510' and LP_LON 525340 is 005°25.340', in the same
// thousandths-of-a-minute digits that are typed in.
void prepare_position(const QString& ini) {
    ini_write_string(ini, "Controller", "LP_EDT", "202606011130");
    ini_write_int(ini, "Controller", "LP_HH", 11);
    ini_write_int(ini, "Controller", "LP_NN", 30);
    ini_write_int(ini, "Controller", "LP_Lat", 5412510);
    ini_write_string(ini, "Controller", "LP_NS", "N");
    ini_write_int(ini, "Controller", "LP_LON", 525340);
    ini_write_string(ini, "Controller", "LP_EW", "E");
}
}  // namespace

TEST(Hz9MenusPosition, EnteredIntoTheNullFieldsBecomesTheOwnPosition) {
    Hz9Rig rig;
    std::int64_t t = open_position_input(rig);
    rig.at(t, [&] {
        EXPECT_EQ(rig.line(1).trimmed(), "Input Position");
        EXPECT_EQ(rig.line(2).trimmed(), "Latitude");
        // Empty fields show "Null" and the default hemispheres N and W.
        EXPECT_EQ(rig.line(3), QString::fromUtf8("    °  .   N     Null"));
        EXPECT_EQ(rig.line(4).trimmed(), "Longitude");
        EXPECT_EQ(rig.line(5), QString::fromUtf8("    °  .   W     Null"));
        EXPECT_EQ(rig.line(7), QString(" >CLR 1sec") + kArrow + "Null data>");
    });
    // 54°12.510 S (up on the hemisphere), 005°25.340 W, UTC 25:00 refused, then 14:30.
    t = type(rig, t + 50, {5, 4, 1, 2, 5, 1, kDigit0, kUp, kEnt});
    rig.at(t, [&] { EXPECT_EQ(rig.line(3), QString::fromUtf8("  54°12.510S         ")); });
    // Eight longitude digits. The hemisphere stays at the default W.
    t = type(rig, t + 50, {kDigit0, kDigit0, 5, 2, 5, 3, 4, kDigit0, kEnt});
    rig.at(t, [&] {
        EXPECT_EQ(rig.line(1).trimmed(), "Input UTC Time");
        EXPECT_EQ(rig.line(3), QString("   :    Null").leftJustified(21));
    });
    // Hour 25 is refused, and the cursor goes back to the hour at column 2.
    t = type(rig, t + 50, {2, 5, kDigit0, kDigit0, kEnt});
    rig.at(t, [&] {
        EXPECT_EQ(rig.line(1).trimmed(), "Input UTC Time");
        EXPECT_EQ(rig.dev->display().cursor_column(), 2) << "back on the hour";
    });
    t = type(rig, t + 50, {1, 4, 3, kDigit0, kEnt});
    rig.at(t, [&] { EXPECT_EQ(rig.line(1).trimmed(), "--DSC Menu--"); });
    rig.run_for(t + 100);
    const PositionBlock& p = rig.dev->own_position();
    // The latitude is stored as the typed digits read as one number, so 54°12.510' becomes
    // 5412510.
    EXPECT_EQ(p.lat, 5412510);
    EXPECT_EQ(p.ns, "S");
    EXPECT_EQ(p.lon, 525340);
    EXPECT_EQ(p.ew, "W");
    EXPECT_EQ(p.hour, 14);
    EXPECT_EQ(p.minute, 30);
    EXPECT_EQ(p.datetime, "202606011200");
    // The new position is also written to the settings file.
    EXPECT_EQ(rig.settings->integer("Controller", "LP_LON"), 525340);
}

TEST(Hz9MenusPosition, LongClrClearsToNullShortClrLeaves) {
    {
        Hz9Rig rig(prepare_position);
        std::int64_t t = open_position_input(rig);
        rig.at(t, [&] { EXPECT_EQ(rig.line(3), QString::fromUtf8("  54°12.510N         ")); });
        // The key is held 2200 ms, longer than the one second the screen asks for, so this counts
        // as a long CLR. The next check runs 200 ms after release.
        rig.hold(t + 50, HoldKey::Clr, 2200);
        t += 2400;
        rig.at(t, [&] {
            EXPECT_EQ(rig.line(1).trimmed(), "Input Position") << "a long CLR stays";
            EXPECT_EQ(rig.line(3), QString::fromUtf8("    °  .   N     Null"));
            EXPECT_EQ(rig.line(5), QString::fromUtf8("    °  .   W     Null"));
        });
        // The ENTs step field by field through the empty position to the time screen, which still
        // shows the stored 11:30.
        t = type(rig, t, times(17, kEnt));   // to the time screen
        rig.at(t, [&] { EXPECT_EQ(rig.line(3).left(6), " 11:30"); });
        // A second long CLR nulls the time; four ENTs then accept the empty time.
        rig.hold(t + 50, HoldKey::Clr, 2200);
        t = type(rig, t + 2400, times(4, kEnt));
        rig.run_for(t + 100);
        const PositionBlock& p = rig.dev->own_position();
        // -1 marks a Null field, both in the device and in the settings file.
        EXPECT_EQ(p.lat, -1);
        EXPECT_EQ(p.lon, -1);
        EXPECT_EQ(p.hour, -1);
        EXPECT_EQ(rig.settings->integer("Controller", "LP_Lat"), -1);
    }
    {
        Hz9Rig rig(prepare_position);
        std::int64_t t = open_position_input(rig);
        t = type(rig, t + 50, {9, 9});
        // A 300 ms hold counts as a short CLR. It leaves the screen, and the two digits typed are
        // not stored.
        rig.hold(t, HoldKey::Clr, 300);   // short: left, nothing stored
        rig.at(t + 400, [&] { EXPECT_EQ(rig.line(1).trimmed(), "--DSC Menu--"); });
        rig.run_for(t + 500);
        EXPECT_EQ(rig.dev->own_position().lat, 5412510);
    }
}

TEST(Hz9MenusPosition, PartlyBlankFieldSendsTheCursorToTheGap) {
    Hz9Rig rig;
    std::int64_t t = open_position_input(rig);
    // Latitude degrees only, the rest skipped with ENT; longitude left Null.
    t = type(rig, t + 50, std::vector<int>{5, 4} + times(15, kEnt));
    rig.at(t, [&] {
        EXPECT_EQ(rig.line(1).trimmed(), "Input Position");
        EXPECT_EQ(rig.dev->display().cursor_line(), 3);
        EXPECT_EQ(rig.dev->display().cursor_column(), 6);
    });
    // Deleting the typed degrees makes the field fully blank again, and a blank field counts as
    // Null, not as partly filled.
    t = type(rig, t + 50, times(3, kBackspace));
    rig.at(t, [&] { EXPECT_EQ(rig.line(3).right(4), "Null") << "all blank again: Null"; });
    rig.run_for(t + 100);
}

// Positions that cannot exist are refused with the error beep and the cursor
// on the first wrong part; the edge values themselves are accepted.
TEST(Hz9MenusPosition, ImpossiblePositionsAreRefused) {
    // Digit 0 has its own key code, kDigit0. Digits 1–9 are sent as their values.
    auto digits = [](const char* text) {
        std::vector<int> codes;
        for (const char* c = text; *c; ++c) codes.push_back(*c == '0' ? kDigit0 : *c - '0');
        return codes;
    };
    struct Case {
        const char* lat;   // ddmmmmm
        const char* lon;   // dddmmmmm
        int line, column;  // where the cursor goes; 0: accepted
    } cases[] = {
        {"9500000", "00525340", 3, 3},    // 95°
        {"5475000", "00525340", 3, 6},    // 75 minutes
        {"9000001", "00525340", 3, 6},    // 90° and a thousandth
        {"5412510", "18100000", 5, 2},    // 181°
        {"5412510", "19999999", 5, 2},
        {"5412510", "00560000", 5, 6},    // 60 minutes
        {"5412510", "18000010", 5, 6},    // 180° and more
        {"9575000", "19999999", 3, 3},    // the first wrong part first
        {"9000000", "18000000", 0, 0},    // the poles and the date line exist
        {"0059999", "17959999", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lat) + " " + c.lon);
        Hz9Rig rig;
        std::int64_t t = open_position_input(rig);
        t = type(rig, t + 50, digits(c.lat) + std::vector<int>{kEnt} + digits(c.lon) + std::vector<int>{kEnt});
        rig.at(t + 50, [&] {
            // Accepted positions move on to the time screen without an error beep.
            if (c.line == 0) {
                EXPECT_EQ(rig.line(1).trimmed(), "Input UTC Time");
                EXPECT_EQ(rig.host.message_beeps(), 0);
                return;
            }
            EXPECT_EQ(rig.line(1).trimmed(), "Input Position");
            EXPECT_EQ(rig.host.message_beeps(), 1);
            EXPECT_EQ(rig.dev->display().cursor_line(), c.line);
            EXPECT_EQ(rig.dev->display().cursor_column(), c.column);
        });
        rig.run_for(t + 100);
        // Even an accepted position is not stored yet, because the time screen is never completed.
        EXPECT_EQ(rig.dev->own_position().lat, -1) << "nothing stored";
    }
}

// A received call adds "Individual ACK" above "All Ships Call": the menu
// reopens on "All Ships Call", not on the line it had.
TEST(Hz9MenusDsc, ReopensOnTheOptionLastUsedWhenTheListGrew) {
    Hz9Rig rig;
    // Without GPS or calls, the third item is "All Ships Call", and ENT opens its category choice.
    std::int64_t t = type(rig, 100, {kMenu, kDown, kDown, kEnt});
    rig.at(t, [&] { EXPECT_EQ(rig.line(2).trimmed(), "Select Category"); });
    t = type(rig, t + 50, {kClr, kClr});
    rig.at(t, [&] {
        EXPECT_TRUE(rig.dev->main_display());
        // An individual call in the lists adds "Individual ACK" the next time the menu is built.
        rig.lists.other[0] = received(2, 0, "211555000");
    });
    t = type(rig, t + 50, {kMenu});
    rig.at(t, [&] {
        EXPECT_EQ(item(rig.line(5)), "Individual ACK");
        EXPECT_EQ(rig.line(6).left(15), kArrow + QString("All Ships Call"));
    });
    rig.run_for(t + 100);
}
