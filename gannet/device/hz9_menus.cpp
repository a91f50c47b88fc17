// The HZ9's DSC menu, set-up and set-mode menus, address entry and position entry.
#include "device/basetools.h"
#include "device/code_tables.h"
#include "device/display_chars.h"
#include "hz9_device.h"

#include <QDateTime>
#include <functional>
#include <vector>

namespace navlo::gannet {

namespace {
// Settings section holding most values changed in these menus.
const QString kCtl = QStringLiteral("Controller");
const QString kDscTitle = QStringLiteral("     --DSC Menu--");
const QString kSelectItem = QStringLiteral("Select Item");

// Footer text: the left part, the pointer character, then the right part.
QString arrow(const char* left, const char* right) { return QString::fromLatin1(left) + kPointerChar + QString::fromLatin1(right); }
QString footer_exit_ok() { return arrow(" <CLR", "Exit / ENT") + kPointerChar + QStringLiteral("OK>"); }

bool is_digit_key(std::uint8_t key) { return key >= 1 && key <= kDigit0; }
// Same digit mapping as in get_wert: kDigit0 is '0', key n is the digit n.
QChar digit_of(std::uint8_t key) { return key == kDigit0 ? QChar('0') : QChar('0' + key); }

// Puts a menu's pointer on item `index` (from 0) of a list shown in `lines` lines.
void point_at(MenuMemory& m, int index, int first_line, int lines) {
    // An empty item stops do_menu from moving the pointer back to a remembered item, so the
    // position set here holds.
    m.item.clear();
    if (index < lines) {
        m.first_item = 1;
        m.cursor_line = first_line + index;
    } else {
        // Otherwise the item goes on the bottom line: index 8 in 5 lines gives first_item 5,
        // showing items 4..8.
        m.first_item = index - lines + 2;
        m.cursor_line = first_line + lines - 1;
    }
}

// The item the pointer of a menu shown from `first_line` is on (from 0).
int chosen_index(const MenuMemory& m, int first_line) { return m.first_item - 1 + m.cursor_line - first_line; }

// One field of the position entry: its digit cells in one display line, the
// hemisphere cell (0: none) and where "Null" shows while every digit is blank.
struct EntryField {
    int line;
    // Display columns of the digits, most significant first; number() reads them in this order.
    std::vector<int> digits;
    int hemisphere;
    int null_column;
};
}  // namespace

// The flag and keys that make every menu loop here return at once, unwinding to the caller of the
// outermost menu.
bool Hz9Device::menus_left() const {
    return interrupted() || current_key_ == kDistressKey || current_key_ == kMenu || leave_menus_;
}

// ---- DSC menu ------------------------------------------------------------------

QStringList Hz9Device::dsc_menu_options() const {
    // True when a filled slot of the received-call list matches `match`; options below appear only
    // when such a call is stored.
    auto received = [this](const std::function<bool(const CallRecord&)>& match) {
        return std::any_of(lists_.other.begin(), lists_.other.end(),
                           [&](const CallRecord& c) { return !c.is_empty_slot() && match(c); });
    };
    const bool ack = received([](const CallRecord& c) {
        return c.type == 2 || c.type == 5 || (c.type >= 7 && c.type <= 11);
    });
    const bool distress = std::any_of(lists_.distress.begin(), lists_.distress.end(),
                                      [](const CallRecord& c) { return !c.is_empty_slot() && c.type == 1; });
    const bool group = any_among_first_20(grp_);

    // The texts must match the action names in dsc_menu exactly and fit in 20 characters, since
    // the choice is found by the trimmed display text.
    QStringList o;
    // Position entry is offered only when gps() is false.
    if (!gps()) o << QStringLiteral("Position Input");
    o << QStringLiteral("Individual Call");
    if (ack) o << QStringLiteral("Individual ACK");
    if (group) o << QStringLiteral("Group Call");
    o << QStringLiteral("All Ships Call") << QStringLiteral("Position Request");
    if (received([](const CallRecord& c) { return c.type == 5; })) o << QStringLiteral("Position Reply");
    o << QStringLiteral("Position Report");
    if (received([](const CallRecord& c) { return c.type == 9 && c.reply == 0; })) o << QStringLiteral("POS Report Reply");
    o << QStringLiteral("Polling Request");
    if (received([](const CallRecord& c) { return c.type == 10 && c.reply == 0; })) o << QStringLiteral("Polling Reply");
    if (ack || distress) o << QStringLiteral("Received Calls");
    o << QStringLiteral("Distress Setting") << QStringLiteral("Set up") << QStringLiteral("Exit");
    return o;
}

void Hz9Device::dsc_menu() {
    leave_menus_ = false;   // a reply sent from a reception screen may have left it set
    // If the test screens were left in a way that leaves the menus, the DSC menu is not shown.
    if (developer_mode_) {
        developer_test_screens();
        if (menus_left()) return;
    }
    // Each action is found by the displayed option text; "Exit" has none.
    const std::vector<std::pair<QString, std::function<void()>>> actions = {
        {QStringLiteral("Position Input"),
         [this] {
             // Edits a copy: position_input writes it only on success, so a cancelled entry leaves
             // own_pos_ unchanged.
             PositionBlock p = own_pos_;
             if (position_input(p)) set_own_position(p);
         }},
        {QStringLiteral("Individual Call"), [this] { compose_individual(); }},
        {QStringLiteral("Individual ACK"), [this] { compose_individual_ack(); }},
        {QStringLiteral("Group Call"), [this] { compose_group(); }},
        {QStringLiteral("All Ships Call"), [this] { compose_all_ships(); }},
        {QStringLiteral("Position Request"), [this] { compose_position_request(); }},
        {QStringLiteral("Position Reply"), [this] { compose_position_reply(); }},
        {QStringLiteral("Position Report"), [this] { compose_position_report(); }},
        {QStringLiteral("POS Report Reply"), [this] { compose_pos_report_reply(); }},
        {QStringLiteral("Polling Request"), [this] { compose_polling_request(); }},
        {QStringLiteral("Polling Reply"), [this] { compose_polling_reply(); }},
        {QStringLiteral("Received Calls"), [this] { browse_received_calls(); }},
        {QStringLiteral("Distress Setting"), [this] { distress_setting(); }},
        {QStringLiteral("Set up"), [this] { setup_menu(false); }},
    };
    for (;;) {
        reset_display();
        set_line(1, kDscTitle);
        set_line(2, kSelectItem);
        QString selected;
        // Any key but ENT ends the DSC menu; menu_dsc_ keeps the pointer for the next visit.
        if (do_menu(3, 8, selected, menu_dsc_, dsc_menu_options().join('#')) != kEnt) return;
        const QString item = selected.trimmed();
        const auto a = std::find_if(actions.begin(), actions.end(), [&](const auto& x) { return x.first == item; });
        if (a == actions.end()) return;   // "Exit"
        // Cleared before each action so only that action can ask to leave all menus.
        leave_menus_ = false;
        a->second();
        if (menus_left()) {
            // Cleared so the next entry into the menus starts without it.
            leave_menus_ = false;
            return;
        }
    }
}

void Hz9Device::developer_test_screens() {
    // Two fixed 8-line screens of 20 characters; ENT steps to the next one, the distress key or
    // key 0 ends them.
    const QStringList first(8, QStringLiteral("0123456789AHLabcdgij"));
    QStringList second;
    // Seven lines of one repeated character plus the mixed line make up the second screen's 8
    // lines.
    for (const char c : {'v', 'i', 'I', '1', 'O', 'H', 's'}) second << QString(20, QChar(c));
    second << QStringLiteral("0123456789AHLabcdgij");
    for (const QStringList& screen : {first, second}) {
        reset_display();
        for (int l = 1; l <= 8; ++l) set_line(l, screen[l - 1]);
        zeige_display();
        if (wait_key({kEnt, kDistressKey}) != kEnt) return;
    }
}

// ---- channel modes 2 and 3 -------------------------------------------------------

void Hz9Device::reduced_menu() {
    leave_menus_ = false;
    for (;;) {
        reset_display();
        set_line(2, kSelectItem);
        QString selected;
        if (do_menu(3, 8, selected, menu_reduced_, QStringLiteral("Set up#Exit")) != kEnt) return;
        // Any choice but "Set up" leaves the reduced menu.
        if (selected.trimmed() != QLatin1String("Set up")) return;
        setup_menu(true);
        if (menus_left()) return;
    }
}

// ---- set-up menu ---------------------------------------------------------------------

void Hz9Device::setup_menu(bool reduced) {
    // The reduced list has only the offset time, plus the ATIS check in channel mode 3.
    const QString options =
        !reduced ? QStringLiteral("Add:INDV ID#Add:Group ID#DEL:INDV ID#DEL:Group ID#Offset Time#MMSI Check#Auto ACK#"
                                  "NMEA Output#Exit")
        : channel_mode_ == 3 ? QStringLiteral("Offset Time#ATIS Check#Exit")
                             : QStringLiteral("Offset Time#Exit");
    for (;;) {
        reset_display();
        if (!reduced) set_line(1, kDscTitle);
        set_line(2, kSelectItem);
        QString selected;
        // menu_setup_ serves both lists; when they differ, do_menu follows the remembered item by
        // its text, or else keeps the clamped position.
        if (do_menu(3, 8, selected, menu_setup_, options) != kEnt) return;
        const QString item = selected.trimmed();
        if (item == QLatin1String("Add:INDV ID")) add_address(false);
        else if (item == QLatin1String("Add:Group ID")) add_address(true);
        else if (item == QLatin1String("DEL:INDV ID")) delete_address(false);
        else if (item == QLatin1String("DEL:Group ID")) delete_address(true);
        else if (item == QLatin1String("Offset Time")) offset_time();
        else if (item == QLatin1String("MMSI Check")) show_number_until_clr(own_mmsi(), arrow("     <CLR", "Exit>"));
        else if (item == QLatin1String("ATIS Check"))
            show_number_until_clr(settings_.text(kCtl, "ATIS"), arrow("      <CLR", "Exit>"));
        else if (item == QLatin1String("Auto ACK"))
            choice_menu(item, QStringLiteral("ON#OFF"), kCtl, QStringLiteral("AUTO_ACK"), menu_choice_);
        else if (item == QLatin1String("NMEA Output"))
            choice_menu(item, QStringLiteral("List Station#All Station#OFF"), kCtl, QStringLiteral("NMEA_OUTPUT"),
                        menu_choice_);
        else return;   // "Exit"
        // Leaves when a sub-screen asked to leave all menus or ended with such a key.
        if (menus_left()) return;
    }
}

void Hz9Device::show_number_until_clr(const QString& number, const QString& footer) {
    reset_display();
    set_line(4, ' ' + number);
    set_line(8, footer);
    zeige_display();
    // CLR, ENT, MENU, distress or key 0 all close the screen alike.
    wait_key({kClr, kEnt, kMenu, kDistressKey});
}

// A list whose choice is stored on ENT: a flag ("ON" first) or a number
// (1 for the first item); without a key the choice is only shown.
void Hz9Device::choice_menu(const QString& title, const QString& options, const QString& section,
                            const QString& key, MenuMemory& memory) {
    // No definition (empty key, or a key the schema lacks) means the list is only shown and
    // nothing is stored.
    const SettingDef* def = key.isEmpty() ? nullptr : settings_.schema().find(section, key);
    const int first = 3, lines = 5;
    if (def) {
        const int n = int(options.count('#')) + 1;
        // A flag maps true to item 0 ("ON") and false to item 1; a number n maps to item n-1, e.g.
        // NMEA_OUTPUT 2 points at "All Station".
        const int index = def->type == SettingType::Bool ? (settings_.flag(section, key) ? 0 : 1)
                                                         : settings_.integer(section, key) - 1;
        // The clamp keeps a stored value outside the list on the first or last item; the window is
        // as tall as the list, at most 5 lines.
        point_at(memory, std::clamp(index, 0, n - 1), first, std::min(lines, n));
    }
    reset_display();
    set_line(1, title);
    set_line(8, arrow(" <ENT", "OK>"));
    QString selected;
    // The value is stored only on ENT, and only with a definition.
    if (do_menu(first, first + lines - 1, selected, memory, options) != kEnt || !def) return;
    const int index = chosen_index(memory, first);
    // Item 0 stores true, any other false; a number stores the item's position from 1.
    if (def->type == SettingType::Bool) settings_.set_flag(section, key, index == 0);
    else settings_.set_int(section, key, index + 1);
}

// ---- address book and group list -------------------------------------------------------

void Hz9Device::add_address(bool group) {
    // The number is always read as nine characters from column 2; a group's
    // starts with the fixed "0" there.
    const int first = group ? 3 : 2, length = group ? 8 : 9;
    reset_display();
    set_line(1, group ? QStringLiteral("Add:Group ID") : QStringLiteral("Add:Individual ID"));
    set_line(3, group ? QStringLiteral("Input 8 digits") : QStringLiteral("Input 9 digits"));
    set_line(4, group ? QStringLiteral(" 0") : QString());
    set_line(5, QStringLiteral("Input name"));
    set_line(8, footer_exit_ok());
    display_linie(first - 1, length, 4);
    display_linie(1, 10, 6);
    // The number keeps its cursor position between visits; the name always restarts in its first
    // cell.
    int number_col = first, name_col = 2;
    bool on_name = false;
    for (;;) {
        if (!on_name) {
            // Digits only; any result but kEnt, which comes from passing the last cell, cancels
            // the whole entry.
            if (get_wert(0, 4, number_col, length, first) != kEnt) return;
            on_name = true;
            name_col = 2;
            continue;
        }
        // Text mode, 10 cells from column 2; A on the first cell returns kKeyA, which goes back to
        // the number.
        const int key = get_wert(1, 6, name_col, 10, 2, true);
        if (key == kKeyA) {
            on_name = false;
            continue;
        }
        if (key != kEnt) return;
        // Columns 2 to 10: nine typed digits, or "0" plus the eight typed ones for a group.
        const QString mmsi = display_.line(4).mid(1, 9);
        const QString name = trim_blanks(display_.line(6).mid(1, 10));
        // Stored only when the nine characters pass only_digits and the name is not blank after
        // trimming.
        if (only_digits(mmsi) && !name.isEmpty()) {
            auto& table = group ? grp_ : adr_;
            auto slot = std::find_if(table.begin(), table.end(), [](const AddressEntry& e) { return e.empty(); });
            if (slot == table.end()) slot = table.end() - 1;   // full: the last entry gives way
            *slot = {mmsi, name};
            if (group) sort_group_tab();
            else sort_adress_tab();
            return;
        }
        // Refused: beep and restart the name from its first cell; the typed text stays on screen.
        error_beep();
        name_col = 2;
    }
}

void Hz9Device::delete_address(bool group) {
    auto& table = group ? grp_ : adr_;
    const QString title = group ? QStringLiteral("DEL:Group ID") : QStringLiteral("DEL:INDV ID");
    // The list is rebuilt on each pass, so a deleted entry disappears at once.
    for (;;) {
        std::vector<int> filled;
        QStringList names;
        // At most 20 names, the same cap as in do_menu; filled maps each list position to its
        // table slot.
        for (int i = 0; i < int(table.size()) && names.size() < 20; ++i) {
            if (table[i].empty()) continue;
            filled.push_back(i);
            names << QString(table[i].name).replace('#', ' ');   // '#' would split the list
        }
        reset_display();
        set_line(1, title);
        // With nothing to delete, a message shows until CLR, MENU, distress or key 0.
        if (filled.empty()) {
            set_line(4, QStringLiteral(" No address ID"));
            set_line(8, arrow("     <CLR", "Exit>"));
            zeige_display();
            wait_key({kClr, kMenu, kDistressKey});
            return;
        }
        QString selected;
        // menu_delete_ serves both tables.
        if (do_menu(3, 8, selected, menu_delete_, names.join('#')) != kEnt) return;
        // The clamp keeps the pointed position inside filled, e.g. after a deletion shortened the
        // list.
        const int slot = filled[std::size_t(std::clamp(chosen_index(menu_delete_, 3), 0, int(filled.size()) - 1))];
        reset_display();
        set_line(1, title);
        set_line(3, group ? QStringLiteral(" ID:(8digit)") : QStringLiteral(" ID:(9digit)"));
        set_line(4, ' ' + table[slot].mmsi);
        set_line(5, QStringLiteral(" Name:(15characters)"));
        set_line(6, ' ' + table[slot].name);
        set_line(8, group ? QStringLiteral(" <Delete a group ID>") : QStringLiteral(" <Delete this ID>"));
        zeige_display();
        // ENT deletes and returns to the list, CLR returns to it without deleting, and any other
        // key leaves.
        const std::uint8_t key = wait_key({kEnt, kClr, kMenu, kDistressKey});
        if (key == kEnt) {
            table[slot] = {};
            if (group) sort_group_tab();
            else sort_adress_tab();
        } else if (key != kClr) {
            return;
        }
    }
}

// ---- offset time ------------------------------------------------------------------

void Hz9Device::offset_time() {
    // Stored as a signed hhmm number: -530 shows as " -05:30".
    const int stored = settings_.integer(kCtl, "OFFSETTIME");
    const int a = std::abs(stored);
    reset_display();
    set_line(1, QStringLiteral("Input Offset Time"));
    set_line(3, QStringLiteral(" ") + (stored < 0 ? '-' : '+') + int_to_str0z(a / 100 % 100, 2) + ':' +
                    int_to_str0z(a % 100, 2));
    set_line(8, footer_exit_ok());
    display_linie(1, 6, 3);
    constexpr int kLine = 3, kSign = 2;
    const int cells[] = {kSign, 3, 4, 6, 7};
    const int last = 4;
    int i = 0;
    display_.set_cursor_active(true);
    for (;;) {
        display_.set_cursor(kLine, cells[i]);
        zeige_display();
        host_.display_changed();
        const std::uint8_t key = get_key();
        const int col = cells[i];
        if (is_digit_key(key)) {
            // On the sign cell, key 1 writes a blank (read as plus) and kDigit0 writes '-'; other
            // digits leave it but still move on.
            if (col != kSign) display_.set_char(kLine, col, digit_of(key));
            else if (key == 1) display_.set_char(kLine, col, ' ');
            else if (key == kDigit0) display_.set_char(kLine, col, '-');
            if (i < last) ++i;
        } else if (key == kLeft || key == kKeyA || key == kBackspace) {
            if (i > 0) --i;
        } else if (key == kRight || key == kKeyC) {
            if (i < last) ++i;
        } else if (key == kEnt) {
            // ENT before the last cell only moves on; it saves only from the last cell.
            if (i < last) {
                ++i;
                continue;
            }
            const QString t = display_.line(kLine);
            // 0-based mid, so these read columns 3-4 and 6-7.
            const int hh = t.mid(2, 2).toInt(), mm = t.mid(5, 2).toInt();
            // An offset is a time of day: 01:75 would silently mean 02:15.
            if (hh > 23) {
                // Back to the first hour digit.
                i = 1;
                continue;
            }
            if (mm >= 60) {
                // Back to the first minute digit.
                i = 3;
                continue;
            }
            // Only '-' in column 2 makes the offset negative, e.g. "-05:30" stores -530, " 05:30"
            // and "+05:30" store 530.
            settings_.set_int(kCtl, "OFFSETTIME", (t[kSign - 1] == '-' ? -1 : 1) * (hh * 100 + mm));
            break;
        } else if (key == kUp || key == kDown) {
            if (col == kSign) {
                display_.set_char(kLine, col, key == kUp ? '+' : '-');
            } else {
                // A blank has digitValue -1, so up writes 0 and down clamps to 0 as well.
                const int d = display_.char_at(kLine, col).digitValue();
                display_.set_char(kLine, col, QChar('0' + std::clamp(d + (key == kUp ? 1 : -1), 0, 9)));
            }
        } else if (key == 0 || key == kClr || key == kDistressKey || key == kMenu) {
            // Leaves without saving; the typed text is not stored.
            break;
        }
    }
    display_.set_cursor_active(false);
    zeige_display();
}

// ---- position entry ------------------------------------------------------------

bool Hz9Device::position_input(PositionBlock& p) {
    const QString hint = arrow(" >CLR 1sec", "Null data>");
    const QString footer = footer_exit_ok();

    auto blank = [this](const EntryField& f) {
        int n = 0;
        // Number of blank digit cells in the field.
        for (int c : f.digits) n += display_.char_at(f.line, c) == ' ';
        return n;
    };
    auto show_null = [&](const EntryField& f) {
        const bool null = blank(f) == int(f.digits.size());
        // "Null" shows in the field's four columns only while every digit is blank; otherwise
        // those columns are blanked.
        for (int k = 0; k < 4; ++k) display_.set_char(f.line, f.null_column + k, null ? QStringLiteral("Null")[k] : ' ');
    };
    auto fill = [this](const EntryField& f, const QString& digits) {
        for (std::size_t k = 0; k < f.digits.size(); ++k) display_.set_char(f.line, f.digits[k], digits[qsizetype(k)]);
    };
    auto number = [this](const EntryField& f, std::size_t from, std::size_t count) {
        QString s;
        for (std::size_t k = from; k < from + count; ++k) s += display_.char_at(f.line, f.digits[k]);
        // Reads `count` digits from digit `from` as one number: a latitude "5130500" gives 51 for
        // (0, 2), 30 for (2, 2) and 500 for (4, 3).
        return s.toInt();
    };

    // Edits the fields of one screen; kEnt when ENT on the last cell found
    // them complete and `check` agreed, else the key that left.
    auto edit = [&](std::vector<EntryField>& fields, const std::function<void()>& clear,
                    const std::function<int()>& check) -> std::uint8_t {
        struct Cell {
            const EntryField* field;
            int column;
            bool hemisphere;
        };
        // All cells of the screen in entry order: each field's digits, then its hemisphere cell.
        std::vector<Cell> cells;
        for (const EntryField& f : fields) {
            for (int c : f.digits) cells.push_back({&f, c, false});
            if (f.hemisphere) cells.push_back({&f, f.hemisphere, true});
        }
        auto cell_index = [&](int line, int column) {
            for (std::size_t k = 0; k < cells.size(); ++k)
                if (cells[k].field->line == line && cells[k].column == column) return int(k);
            // An unknown cell falls back to the first one.
            return 0;
        };
        const int last = int(cells.size()) - 1;
        int i = 0;
        display_.set_cursor_active(true);
        std::uint8_t key = 0;
        for (;;) {
            for (const EntryField& f : fields) show_null(f);
            const Cell& c = cells[std::size_t(i)];
            display_.set_cursor(c.field->line, c.column);
            zeige_display();
            host_.display_changed();
            key = get_key();
            const int line = c.field->line;
            if (is_digit_key(key)) {
                // Digit keys do nothing on a hemisphere cell, and the cursor stays.
                if (c.hemisphere) continue;
                display_.set_char(line, c.column, digit_of(key));
                if (i < last) ++i;
            } else if (key == kLeft || key == kKeyA) {
                if (i > 0) --i;
            } else if (key == kRight || key == kKeyC) {
                if (i < last) ++i;
            } else if (key == kEnt) {
                if (i < last) {
                    ++i;
                    continue;
                }
                // A field is either complete or all blank ("Null").
                bool complete = true;
                for (const EntryField& f : fields) {
                    const int b = blank(f);
                    // A complete or all-blank field passes; a partial one puts the cursor on its
                    // first blank cell and the ENT is not accepted.
                    if (b == 0 || b == int(f.digits.size())) continue;
                    for (int col : f.digits)
                        if (display_.char_at(f.line, col) == ' ') {
                            i = cell_index(f.line, col);
                            break;
                        }
                    complete = false;
                    break;
                }
                if (!complete) continue;
                // check returns the cell index of the first wrong part, or -1; without a check, a
                // complete screen is accepted.
                const int bad = check ? check() : -1;
                if (bad < 0) break;
                i = bad;
            } else if (key == kUp || key == kDown) {
                const QChar ch = display_.char_at(line, c.column);
                if (c.hemisphere) {
                    // Toggles N/S and E/W; any other character becomes 'E'.
                    const QChar other = ch == 'N' ? 'S' : ch == 'S' ? 'N' : ch == 'E' ? 'W' : 'E';
                    display_.set_char(line, c.column, other);
                } else if (ch == ' ') {
                    // Down on a blank does nothing, so only backspace or a long CLR blanks cells
                    // again.
                    if (key == kUp) display_.set_char(line, c.column, '0');
                } else {
                    display_.set_char(line, c.column, QChar('0' + std::clamp(ch.digitValue() + (key == kUp ? 1 : -1), 0, 9)));
                }
            } else if (key == kBackspace) {
                // Steps left, then blanks that cell; on the first cell it blanks that cell itself.
                // Hemisphere cells are never blanked.
                if (i > 0) --i;
                const Cell& d = cells[std::size_t(i)];
                if (!d.hemisphere) display_.set_char(d.field->line, d.column, ' ');
            } else if (key == kClr) {
                // The code of a held CLR arrives while it is still held: the long press.
                if (!hold_running(HoldKey::Clr) && hold_count(HoldKey::Clr) < 1) break;
                clear();
                i = 0;
            } else if (key == 0 || key == kDistressKey) {
                break;
            }
        }
        display_.set_cursor_active(false);
        zeige_display();
        return key;
    };

    // Latitude ddmm.mmm and longitude dddmm.mmm in the coded ddmmmmm form.
    std::vector<EntryField> position = {{3, {3, 4, 6, 7, 9, 10, 11}, 12, 18}, {5, {2, 3, 4, 6, 7, 9, 10, 11}, 12, 18}};
    // Both fields all blank (Null), with hemispheres N and W.
    auto clear_position = [&] {
        set_line(3, QStringLiteral("    ") + QChar(0xB0) + QStringLiteral("  .   N     Null"));
        set_line(5, QStringLiteral("    ") + QChar(0xB0) + QStringLiteral("  .   W     Null"));
    };
    reset_display();
    set_line(1, QStringLiteral("Input Position"));
    set_line(2, QStringLiteral("Latitude"));
    set_line(4, QStringLiteral("Longitude"));
    clear_position();
    // A negative value means none, and the field stays Null; the hemisphere shows 'S' only for
    // "S", and 'W' only for "W".
    if (p.lat >= 0) {
        fill(position[0], int_to_str0z(p.lat, 7).right(7));
        display_.set_char(3, 12, p.ns == QLatin1String("S") ? 'S' : 'N');
    }
    if (p.lon >= 0) {
        fill(position[1], int_to_str0z(p.lon, 8).right(8));
        display_.set_char(5, 12, p.ew == QLatin1String("W") ? 'W' : 'E');
    }
    set_line(7, hint);
    set_line(8, footer);
    // A position that cannot exist is refused with the cursor on the first
    // wrong part: degrees beyond 90 / 180, minutes of 60 or more, or minutes
    // beyond exactly 90 / 180 degrees. Cells are counted over both fields,
    // each with its hemisphere cell.
    auto check_position = [&]() -> int {
        struct Limit {
            const EntryField& field;
            int degree_digits, max_degrees, first_cell;
        };
        // Longitude cells come after the 7 latitude digits and its hemisphere cell, so they start
        // at cell 8.
        const Limit limits[] = {{position[0], 2, 90, 0}, {position[1], 3, 180, int(position[0].digits.size()) + 1}};
        for (const Limit& l : limits) {
            // Partial fields were refused before the check, so any blank here means the whole
            // field is Null.
            if (blank(l.field) > 0) continue;   // Null
            const int degrees = number(l.field, 0, std::size_t(l.degree_digits));
            const int minutes = number(l.field, std::size_t(l.degree_digits), 2);
            const int thousandths = number(l.field, std::size_t(l.degree_digits) + 2, 3);
            int bad = -1;
            // E.g. latitude 9100000 points at cell 0, 9000001 at cell 2 (its minutes), and
            // longitude 1806000 at cell 11 (60 minutes).
            if (degrees > l.max_degrees) bad = l.first_cell;
            else if (minutes >= 60 || (degrees == l.max_degrees && (minutes > 0 || thousandths > 0)))
                bad = l.first_cell + l.degree_digits;
            if (bad >= 0) {
                error_beep();
                return bad;
            }
        }
        return -1;
    };
    if (edit(position, clear_position, check_position) != kEnt) return false;
    // A blank here means the whole field is Null, stored as -1.
    const bool lat_null = blank(position[0]) > 0, lon_null = blank(position[1]) > 0;
    // All digits as one ddmmmmm number, e.g. 5130500.
    const std::int32_t lat = lat_null ? -1 : number(position[0], 0, 7);
    const std::int32_t lon = lon_null ? -1 : number(position[1], 0, 8);
    const QString ns = display_.char_at(3, 12), ew = display_.char_at(5, 12);

    // Hour digits in columns 2-3, minute digits in 5-6, no hemisphere, "Null" from column 9.
    std::vector<EntryField> time = {{3, {2, 3, 5, 6}, 0, 9}};
    auto clear_time = [&] { set_line(3, QStringLiteral("   :    Null")); };
    reset_display();
    set_line(1, QStringLiteral("Input UTC Time"));
    clear_time();
    // The stored time is shown when an hour exists; a negative minute shows as 00.
    if (p.hour >= 0) fill(time[0], int_to_str0z(p.hour % 100, 2) + int_to_str0z(std::max(0, p.minute) % 100, 2));
    set_line(7, hint);
    set_line(8, footer);
    auto check_time = [&] {
        if (blank(time[0]) > 0) return -1;   // Null
        // Cell 0 is the first hour digit, cell 2 the first minute digit; unlike the position
        // check, no beep.
        if (number(time[0], 0, 2) > 23) return 0;
        if (number(time[0], 2, 2) >= 60) return 2;
        return -1;
    };
    // Leaving the time screen also drops the position just entered: p stays unchanged.
    if (edit(time, clear_time, check_time) != kEnt) return false;
    const bool time_null = blank(time[0]) > 0;

    // p is written only after both screens ended with ENT.
    p.lat = lat;
    p.ns = ns;
    p.lon = lon;
    p.ew = ew;
    p.hour = time_null ? -1 : number(time[0], 0, 2);
    p.minute = time_null ? -1 : number(time[0], 2, 2);
    // The host's wall clock stamps the entry as yyyyMMddHHmm.
    p.datetime = host_.wall_clock().toString(QStringLiteral("yyyyMMddHHmm"));
    return true;
}

// ---- distress setting and set-mode menu -------------------------------------------

void Hz9Device::distress_setting() {
    QStringList natures;
    // The twelve nature names, item n-1 holding nature n.
    for (int n = 1; n <= 12; ++n) natures << nature_name(n);
    // The stored nature, kept within 1..12, gets the pointer before the list is shown, in a 6-line
    // window.
    point_at(menu_nature_, std::clamp(settings_.integer(kCtl, "DIST_NAT"), 1, 12) - 1, 3, 6);
    reset_display();
    set_line(1, kDscTitle);
    set_line(2, QStringLiteral("Select a nature"));
    QString selected;
    if (do_menu(3, 8, selected, menu_nature_, natures.join('#')) != kEnt) return;
    // Stored only on ENT, as the item's position from 1.
    settings_.set_int(kCtl, "DIST_NAT", chosen_index(menu_nature_, 3) + 1);
}

void Hz9Device::set_mode_menu() {
    // The option's text in this menu, the title of its choice screen and its '#'-separated list.
    struct Item {
        const char* option;
        const char* title;
        const char* list;
    };
    static const Item kItems[] = {
        {"Scan Type", "Scan Type", "Priority#Normal"},
        {"Scan Timer", "Scan Timer", "ON#OFF"},
        {"Dual/Tri", "Dual/Tri", "Tri-watch#Dualwatch"},
        {"Beep", "Beep", "ON#OFF"},
        {"Contrast", "Contrasat", "8#7#6#5#4#3#2#1"},
        {"Foghorn Frequency", "Foghorn Frequency", "850#800#750#700#650#600#550#500#450#400#350#300#250#200"},
    };
    // Up and down move the pointer here, they do not step the channel.
    const bool was_in_menu = in_menu_;
    leave_menus_ = false;
    in_menu_ = true;
    main_display_ = false;
    for (;;) {
        reset_display();
        set_line(1, QStringLiteral("     --Set Mode--"));
        QString selected;
        if (do_menu(3, 8, selected, menu_set_mode_,
                    QStringLiteral("Scan Type#Scan Timer#Dual/Tri#Beep#Contrast#Foghorn Frequency#Exit")) != kEnt)
            break;
        const QString option = selected.trimmed();
        const auto item = std::find_if(std::begin(kItems), std::end(kItems),
                                       [&](const Item& x) { return option == QLatin1String(x.option); });
        // No entry for "Exit", which leaves.
        if (item == std::end(kItems)) break;   // "Exit"
        const QString title = QString::fromLatin1(item->title), list = QString::fromLatin1(item->list);
        // Only Beep is stored: the "Computer" section's "KeyClick" flag, with ON as true.
        if (option == QLatin1String("Beep")) {
            choice_menu(title, list, QStringLiteral("Computer"), QStringLiteral("KeyClick"), menu_set_mode_item_);
        } else {
            MenuMemory shown;   // the choice is shown and forgotten
            // With no key, choice_menu only shows the list.
            choice_menu(title, list, {}, {}, shown);
        }
        // Leaves when the choice screen asked to leave all menus or ended with such a key.
        if (menus_left()) break;
    }
    in_menu_ = was_in_menu;
}

}  // namespace navlo::gannet
