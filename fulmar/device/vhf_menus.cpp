// The controller's menus: the main menu opened with CALL, the set-up with
// the address book, offset time, brightness, contrast and the own identity,
// and the entry of the own position and time.
#include "vhf_engine.h"

#include "screen_texts.h"

#include "device/basetools.h"

#include <algorithm>

namespace navlo::fulmar {

namespace {
const QString kSubject = QStringLiteral(" <Select a subject>");
}  // namespace

// ---- screen helpers ------------------------------------------------------------------------

bool VhfEngine::screen_left() const {
    // True when the distress key or CALL is the current key, or interrupted() reports true. Each
    // menu loop tests this after a sub-screen returns, so such an exit passes up through every
    // level.
    return current_key_ == kDistressKey || current_key_ == kCall || interrupted();
}

// Writes each entry, empty ones included, to consecutive lines starting at first.
void VhfEngine::show_lines(int first, const QStringList& lines) {
    for (int i = 0; i < lines.size(); ++i) set_line(first + i, lines[i]);
}

// Places the cursor, turns it on and notifies the host, so the cursor appears before the next key
// is read.
void VhfEngine::edit_cursor(int line, int column) {
    display_.set_cursor(line, column);
    display_.set_cursor_active(true);
    host_.display_changed();
}

// Every editor below calls this on each return, so the next screen starts without the edit cursor.
void VhfEngine::end_editing() { del_cursor(); }

// What counts as held depends on the variant: the latched mark when held_by_latched_mark is set,
// otherwise whether the key is drawn down.
bool VhfEngine::key_held(ControllerKey k) const {
    return variant_.held_by_latched_mark ? latched(k) : shown_down(k);
}

// An option is on only when its flag is set in the Controller section and the 2005 flag is not.
// With 2005 set, every option reads false.
bool VhfEngine::option(const char* key) const {
    const bool version_2005 = settings_.flag(QStringLiteral("Controller"), QStringLiteral("2005"));
    return settings_.flag(QStringLiteral("Controller"), QString::fromLatin1(key)) && !version_2005;
}

// Both tables are written even when only one of them changed.
void VhfEngine::store_tables() {
    store_address_table(settings_, TableKind::Addresses, addresses_);
    store_address_table(settings_, TableKind::Groups, groups_);
    settings_.save();   // what the student entered is kept at once
    next_station_refresh_ms_ = 0;
}

// ---- main menu ---------------------------------------------------------------------------------

QStringList VhfEngine::main_menu_items() const {
    // An individual call to this station can be acknowledged; an acknowledgement cannot.
    const QString own = own_mmsi();
    // "Individual ACK" is offered only if some record in lists_.other has type 2, reply 0, a
    // non-empty self_id and an address equal to the own MMSI. Without such a record the list is
    // one item shorter.
    const bool ack_possible = std::any_of(lists_.other.begin(), lists_.other.end(), [&](const CallRecord& c) {
        return c.type == 2 && c.reply == 0 && !c.self_id.isEmpty() && c.address == own;
    });
    QStringList items;
    // Position entry is offered only when the GPS flag is not set. With GPS set, every item below
    // it moves up by one.
    if (!settings_.flag(QStringLiteral("Controller"), QStringLiteral("GPS"))) items << QStringLiteral("Entry position/time");
    items << QStringLiteral("Individual call");
    if (ack_possible) items << QStringLiteral("Individual ACK");
    items << QStringLiteral("Group call") << QStringLiteral("All ships call") << QStringLiteral("Position request")
          << QStringLiteral("Received calls") << QStringLiteral("Distress setting") << QStringLiteral("Set-up");
    return items;
}

// Returns the distress key or kCall when one of them ended a screen. Returns 0 for any other exit,
// after a sent call, or on interruption. A sub-screen that returns without sending brings the menu
// back, rebuilt from main_menu_items().
int VhfEngine::main_menu() {
    for (;;) {
        const QStringList items = main_menu_items();
        // Cursor and scroll live in list_memory_, so they persist across visits to this menu.
        ListMemory& m = list_memory_[int(ListId::MainMenu)];
        // The cursor stays on its item when "Individual ACK" came or went meanwhile.
        if (!last_main_items_.isEmpty() && last_main_items_ != items) {
            const QString pointed = last_main_items_.value(m.scroll + m.cursor - 3 - 1);
            const int was = m.scroll + m.cursor - 3, now = int(items.indexOf(pointed)) + 1;
            if (now > 0 && now != was) {
                const int cursor = m.cursor + (now - was);
                // Example: "Group call" was item 3 at cursor 5 with scroll 1. "Individual ACK"
                // appears before it, so now is 4 and the cursor moves to row 6. If the row would
                // leave 3..8, the list scrolls instead.
                if (cursor >= 3 && cursor <= 8) m.cursor = cursor;
                else m.scroll += now - was;
            }
        }
        last_main_items_ = items;
        reset_display();
        set_line(1, kSubject);
        // Rows 3 to 8 show the items, passed as '#'-separated text. The result is a 1-based index.
        const int item = list_select(3, 8, items.join('#'), m);
        if (current_key_ == kDistressKey || current_key_ == kCall) return current_key_;
        // Any key other than ENT, such as CLR, leaves with 0.
        if (current_key_ != kEnt || interrupted()) return 0;
        // Items are dispatched by text rather than number, because the numbering shifts with the
        // GPS flag and the ACK item.
        const QString chosen = items.value(item - 1);
        // Only the composing screens set sent, and a sent call ends the menu.
        bool sent = false;
        if (chosen == QLatin1String("Entry position/time")) input_position_time();
        else if (chosen == QLatin1String("Individual call")) sent = compose_individual();
        else if (chosen == QLatin1String("Group call")) sent = compose_group();
        else if (chosen == QLatin1String("All ships call")) sent = compose_all_ships();
        else if (chosen == QLatin1String("Position request")) sent = compose_position_request();
        else if (chosen == QLatin1String("Received calls")) received_calls();
        else if (chosen == QLatin1String("Set-up")) setup_menu();
        else if (chosen == QLatin1String("Individual ACK")) sent = individual_ack(nullptr);
        else if (chosen == QLatin1String("Distress setting") && distress_setting() == kDistressKey) return kDistressKey;
        // The distress key or CALL from a sub-screen is passed straight up to the caller.
        if (current_key_ == kDistressKey || current_key_ == kCall) return current_key_;
        if (sent || interrupted()) return 0;
    }
}

// ---- set-up --------------------------------------------------------------------------------------

void VhfEngine::setup_menu() {
    // Same loop as the main menu: redraw, select, run the chosen screen, and return once a screen
    // was left with a key that ends all menus.
    for (;;) {
        reset_display();
        set_line(1, kSubject);
        set_line(8, kSetupHelp);
        // The list memory is kept under ListId::SetupMenu, so the cursor stays on the last item
        // between visits.
        const int item = list_select(3, 6, QStringLiteral("Address ID#Offset time#Brightness#Contrast#MMSI check"),
                                     ListId::SetupMenu);
        // CLR or any key other than ENT returns to the main menu.
        if (current_key_ != kEnt || screen_left()) return;
        switch (item) {
        case 1: address_menu(); break;
        case 2: offset_time(); break;
        case 3: level_screen(QStringLiteral(" <Brightness>"), brightness_); break;
        case 4: level_screen(QStringLiteral(" <Contrast>"), contrast_); break;
        case 5: mmsi_check(); break;
        default: break;
        }
        if (screen_left()) return;
    }
}

void VhfEngine::address_menu() {
    for (;;) {
        reset_display();
        set_line(1, QStringLiteral(" <Address ID>"));
        set_line(8, kSetupHelp);
        const int item = list_select(
            3, 6, QStringLiteral("Add an address ID#Delete address ID#Add a group ID#Delete a group ID"),
            ListId::AddressIdMenu);
        if (current_key_ != kEnt || screen_left()) return;
        // Items 1 and 3 add, items 2 and 4 delete. Items 3 and 4 work on the group table, 1 and 2
        // on addresses.
        if (item == 1 || item == 3) add_entry(item == 3);
        else delete_entry(item == 4);
        if (screen_left()) return;
    }
}

// Returns true only when an entry was stored. identity and name are held outside the loop, so the
// values already typed are passed again after CLR in the name field.
bool VhfEngine::add_entry(bool group) {
    const QString title = group ? QStringLiteral(" <Add a group ID>") : QStringLiteral(" <Add an address ID>");
    QString identity, name;
    for (;;) {
        reset_display();
        set_line(5, QStringLiteral(" Name:(15characters)"));
        // A false result from input_address ends the addition with nothing changed.
        if (!input_address(title, group ? 8 : 9, identity)) return false;
        if (input_name(name)) break;
        if (screen_left()) return false;
        // CLR in the name: back to the identity.
    }
    AddressTable& table = group ? groups_ : addresses_;
    // The new entry goes into the first empty slot. Sorting afterwards restores the table's order,
    // and store_tables writes it out.
    auto slot = std::find_if(table.begin(), table.end(), [](const AddressEntry& e) { return e.empty(); });
    if (slot == table.end()) slot = table.end() - 1;   // a full book gives up its last entry
    *slot = {identity, name};
    sort_address_table(table);
    store_tables();
    return true;
}

// Only non-empty slots are listed. entries maps each shown position back to its slot index,
// because skipped slots would otherwise shift the numbering.
void VhfEngine::delete_entry(bool group) {
    AddressTable& table = group ? groups_ : addresses_;
    QStringList names;
    std::vector<int> entries;
    for (int i = 0; i < kAddressEntries; ++i)
        if (!table[i].empty()) {
            names << table[i].name;
            entries.push_back(i);
        }
    reset_display();
    // With an empty table, a notice is shown until CLR and nothing changes.
    if (entries.empty()) {
        set_line(1, QStringLiteral(" No address ID"));
        set_line(8, kExitHelp);
        zeige_display();
        wait_for_clr();
        return;
    }
    set_line(1, group ? QStringLiteral(" <Delete a group ID>") : QStringLiteral(" <Delete adress ID>"));
    set_line(8, kSetupHelp);
    // A fresh ListMemory each time, so this list always opens at its top.
    ListMemory memory;
    const int item = list_select(3, 6, names.join('#'), memory);
    if (current_key_ != kEnt || screen_left()) return;
    // item is 1-based into the shown names, so item - 1 indexes entries.
    AddressEntry& entry = table[std::size_t(entries[std::size_t(item - 1)])];
    reset_display();
    show_lines(1, {QStringLiteral(" <Delete this ID>"), QString(), ' ' + entry.mmsi, ' ' + entry.name});
    set_line(8, kSetupHelp);
    zeige_display();
    // Confirmation: ENT deletes, CLR or leaving cancels, and every other key is ignored.
    for (;;) {
        const int key = get_key();
        if (screen_left() || key == kClr) return;
        if (key == kEnt) break;
    }
    // The slot is cleared in place, then the table is re-sorted and saved.
    entry = {};
    sort_address_table(table);
    store_tables();
}

// OFFSETTIME holds a signed hhmm integer, for example -130 for -01:30. The editor shows sign,
// hours and minutes, and writes the value back only on a valid ENT.
void VhfEngine::offset_time() {
    const int stored = settings_.integer(QStringLiteral("Controller"), QStringLiteral("OFFSETTIME"));
    const int magnitude = std::abs(stored);
    reset_display();
    set_line(1, QStringLiteral(" <Offset time>"));
    // magnitude / 100 % 100 gives the two hour digits: 130 gives "01" and "30". Column 4 holds '-'
    // for negative values.
    set_line(3, QStringLiteral("   ") + (stored < 0 ? '-' : ' ') + int_to_str0z(magnitude / 100 % 100, 2) + ':' +
                    int_to_str0z(magnitude % 100, 2));
    set_line(8, kSetupHelp);
    // Sign, two hour digits, two minute digits.
    const int stops[] = {4, 5, 6, 8, 9};
    // at indexes stops. The cursor column stops[at] is 1-based, so its text index is stops[at] -
    // 1.
    int at = 0;
    for (;;) {
        edit_cursor(3, stops[at]);
        zeige_display();
        const int key = get_key();
        if (screen_left() || key == kClr) break;
        QString text = display_.line(3);
        // Digit keys map to 0..9 and every other key to -1. Keys 1..9 carry their own value.
        const int d = key == kDigit0 ? 0 : (key >= 1 && key <= 9 ? key : -1);
        if (d >= 0) {
            if (at == 0) {
                // Key 1 is "+" (shown blank), key 0 is "-".
                if (d > 1) {
                    error_beep();
                    continue;
                }
                // Column 4 of the display is text index 3.
                text[3] = d == 1 ? ' ' : '-';
            } else {
                text[stops[at] - 1] = QChar('0' + d);
            }
            set_line(3, text);
            // After a digit the cursor advances and stays on the last minute digit.
            at = std::min(at + 1, 4);
        } else if (key == kLeft) {
            at = std::max(at - 1, 0);
        } else if (key == kRight) {
            at = std::min(at + 1, 4);
        } else if (key == kEnt) {
            // Hours come from text positions 4-5 and minutes from 7-8. Values outside 0..23 or
            // 0..59 beep, and editing continues.
            const int hours = text.mid(4, 2).toInt(), minutes = text.mid(7, 2).toInt();
            if (hours > 23 || minutes > 59) {
                error_beep();
                continue;
            }
            // Example: "-05:45" gives (5 * 100 + 45) * -1 = -545.
            const int value = (hours * 100 + minutes) * (text[3] == '-' ? -1 : 1);
            settings_.set_int(QStringLiteral("Controller"), QStringLiteral("OFFSETTIME"), value);
            settings_.save();
            break;
        }
    }
    end_editing();
}

// Works on a copy. level is written only on ENT; CLR or leaving discards the change. Levels run
// from 1 to 8.
void VhfEngine::level_screen(const QString& title, int& level) {
    int shown = level;
    reset_display();
    set_line(1, title);
    set_line(8, kSetupHelp);
    for (;;) {
        set_line(3, QStringLiteral(" Level: ") + QString::number(shown));
        zeige_display();
        const int key = get_key();
        if (screen_left() || key == kClr) return;
        // Keys 1..8 jump straight to that level, and Up/Down step with clamping at 1 and 8. Key 9
        // and kDigit0 are ignored.
        if (key >= 1 && key <= 8) shown = key;
        else if (key == kUp) shown = std::min(8, shown + 1);
        else if (key == kDown) shown = std::max(1, shown - 1);
        else if (key == kEnt) {
            level = shown;   // kept while the program runs; the drawing stays as it is
            return;
        }
    }
}

// Shows the own MMSI read-only until CLR.
void VhfEngine::mmsi_check() {
    reset_display();
    set_line(1, QStringLiteral(" <MMSI check>"));
    set_line(3, ' ' + own_mmsi());
    set_line(8, kExitHelp);
    zeige_display();
    wait_for_clr();
}

// ---- position and time ------------------------------------------------------------------------------

bool VhfEngine::input_position_time() {
    // Works on a copy of the own position, so CLR or leaving at any stage leaves own_position_
    // unchanged. Only a completed position and time is applied and then saved.
    PositionBlock p = own_position_;
    for (;;) {
        if (!edit_position(p)) return false;
        if (edit_time(p)) break;
        if (screen_left()) return false;
        // CLR on the time: back to the position.
    }
    // The stamp comes from the host's wall clock, not from the time just entered.
    p.datetime = host_.wall_clock().toString(QStringLiteral("yyyyMMddHHmm"));
    set_own_position(p);
    settings_.save();
    return true;
}

namespace {
// The editable columns of the latitude (line 3) and longitude (line 5) lines.
const int kLatStops[] = {8, 9, 11, 12, 14};
// The last stop of both lines, column 14, is the hemisphere letter.
const int kLonStops[] = {7, 8, 9, 11, 12, 14};

// Builds a 20-column line. Degrees end in column 9, the degree sign is column 10, minutes are
// columns 11-12, the apostrophe 13 and the hemisphere 14. "Null" fills columns 17-20 when the
// position is unknown. Example: lat 5230, 2 digits, "N" puts "52" in columns 8-9 and "30" in
// 11-12, and blanks the Null area.
QString position_line(int value, const QString& hemisphere, int degree_digits, bool known) {
    QString line = QStringLiteral("         ") + QChar(0xB0) + QStringLiteral("  '") + hemisphere + QStringLiteral("  Null");
    if (!known) return line;
    const QString digits = int_to_str0z(value / 100, degree_digits) + int_to_str0z(value % 100, 2);
    // first is the 1-based column of the first degree digit: 8 for latitude, 7 for longitude.
    // Degrees therefore always end in column 9.
    const int first = 10 - degree_digits;
    for (int i = 0; i < degree_digits; ++i) line[first - 1 + i] = digits[i];
    line[10] = digits[degree_digits];
    line[11] = digits[degree_digits + 1];
    line.replace(16, 4, QStringLiteral("    "));
    return line;
}

// The digits of a position line: "" when all are blank, "?" when only some are.
QString digits_of(const QString& line, const int* stops, int count) {
    // Reads count - 1 stops, skipping the hemisphere, so only digit columns count. Example: "52 0"
    // gives "?" and "5230" gives "5230".
    QString digits;
    for (int i = 0; i < count - 1; ++i) digits += line[stops[i] - 1];
    if (digits.trimmed().isEmpty()) return {};
    return digits.contains(' ') ? QStringLiteral("?") : digits;
}
}  // namespace

// Returns true when both lines were accepted, or when the latitude was left blank (no position).
// Returns false on CLR on the latitude line or when the screen was left. p may already hold a new
// latitude then, but input_position_time discards its copy.
bool VhfEngine::edit_position(PositionBlock& p) {
    reset_display();
    show_lines(1, {QStringLiteral(" <Input a position>"), QStringLiteral(" Latitude"),
                   position_line(p.lat, p.ns, 2, p.has_position()), QStringLiteral(" Longitude"),
                   position_line(p.lon, p.ew, 3, p.has_position()), QString(), QStringLiteral(" <A/a§Null data>"),
                   kOkHelp});
    bool on_longitude = false;
    int at = 0;
    for (;;) {
        const int line = on_longitude ? 5 : 3;
        const int* stops = on_longitude ? kLonStops : kLatStops;
        const int count = on_longitude ? 6 : 5;
        edit_cursor(line, stops[at]);
        // "Null" behind a field whose digits are all blank.
        for (int l : {3, 5}) {
            QString t = display_.line(l);
            const bool blank = digits_of(t, l == 3 ? kLatStops : kLonStops, l == 3 ? 5 : 6).isEmpty();
            t.replace(16, 4, blank ? QStringLiteral("Null") : QStringLiteral("    "));
            set_line(l, t);
        }
        zeige_display();
        const int key = get_key();
        // Leaving by the distress key, CALL or interruption drops the edit and returns false.
        if (screen_left()) break;
        QString text = display_.line(line);
        const int column = stops[at];
        const int d = key == kDigit0 ? 0 : (key >= 1 && key <= 9 ? key : -1);
        // CLR on the longitude line returns to the latitude at its first stop. On the latitude
        // line it cancels.
        if (key == kClr) {
            if (!on_longitude) break;
            on_longitude = false;
            at = 0;
        } else if (d >= 0 && column == 14) {
            // The hemisphere: the letters printed on the keys.
            const QChar letter = on_longitude ? (d == 3 ? 'E' : d == 9 ? 'W' : QChar()) : (d == 6 ? 'N' : d == 7 ? 'S' : QChar());
            if (letter.isNull()) error_beep();
            else text[13] = letter, set_line(line, text);
        } else if (d >= 0) {
            text[column - 1] = QChar('0' + d);
            set_line(line, text);
            // The cursor advances and stops on the hemisphere column.
            at = std::min(at + 1, count - 1);
        } else if (key == kUp || key == kDown) {
            if (column != 14) {
                int v = text[column - 1].isDigit() ? text[column - 1].digitValue() : -1;
                // A blank column becomes 0 on either key. Digits step without wrapping: 9 stays 9
                // on Up and 0 stays 0 on Down. The hemisphere column is not touched.
                v = v < 0 ? 0 : std::clamp(v + (key == kUp ? 1 : -1), 0, 9);
                text[column - 1] = QChar('0' + v);
                set_line(line, text);
            }
        } else if (key == kLeft || key == kBackspace) {
            at = std::max(at - 1, 0);
        } else if (key == kRight) {
            at = std::min(at + 1, count - 1);
        } else if (key == kLetterA) {
            // No data: every field blank.
            for (int l : {3, 5}) {
                QString t = display_.line(l);
                // Only digit columns are blanked; the hemisphere letters stay.
                for (int c : (l == 3 ? std::vector<int>{8, 9, 11, 12} : std::vector<int>{7, 8, 9, 11, 12})) t[c - 1] = ' ';
                set_line(l, t);
            }
        } else if (key == kEnt) {
            const QString digits = digits_of(text, stops, count);
            // A blank latitude means no position: the longitude is not asked, and both values are
            // set to -1.
            if (!on_longitude && digits.isEmpty()) {
                p.lat = p.lon = -1;   // no position
                end_editing();
                return true;
            }
            // A blank longitude, or any partly filled line, is refused with a beep.
            if (digits.isEmpty() || digits == QLatin1String("?")) {
                error_beep();
                continue;
            }
            const int value = digits.toInt(), limit = on_longitude ? 18000 : 9000;
            // The value is degrees * 100 + minutes, so 9000 is 90°00' and 18000 is 180°00'. A
            // latitude of 9030 beeps, and 4565 beeps because 65 minutes is refused.
            if (value > limit || value % 100 >= 60) {
                error_beep();
                continue;
            }
            if (!on_longitude) {
                p.lat = value;
                // The hemisphere is whatever character column 14 shows.
                p.ns = QString(text[13]);
                on_longitude = true;
                at = 0;
                continue;
            }
            p.lon = value;
            p.ew = QString(text[13]);
            end_editing();
            return true;
        }
    }
    end_editing();
    return false;
}

// Returns true with hour and minute set, or with hour -1 when the field was left blank. Returns
// false on CLR or leaving.
bool VhfEngine::edit_time(PositionBlock& p) {
    reset_display();
    // Without a time, the digit columns are blank and "Null" stands in columns 13-16.
    QString line = QStringLiteral(" UTC   :    Null");
    if (p.has_time()) {
        line = QStringLiteral(" UTC ") + int_to_str0z(p.hour, 2) + ':' + int_to_str0z(p.minute, 2);
    }
    show_lines(1, {QStringLiteral(" <Input a time>"), QString(), line});
    set_line(8, kOkHelp);
    // The 1-based columns of the hour and minute digits; the colon in column 8 is skipped.
    const int stops[] = {6, 7, 9, 10};
    int at = 0;
    for (;;) {
        QString text = display_.line(3);
        // Text indices 5, 6, 8 and 9 are the digit columns. "Null" shows only while all four are
        // blank.
        const bool blank = (QString(text[5]) + text[6] + text[8] + text[9]).trimmed().isEmpty();
        text.replace(12, 4, blank ? QStringLiteral("Null") : QStringLiteral("    "));
        set_line(3, text);
        edit_cursor(3, stops[at]);
        zeige_display();
        const int key = get_key();
        if (screen_left() || key == kClr) break;
        const int d = key == kDigit0 ? 0 : (key >= 1 && key <= 9 ? key : -1);
        if (d >= 0) {
            text[stops[at] - 1] = QChar('0' + d);
            set_line(3, text);
            at = std::min(at + 1, 3);
        } else if (key == kUp || key == kDown) {
            // On a blank column, Up gives -1 + 1 = 0 and Down clamps -2 to 0. Digits step within
            // 0..9 without wrapping.
            text[stops[at] - 1] = QChar('0' + std::clamp((text[stops[at] - 1].isDigit() ? text[stops[at] - 1].digitValue() : -1) +
                                                             (key == kUp ? 1 : -1), 0, 9));
            set_line(3, text);
        } else if (key == kLeft || key == kBackspace) {
            at = std::max(at - 1, 0);
        } else if (key == kRight) {
            at = std::min(at + 1, 3);
        } else if (key == kLetterA) {
            // Key A blanks all four digits, which ENT then takes as no time.
            for (int c : stops) text[c - 1] = ' ';
            set_line(3, text);
        } else if (key == kEnt) {
            const QString digits = QString(text[5]) + text[6] + text[8] + text[9];
            // A blank field on ENT means no time: hour -1, minute 0.
            if (digits.trimmed().isEmpty()) {
                p.hour = -1;   // no time
                p.minute = 0;
                end_editing();
                return true;
            }
            // 00:00 .. 23:59: an hour 24 would go into calls as it stands.
            const int hours = digits.left(2).toInt(), minutes = digits.mid(2).toInt();
            // A partly filled field (any blank digit) is refused with a beep.
            if (digits.contains(' ') || hours > 23 || minutes > 59) {
                error_beep();
                continue;
            }
            p.hour = hours;
            p.minute = minutes;
            end_editing();
            return true;
        }
    }
    end_editing();
    return false;
}

}  // namespace navlo::fulmar
