// The menus: the list engine, value-entry movement, and the menu tree with
// its settings screens, position input, address book and channel names,
// driven by panel keys and read from the display list.
#include "device/channels.h"
#include "device/list_menu.h"
#include "device/value_entry.h"
#include "radio_fixture.h"

#include <QFile>

using namespace navlo;
using namespace navlo::auklet;
using namespace navlo::auklet::testing;

namespace {

// The text of the selected list row: drawn in the background ink below the title bar.
QString selected_row(const DisplayList& list) {
    for (const DrawOp& op : list)
        if (op.kind == DrawOp::Kind::Text && op.ink == Ink::Background && !op.right_aligned && op.at.y() >= 16 &&
            op.at.y() < 86 && op.font.face == Face::Sans)
            return op.text;
    return {};
}

const DrawOp* find_right_text(const DisplayList& list, const QString& text) {
    for (const DrawOp& op : list)
        if (op.kind == DrawOp::Kind::Text && op.right_aligned && op.text == text) return &op;
    return nullptr;
}

// Panel keys by letter: d/u/l/r arrows, e ENT, c CLEAR, m MENU, 1..4 soft keys.
Element element_for(char k) {
    switch (k) {
    case 'd': return Element::Down;
    case 'u': return Element::Up;
    case 'l': return Element::Left;
    case 'r': return Element::Right;
    case 'e': return Element::Ent;
    case 'c': return Element::Clear;
    case 'm': return Element::Menu;
    default: return Element(int(Element::Soft1) + (k - '1'));
    }
}

struct Menus : Radio {
    void keys(const std::string& script) {
        for (char k : script) press(element_for(k));
    }
    void type(const std::string& digits) {
        for (char d : digits) dev->type_digit(d);
    }
    QString mask() const { return dev->mask_path(); }

    // Picks characters from the grid of a value entry whose selection is at
    // (row, column); the letters' grid when `letters`, else the digits'.
    struct Grid {
        Menus& m;
        bool letters;
        int row = 1, column = 1;
        void pick(QChar ch) {
            const QString sets[] = {letters ? "ABCDEFGHIJKLM" : "0123456789", letters ? "NOPQRSTUVWXYZ" : ""};
            const int r = sets[0].contains(ch) ? 1 : 2;
            const int c = sets[r - 1].indexOf(ch) + 1;
            for (; row < r; ++row) m.keys("d");
            for (; row > r; --row) m.keys("u");
            for (; column < c; ++column) m.keys("r");
            for (; column > c; --column) m.keys("l");
            m.keys("e");
        }
        void put(const QString& s) {
            for (QChar ch : s) pick(ch);
        }
        // From a grid cell down to the command row and along it to FINISH, then ENT.
        void finish() {
            if (letters) {
                if (row == 1) m.keys("d");
                m.keys("d");
                const int command = column <= 2 ? 1 : column <= 4 ? 2 : column <= 6 ? 3 : column <= 8 ? 4 : 5;
                for (int i = command; i < 5; ++i) m.keys("r");
            } else {
                m.keys("d");
                const int command = column <= 2 ? 1 : column <= 4 ? 2 : 5;
                m.keys(command == 1 ? "rr" : command == 2 ? "r" : "");   // the commands are 1, 2 and 5
            }
            m.keys("e");
        }
    };
};

}  // namespace

// ---- the list engine ----------------------------------------------------------------

TEST(ListEngine, KeysMoveTheSelectionAndScroll) {
    ListMenu m{QStringLiteral("T"), menu_items(QStringLiteral("a|b|c|d|e|f|g")), 1};
    ASSERT_EQ(m.count(), 7);
    ASSERT_EQ(m.rows(), 4);
    const struct {
        const char* keys;
        int first, selected;
    } cases[] = {
        {"", 0, 0},          {"u", 0, 0},          {"ddd", 0, 3},   {"dddd", 1, 4},
        {"dddddddd", 3, 6},  {"ddddd" "uuu", 2, 2}, {"dddd" "uuuu", 0, 0}, {"dddddd" "uuuu", 2, 2},
    };
    for (const auto& c : cases) {
        ListState s;
        for (const char* k = c.keys; *k; ++k) list_key(m, s, *k == 'd' ? code::kDown : code::kUp);
        EXPECT_EQ(s.first, c.first) << c.keys;
        EXPECT_EQ(s.selected, c.selected) << c.keys;
    }
    // Items above the first selectable one are never selected, nor shown first.
    m.min_index = 1;
    ListState s;
    keep_inside(m, s);
    list_key(m, s, code::kUp);
    EXPECT_EQ(s.first, 1);
    EXPECT_EQ(s.selected, 1);
    // A remembered position from a longer list comes back inside.
    ListMenu shorter{QStringLiteral("T"), menu_items(QStringLiteral("a|b|c")), 0};
    ListState far{3, 4};
    keep_inside(shorter, far);
    EXPECT_EQ(far.selected, 2);
    EXPECT_LE(far.first, 2);
    EXPECT_EQ(list_key(shorter, far, code::kEnt), ListKey::Open);
    EXPECT_EQ(list_key(shorter, far, code::kSoft1), ListKey::Exit);
    EXPECT_EQ(list_key(shorter, far, code::kClear), ListKey::Back);
}

TEST(ListEngine, ItemCountIgnoresAClosingBar) {
    EXPECT_EQ(menu_items(QStringLiteral("a|b|")).size(), 2);
    EXPECT_EQ(menu_items(QStringLiteral("a|b")).size(), 2);
    EXPECT_EQ(menu_items(QStringLiteral("a||b")).size(), 3);
    EXPECT_TRUE(menu_items(QString()).isEmpty());
}

TEST(ListEngine, ItemMarksAreDrawnInPlace) {
    DisplayCanvas c;
    const ListMenu m{QStringLiteral("T"), menu_items(QStringLiteral("~Tri-watch|Scan:^OFF>|Plain")), 4};
    draw_list(c, m, {0, 1});
    const DisplayList& l = c.list();
    const DrawOp* value = find_right_text(l, QStringLiteral("OFF"));
    ASSERT_TRUE(value);
    EXPECT_EQ(value->at, QPoint(175, 33));                  // row 1: y = 16 * 2 + 1
    EXPECT_EQ(value->ink, Ink::Background);                 // the selected row is inverse
    EXPECT_TRUE(has_symbol(l, Symbol::TriangleRight, {180, 34}));
    EXPECT_TRUE(has_symbol(l, Symbol::CheckMark, {5, 17}));
    EXPECT_TRUE(find_text(l, QStringLiteral("Tri-watch")));
    EXPECT_TRUE(find_text(l, QStringLiteral("Scan:")));
    EXPECT_FALSE(find_text(l, QStringLiteral("~Tri-watch")));

    DisplayCanvas e;
    const ListMenu mail{QStringLiteral("LOG"), menu_items(QStringLiteral("RHAMBURG|UBREMEN")), 2};
    draw_list(e, mail, {0, 1});
    EXPECT_TRUE(has_symbol(e.list(), Symbol::OpenEnvelope, {5, 19}));
    EXPECT_TRUE(has_symbol(e.list(), Symbol::ClosedEnvelope, {5, 35}));
    EXPECT_TRUE(find_text(e.list(), QStringLiteral("HAMBURG")));
}

// ---- value-entry movement -----------------------------------------------------------

TEST(ValueEntryMoves, FamiliesByMode) {
    const struct {
        int mode;
        int row, column;
        char key;   // d u l r
        int to_row, to_column;
    } cases[] = {
        // digits: one row of ten over the commands 1, 2, 5
        {0, 1, 5, 'r', 1, 6}, {0, 1, 10, 'r', 3, 1}, {0, 3, 1, 'r', 3, 2}, {0, 3, 2, 'r', 3, 5}, {0, 3, 5, 'r', 1, 1},
        {0, 1, 1, 'l', 3, 5}, {0, 3, 1, 'l', 1, 10}, {0, 3, 5, 'l', 3, 2},
        {0, 1, 2, 'd', 3, 1}, {0, 1, 4, 'u', 3, 2}, {0, 1, 7, 'd', 3, 5},
        {0, 3, 1, 'u', 1, 1}, {0, 3, 2, 'd', 1, 3}, {0, 3, 5, 'u', 1, 5},
        // with "NO ID": command 4 between 2 and 5
        {7, 3, 2, 'r', 3, 4}, {7, 3, 4, 'r', 3, 5}, {7, 3, 5, 'l', 3, 4}, {7, 3, 4, 'd', 1, 5}, {7, 1, 9, 'd', 3, 5},
        // text: two rows of thirteen over five commands
        {4, 1, 13, 'r', 2, 1}, {4, 2, 13, 'r', 3, 1}, {4, 3, 3, 'r', 3, 4}, {4, 3, 5, 'r', 1, 1},
        {4, 2, 1, 'l', 3, 5}, {4, 3, 1, 'l', 1, 10}, {4, 3, 4, 'l', 3, 3},
        {4, 3, 4, 'd', 1, 8}, {4, 3, 5, 'd', 1, 11}, {4, 1, 6, 'd', 2, 6}, {4, 2, 6, 'd', 3, 3}, {4, 2, 8, 'd', 3, 4},
        {4, 2, 12, 'd', 3, 5}, {4, 3, 2, 'u', 2, 3}, {4, 2, 9, 'u', 1, 9}, {4, 1, 7, 'u', 3, 4},
        // latitude: ten digits over "NS"; no SPACE
        {1, 1, 10, 'r', 2, 1}, {1, 2, 2, 'r', 3, 1}, {1, 3, 2, 'r', 3, 4}, {1, 1, 9, 'd', 2, 2}, {1, 2, 1, 'd', 3, 1},
        {1, 3, 5, 'd', 1, 10}, {1, 3, 4, 'u', 2, 2}, {1, 3, 1, 'l', 1, 10},
        // time: digits only, the empty second row is skipped
        {3, 1, 10, 'r', 3, 1}, {3, 1, 6, 'd', 3, 4}, {3, 3, 4, 'u', 1, 8}, {3, 3, 1, 'u', 1, 1},
    };
    const int key_of[] = {code::kDown, code::kUp, code::kLeft, code::kRight};
    for (const auto& c : cases) {
        ValueEntry e = ValueEntry::make(c.mode, {}, {}, QStringLiteral("--"), QStringLiteral("99"));
        e.row = c.row, e.column = c.column;
        e.move(key_of[QByteArray("dulr").indexOf(c.key)]);
        EXPECT_EQ(std::pair(e.row, e.column), std::pair(c.to_row, c.to_column))
            << "mode " << c.mode << " from " << c.row << "," << c.column << " key " << c.key;
    }
}

TEST(ValueEntryMoves, SoftKey4TurnsTheCharacterSet) {
    ValueEntry e = ValueEntry::make(entry_mode::kLetters, {}, {}, QString(9, ' '), QString(9, 'C'));
    e.row = 2, e.column = 7;
    const struct {
        int mode;
        const char* first_row;
    } turns[] = {{5, "0123456789"}, {6, "!\"#$%&'()*+,-"}, {4, "ABCDEFGHIJKLM"}};
    for (const auto& t : turns) {
        e.key(code::kSoft1 + 3);
        EXPECT_EQ(e.mode, t.mode);
        EXPECT_EQ(e.grid_row(1), QString::fromLatin1(t.first_row));
        EXPECT_EQ(std::pair(e.row, e.column), std::pair(1, 1));
    }
    EXPECT_EQ(ValueEntry::make(16, {}, {}, {}, {}).grid_row(2), "./[\\]^_:;<=>?");
}

// ---- the menu tree -------------------------------------------------------------------

TEST_F(Menus, ReducedRootMenuInAtis) {
    s().set_int(kController, "CHANGROUP", kChannelGroupAtis);
    power_up();
    keys("m");
    EXPECT_EQ(mask(), "M");
    EXPECT_FALSE(shows("DSC-Calls"));
    EXPECT_EQ(selected_row(shown()), "Radio Settings");
    keys("d");
    EXPECT_EQ(selected_row(shown()), "Configuration");
    keys("e");
    EXPECT_EQ(mask(), "M3A");
    EXPECT_TRUE(shows("CONFIGURATION"));
    // The root remembers its place; the selection stops at the last of its three items.
    keys("c");
    EXPECT_EQ(selected_row(shown()), "Configuration");
    keys("ddddd");
    EXPECT_EQ(selected_row(shown()), "MMSI/GPS Info");
    keys("e");
    EXPECT_EQ(mask(), "M|M4SHOW");
    EXPECT_TRUE(shows("MMSI/GPS INFO"));
    EXPECT_TRUE(shows("LAT  --\u00b0--.-----"));
    EXPECT_TRUE(shows("MMSI: 211234560"));
    keys("c");
    EXPECT_EQ(mask(), "M");
    keys("c");
    EXPECT_EQ(mask(), "");
}

TEST_F(Menus, WithGpsPositionInputCannotBeSelected) {
    s().set_flag(kController, "GPS", true);
    power_up();
    keys("mde");
    ASSERT_EQ(mask(), "M1");
    EXPECT_FALSE(shows("Position Input"));
    EXPECT_EQ(selected_row(shown()), "Individual ID");
    keys("uudu");
    EXPECT_EQ(selected_row(shown()), "Individual ID");
    keys("e");
    EXPECT_EQ(mask(), "M1|IIDA");
}

TEST_F(Menus, RadioSettingsStoreDualTriWatchAndChannelGroup) {
    s().set_int(kController, "WATCH", 1);
    power_up();
    keys("mdd" "e");   // Radio Settings
    ASSERT_EQ(mask(), "M2A");
    EXPECT_TRUE(find_right_text(shown(), "DUAL"));
    keys("dd" "e");
    EXPECT_EQ(mask(), "M2A|DUALTRIWATCHA");
    keys("de");
    EXPECT_EQ(s().integer(kController, "DUALTRI"), 1);
    EXPECT_TRUE(has_symbol(shown(), Symbol::CheckMark, {5, 33}));   // the mark moved to "Tri-watch"
    keys("2");
    EXPECT_EQ(mask(), "M2A");
    EXPECT_EQ(selected_row(shown()), "Dual/Tri-Watch");
    EXPECT_TRUE(find_right_text(shown(), "TRI"));
    keys("de" "dd" "e");   // CHAN Group: ATIS
    EXPECT_EQ(s().integer(kController, "CHANGROUP"), kChannelGroupAtis);
    keys("1");
    EXPECT_EQ(mask(), "");
    EXPECT_TRUE(shows("TRI 10"));
    keys("u");
    press(Element::Channel16, 500);
    EXPECT_EQ(dev->channel_number(), 10);
}

TEST_F(Menus, ConfigurationByVariantAndKeyBeepWrittenAtOnce) {
    for (int variant : {1, 6}) {
        s().set_int(kController, "Version", variant);
        power_up();
        keys("mddd" "e");
        ASSERT_EQ(mask(), "M3A");
        keys("ddddd");
        EXPECT_EQ(selected_row(shown()), variant == 6 ? "Noice Cancel" : "Inactivity Timer") << variant;
    }
    keys("e");
    EXPECT_EQ(mask(), "M3A|NOICECANCEL");
    keys("e" "ddde");
    EXPECT_EQ(s().integer(kController, "NOICECANCELRX"), 3);
    keys("2");
    EXPECT_EQ(mask(), "M3A|NOICECANCEL");
    EXPECT_TRUE(find_right_text(shown(), "3"));
    keys("c");
    EXPECT_EQ(mask(), "M3A");

    keys("uuu" "e");   // Key Beep
    EXPECT_EQ(mask(), "M3A|KEYBEEPA");
    keys("de");
    EXPECT_FALSE(s().flag(kController, "KEYBEEP"));
    EXPECT_FALSE(s().read_flag_now(kController, "KEYBEEP"));   // in the file already
    keys("c");
    EXPECT_TRUE(find_right_text(shown(), "OFF>") || find_right_text(shown(), "OFF"));

    // Backlight: a level of 0..7 that keeps to its range; ENT goes back.
    keys("uu" "e");
    EXPECT_EQ(mask(), "M3A|BACKLIGHT");
    keys("rrr");
    EXPECT_EQ(s().integer(kController, "BACKLIGHT"), 7);
    keys("ll");
    EXPECT_EQ(s().integer(kController, "BACKLIGHT"), 5);
    EXPECT_TRUE(dev->level_screen_shown());
    keys("e");
    EXPECT_EQ(mask(), "M3A");
    EXPECT_TRUE(find_right_text(shown(), "5"));
}

TEST_F(Menus, UtcOffsetEditor) {
    power_up();
    keys("mddd" "e" "dddd" "e");
    ASSERT_EQ(mask(), "M3A|UTCOFFSETA");
    EXPECT_TRUE(shows(" 00:00"));
    // Keys from the sign: u/d step the position, l/r move (the colon is skipped).
    const struct {
        const char* keys;
        int stored;
    } cases[] = {
        {"uu" "rr" "u" "r" "uuu", -130},
        {"u" "rr" "uuuuu" "r" "uuu", 530},
        {"u" "r" "u" "r" "uuuu", 1400},
        {"u" "rr" "uuuuu" "l" "u", 1400},        // 05 becomes 14 when the tens turn to 1
        {"u" "r" "u" "r" "uuuuu", 1000},         // 14 steps on to 10, never 15
        {"u" "rrr" "uuuuu", 50},                 // tens of minutes stop at 5 ...
        {"u" "rrr" "uuuuuu", 0},                 // ... and wrap to 0
        {"u" "rrr" "d", 50},
    };
    for (const auto& c : cases) {
        s().set_int(kController, "UTCOFFSET", 0);
        dev->set_mask_path(QStringLiteral("M3A|UTCOFFSET"));
        host->advance(10);
        keys(c.keys);
        keys("e");
        EXPECT_EQ(s().integer(kController, "UTCOFFSET"), c.stored) << c.keys;
        EXPECT_EQ(mask(), "M3A");
    }
    s().set_int(kController, "UTCOFFSET", -130);
    host->advance(10);
    EXPECT_TRUE(find_right_text(shown(), "-01:30"));
    keys("e");
    EXPECT_TRUE(shows("-01:30"));
    keys("2");
    EXPECT_EQ(s().integer(kController, "UTCOFFSET"), -130);
}

// ---- position input ---------------------------------------------------------------------

TEST_F(Menus, PositionInputChecksEachValue) {
    power_up();
    keys("md" "e" "e");
    ASSERT_EQ(mask(), "M1|POSINPUTLAT2");
    EXPECT_TRUE(shows("--\u00b0--.----N"));
    // Eight digits typed, the hemisphere from the grid's second row, FINISH.
    const auto latitude = [this](const std::string& digits, bool south) {
        dev->set_mask_path(QStringLiteral("M1|POSINPUTLAT"));
        host->advance(10);
        type(digits);
        keys(south ? "dre" : "de");
        keys("e");
        return mask() != QStringLiteral("M1|POSINPUTLAT2");
    };
    const struct {
        const char* digits;
        bool south;
        bool accepted;
    } lat_cases[] = {
        {"91000000", false, false}, {"90000000", true, true}, {"90000001", false, false},
        {"54600000", false, false}, {"54591234", false, true},
    };
    for (const auto& c : lat_cases) EXPECT_EQ(latitude(c.digits, c.south), c.accepted) << c.digits;
    EXPECT_EQ(dev->position().lat, 5459);
    EXPECT_EQ(dev->position().lat_fraction, 1234);

    // A digit left out: "5-°12.0000N" is refused.
    dev->set_mask_path(QStringLiteral("M1|POSINPUTLAT"));
    host->advance(10);
    keys("urr" "e");        // NO DATA: the last position entered was filled in
    type("5");
    keys("l" "e");          // the right-arrow command skips position 2
    type("120000");
    keys("ule" "e");        // "N" from the grid's second row, then FINISH
    EXPECT_TRUE(shows("5-\u00b012.0000N"));
    EXPECT_EQ(mask(), "M1|POSINPUTLAT2");

    // Longitude: up to 180°00.0000 exactly.
    const struct {
        const char* digits;
        bool accepted;
    } lon_cases[] = {{"180000001", false}, {"180600000", false}, {"180000000", true}};
    for (const auto& c : lon_cases) {
        ASSERT_TRUE(latitude("54000000", false));   // a fresh longitude entry
        type(c.digits);
        keys("de" "e");
        EXPECT_EQ(mask() != QStringLiteral("M1|POSINPUTLAT2|LON"), c.accepted) << c.digits;
    }
    EXPECT_EQ(dev->position().lon, 18000);
    EXPECT_EQ(dev->position().ew, "E");

    // Time: after four digits the selection is on FINISH.
    ASSERT_EQ(mask(), "M1|POSINPUTLAT2|LON|PTIME");
    type("2400");
    keys("e");
    EXPECT_EQ(mask(), "M1|POSINPUTLAT2|LON|PTIME");
    keys("le");              // from FINISH to NO DATA, which resets the text
    EXPECT_TRUE(shows("--:--"));
    type("2359");
    keys("e");
    EXPECT_EQ(mask(), "M1");
    EXPECT_TRUE(shows("DSC SETTINGS"));
    EXPECT_EQ(dev->position().hour, 23);
    EXPECT_EQ(dev->position().minute, 59);
}

TEST_F(Menus, LatitudeLeftUnknownShowsNoPosition) {
    power_up();
    keys("md" "e" "e");
    type("54");
    keys("urr" "e");    // NO DATA
    keys("r" "e");      // FINISH on the untouched template
    ASSERT_EQ(mask(), "M1|POSINPUTLAT2|LON");
    EXPECT_FALSE(dev->position().has_position());
    type("007000000");
    keys("de" "e");
    type("1200");
    keys("e");
    ASSERT_EQ(mask(), "M1");
    keys("1");
    EXPECT_TRUE(shows("NO POSITION"));
    EXPECT_TRUE(shows("NO TIME"));
    keys("mdddd" "e" "d");
    EXPECT_TRUE(shows("LAT  --\u00b0--.-----"));
    EXPECT_TRUE(shows("UTC: --:--"));
}

// ---- address book -------------------------------------------------------------------------

TEST_F(Menus, AddressBookAddEditDelete) {
    AddressTable& book = station->book().individuals;
    book[0] = {QStringLiteral("211000001"), QStringLiteral("HAMBURG RADIO")};
    book[1] = {QStringLiteral("211000002"), QStringLiteral("BREMEN")};
    power_up();
    keys("md" "e" "d" "e");
    ASSERT_EQ(mask(), "M1|IIDA");
    EXPECT_EQ(book[0].name, "BREMEN");   // sorted on entering
    EXPECT_EQ(selected_row(shown()), "BREMEN");
    EXPECT_TRUE(shows("HAMBURG RADIO"));

    // ADD: an MMSI with a dash is refused; nine digits and a name are stored in order.
    keys("1");
    ASSERT_EQ(mask(), "M1|IIDA|ADD|INPUT");
    Grid mmsi{*this, false};
    mmsi.put(QStringLiteral("21123"));
    mmsi.finish();
    EXPECT_EQ(mask(), "M1|IIDA|ADD|INPUT");
    mmsi.row = 3, mmsi.column = 5;
    keys("r");   // from FINISH back to the first digit
    mmsi.row = 1, mmsi.column = 1;
    mmsi.put(QStringLiteral("4560"));
    ASSERT_EQ(mask(), "M1|IIDA|ADD|INPUT");
    keys("e");
    ASSERT_EQ(mask(), "M1|IIDA|ADD|INPUT|A|INPUT");
    Grid name{*this, true};
    name.put(QStringLiteral("CUX"));
    name.finish();
    EXPECT_EQ(mask(), "M1|IIDA");
    EXPECT_EQ(book[1].name, "CUX");
    EXPECT_EQ(book[1].mmsi, "211234560");
    EXPECT_EQ(book[2].name, "HAMBURG RADIO");
    // In the settings file at once: a crash now loses nothing.
    Settings in_file(s().schema(), s().path());
    in_file.load();
    EXPECT_EQ(load_address_book(in_file).individuals[1].name, "CUX");

    // EDIT of the long name, changing only the MMSI, keeps the whole name.
    keys("dd" "2");   // the band: ADD EDIT DEL - | EXIT BACK
    ASSERT_EQ(mask(), "M1|IIDA|EDIT|INPUT");
    EXPECT_TRUE(shows("211000001"));
    Grid edit{*this, false};
    edit.pick('9');
    keys("d" "e");   // column 10 to FINISH
    ASSERT_EQ(mask(), "M1|IIDA|EDIT|INPUT|A|INPUT");
    EXPECT_TRUE(shows("HAMBURG R"));
    Grid keep{*this, true};
    keep.finish();
    EXPECT_EQ(book[2].name, "HAMBURG RADIO");
    EXPECT_EQ(book[2].mmsi, "911000001");

    // DEL: CANCEL keeps, OK removes and moves the rest up.
    keys("dd" "3");
    ASSERT_EQ(mask(), "M1|IIDA|DEL|A");
    EXPECT_TRUE(shows("ARE YOU SURE?"));
    keys("4");
    EXPECT_EQ(mask(), "M1|IIDA");
    EXPECT_EQ(book[2].name, "HAMBURG RADIO");
    keys("d");        // nothing named below: the selection stays
    EXPECT_EQ(selected_row(shown()), "HAMBURG RADIO");
    keys("u" "3" "1");
    EXPECT_EQ(mask(), "M1|IIDA");
    EXPECT_EQ(book[0].name, "BREMEN");
    EXPECT_EQ(book[1].name, "HAMBURG RADIO");
    EXPECT_TRUE(book[2].mmsi.isEmpty());
    // Turned back once, soft key 1 shows BACK.
    keys("l" "1");
    EXPECT_EQ(mask(), "M1");
}

TEST_F(Menus, GroupEntryAndAFullBook) {
    AddressTable& groups = station->book().groups;
    power_up();
    keys("md" "e" "dd" "e");
    ASSERT_EQ(mask(), "M1|GIDA");
    EXPECT_TRUE(shows("ADD"));
    EXPECT_FALSE(shows("EDIT"));
    keys("1");
    EXPECT_TRUE(shows("0--------"));
    const DrawOp* cursor = find_text(shown(), QStringLiteral("-"));
    ASSERT_TRUE(cursor);
    EXPECT_EQ(cursor->at.x(), 106);   // on the second position: the "0" stays
    Grid g{*this, false};
    g.put(QStringLiteral("12345678"));
    keys("e");
    Grid n{*this, true};
    n.put(QStringLiteral("FLEET"));
    n.finish();
    EXPECT_EQ(groups[0].mmsi, "012345678");

    for (int i = 0; i < kAddressEntries; ++i)
        groups[i] = {QStringLiteral("0%1").arg(10000000 + i), QStringLiteral("G%1").arg(i, 2, 10, QChar('0'))};
    dev->set_mask_path(QStringLiteral("M1|GIDA|ADD"));
    host->advance(10);
    Grid full{*this, false};
    full.put(QStringLiteral("99999999"));
    keys("e");
    Grid fn{*this, true};
    fn.put(QStringLiteral("Z"));
    fn.finish();
    EXPECT_EQ(mask(), "M1|GIDA");
    EXPECT_EQ(address_count(groups), kAddressEntries);
    EXPECT_TRUE(std::none_of(groups.begin(), groups.end(), [](const AddressEntry& e) { return e.mmsi == "099999999"; }));
}

// ---- channel name ----------------------------------------------------------------------------

TEST_F(Menus, RenamedChannelIsInTheFileAtOnce) {
    power_up();
    keys("rrrrrrr" "4");   // page 8: soft key 4 is NAME
    ASSERT_EQ(mask(), "CHANNAME|INPUT");
    EXPECT_TRUE(shows("NAME:"));
    EXPECT_TRUE(shows("CALLING   "));
    Grid g{*this, true};
    g.put(QStringLiteral("HARBOUR"));
    g.finish();
    EXPECT_EQ(mask(), "");
    EXPECT_TRUE(shows("HARBOUR"));
    EXPECT_FALSE(shows("CALLING"));

    // Kept in the file when it is entered: the next start finds it without a close.
    station = std::make_unique<Station>(dir.path() + '/', QChar('1'), 1280);
    station->load();
    power_up();
    EXPECT_TRUE(shows("HARBOUR"));
}
