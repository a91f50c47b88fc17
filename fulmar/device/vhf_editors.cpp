// The controller's value editors and choices: identity, name, working
// channel, category and the choice from the address book or group list.
#include "vhf_engine.h"

#include "screen_texts.h"

#include "device/basetools.h"

#include <algorithm>

namespace navlo::fulmar {

namespace {

// Multi-tap letters of the digit keys 0..9 (the digit itself first).
const char* const kLetters[] = {"0-/.", "1qz ", "2abc", "3def", "4ghi", "5jkl", "6mno", "7prs", "8tuv", "9wxy"};

// Working channels of the selection list, item 13 is manual entry.
const int kTrafficChannels[] = {8, 69, 77, 6, 9, 10, 13, 67, 72, 73, 15, 17};
const QString kTrafficList = QStringLiteral("08#69#77#06#09#10#13#67#72#73#15#17#manuel entry");

// Accepts 1..28 and the whole of 60..88, with 70 named on its own; 0, 29..59 and anything above 88
// are refused.
bool valid_working_channel(int ch) {
    return ch == 70 || (ch >= 1 && ch <= 28) || (ch >= 60 && ch <= 69) || (ch >= 71 && ch <= 88);
}

// Digit keys 1..9 carry their own digit as key code, and zero has its own code; every other key
// gives -1.
int digit_of(int key) { return key == kDigit0 ? 0 : (key >= 1 && key <= 9 ? key : -1); }

// Up and down on a digit: a blank becomes "0", 0 and 9 do not wrap.
QChar stepped(QChar c, int key) {
    int d = c.isDigit() ? c.digitValue() : -1;
    if (d < 0) return QChar('0');
    // The clamp stops at the ends: 9 with up stays 9, and 0 with down stays 0.
    d = std::clamp(d + (key == kUp ? 1 : -1), 0, 9);
    return QChar('0' + d);
}

// Inserts `c` at `column` of `text`; what stands right of it moves one place
// on, and the character at `last` falls off (columns from 1).
QString inserted(QString text, int column, int last, QChar c) {
    // The insert shifts the rest right, so the character that stood at column `last` now sits at
    // index `last` and is removed; the text keeps its length and nothing right of `last` moves. At
    // column `last` itself the new character simply replaces the old one.
    text.insert(column - 1, c);
    text.remove(last, 1);
    return text;
}

// Removes the character left of `column`; the rest up to `last` moves back.
QString deleted_before(QString text, int column, int last) {
    // Index column-2 is the column just left of the cursor; the blank put in at column `last`
    // keeps the field full width, so columns beyond `last` stay in place.
    text.remove(column - 2, 1);
    text.insert(last - 1, QChar(' '));
    return text;
}
}  // namespace

// ---- identity -------------------------------------------------------------------------

bool VhfEngine::input_address(const QString& title, int digits, QString& value) {
    // The identity always occupies columns 6..14. An 8-digit group identity has a fixed leading 0
    // in column 6, so editing starts at column 7.
    const int first = digits == 8 ? 7 : 6, last = 14;
    set_line(1, title);
    set_line(3, digits == 8 ? QStringLiteral(" ID:(8digit)") : QStringLiteral(" ID:(9digit)"));
    QString line = QString(5, ' ') + (digits == 8 ? QStringLiteral("0") : QString());
    // An old value is cut to its last `digits` characters and padded with blanks, so a shorter one
    // shows as empty places to fill.
    line += value.right(digits).leftJustified(digits, ' ');
    set_line(4, line);
    set_line(8, kOkHelp);
    display_linie(5, 9, 4);
    int cursor = first;
    for (;;) {
        edit_cursor(4, cursor);
        zeige_display();
        const int key = get_key();
        if (screen_left() || key == kClr) break;
        QString text = display_.line(4);
        if (const int d = digit_of(key); d >= 0 && cursor <= last) {
            set_line(4, inserted(text, cursor, last, QChar('0' + d)));
            ++cursor;
        } else if (key == kBackspace && cursor > first) {
            set_line(4, deleted_before(text, cursor, last));
            --cursor;
        } else if (key == kLeft) {
            cursor = std::max(first, cursor - 1);
        } else if (key == kRight) {
            // The cursor may stand one place past the field at column 15; digits and up/down are
            // ignored there, but backspace still works.
            cursor = std::min(last + 1, cursor + 1);
        } else if ((key == kUp || key == kDown) && cursor <= last) {
            text[cursor - 1] = stepped(text[cursor - 1], key);
            set_line(4, text);
        } else if (key == kEnt) {
            // Nine characters from column 6, so an 8-digit group comes back with its leading 0.
            // Example: the blank at field index 3 puts the cursor on column 9.
            const QString field = text.mid(5, 9);
            if (const qsizetype blank = field.indexOf(' '); blank >= 0) {
                error_beep();
                cursor = 6 + int(blank);
                continue;
            }
            value = field;
            end_editing();
            return true;
        }
    }
    // Leaving by CLR or through screen_left returns false and leaves `value` as it was.
    end_editing();
    return false;
}

// ---- name ---------------------------------------------------------------------------------

bool VhfEngine::input_name(QString& name) {
    // The name occupies columns 6..20, fifteen places.
    constexpr int first = 6, last = 20;
    set_line(5, QStringLiteral(" Name:(15characters)"));
    set_line(6, QString(5, ' ') + name.left(15));
    set_line(8, kOkHelp);
    display_linie(5, 15, 6);
    int cursor = first;
    int tapped = -1;    // the digit key last pressed at the cursor, -1 after a move
    bool upper = true;
    for (;;) {
        edit_cursor(6, cursor);
        zeige_display();
        const int key = get_key();
        if (screen_left() || key == kClr) break;
        QString text = display_.line(6);
        if (const int d = digit_of(key); d >= 0) {
            const QString letters = QString::fromLatin1(kLetters[d]);
            // Tapping 2 three times in upper case gives "2", then "A", then "B"; a fourth tap
            // gives "C" and a fifth "2" again. A character not on the key (index -1) becomes the
            // digit.
            if (d == tapped) {
                // The same key again: the next letter of the key, back to the digit after the last.
                const int at = int(letters.indexOf(text[cursor - 1].toLower()));
                const QChar next = letters[(at + 1) % letters.size()];
                text[cursor - 1] = upper ? next.toUpper() : next;
            } else {
                // After a tap the cursor stays on the tapped character, so a different key first
                // steps on. At the last column it overwrites instead.
                if (tapped >= 0 && cursor < last) ++cursor;   // another key: next position first
                text = inserted(text, cursor, last, letters[0]);
            }
            tapped = d;
            set_line(6, text);
            continue;
        }
        tapped = -1;
        // A/a switches the case of later taps and, if the cursor is on a character, moves on so
        // the next key starts a new one.
        if (key == kLetterA) {
            upper = !upper;
            if (text[cursor - 1] != ' ' && cursor < last) ++cursor;
        } else if (key == kRight) {
            cursor = std::min(last, cursor + 1);
        } else if (key == kLeft) {
            cursor = std::max(first, cursor - 1);
        } else if (key == kBackspace && cursor > first) {
            set_line(6, deleted_before(text, cursor, last));
            --cursor;
        } else if (key == kEnt) {
            // The fifteen columns are trimmed of blanks; a name of only blanks is refused with a
            // beep.
            const QString entered = trim_blanks(text.mid(first - 1, last - first + 1));
            if (entered.isEmpty()) {
                error_beep();
                continue;
            }
            name = entered;
            end_editing();
            return true;
        }
    }
    end_editing();
    return false;
}

// ---- working channel --------------------------------------------------------------------------

bool VhfEngine::select_traffic_channel(std::uint8_t& channel) {
    const std::uint8_t started_with = channel;
    // Without the KAL option the list is skipped and manual entry opens at once.
    if (option("KAL")) {
        reset_display();
        set_line(1, QStringLiteral("<Select a traffic CH>"));
        set_line(8, kOkHelp);
        const int item = list_select(3, 6, kTrafficList, ListId::TrafficChannel);
        // Any key but ENT ends the choice with `channel` untouched.
        if (current_key_ != kEnt || screen_left()) return false;
        // Items 1..12 map to the array in order; item 13 falls through to manual entry.
        if (item <= int(std::size(kTrafficChannels))) {
            channel = std::uint8_t(kTrafficChannels[item - 1]);
            return true;
        }
    }
    // Manual entry.
    constexpr int first = 6, last = 9;
    reset_display();
    set_line(1, QStringLiteral(" <Input a traffic CH>"));
    // " CH: " is five characters, so the two digits start at column 6.
    set_line(3, QStringLiteral(" CH: ") + int_to_str0z(channel, 2));
    set_line(8, kOkHelp);
    display_linie(5, 3, 3);
    int cursor = first;
    for (;;) {
        edit_cursor(3, cursor);
        zeige_display();
        const int key = get_key();
        if (screen_left() || key == kClr) break;
        QString text = display_.line(3);
        // A is accepted as typed input only so that the check on ENT can refuse it.
        if (const int d = digit_of(key); (d >= 0 || key == kLetterA) && cursor <= last) {
            set_line(3, inserted(text, cursor, last, d >= 0 ? QChar('0' + d) : QChar('A')));
            cursor = std::min(last, cursor + 1);
        } else if (key == kBackspace && cursor > first) {
            set_line(3, deleted_before(text, cursor, last));
            --cursor;
        } else if (key == kLeft) {
            cursor = std::max(first, cursor - 1);
        } else if (key == kRight) {
            cursor = std::min(last, cursor + 1);
        } else if (key == kUp || key == kDown) {
            text[cursor - 1] = stepped(text[cursor - 1], key);
            set_line(3, text);
        } else if (key == kEnt) {
            // Digits only: "8A" is refused rather than read as 8.
            const QString field = text.mid(first - 1, 3).trimmed();
            const bool digits = !field.isEmpty() && only_digits(field);
            if (!digits || !valid_working_channel(field.toInt())) {
                error_beep();
                continue;
            }
            channel = std::uint8_t(field.toInt());
            end_editing();
            return true;
        }
    }
    // Whatever way the editor is left without ENT, the channel is put back to its value on entry.
    channel = started_with;
    end_editing();
    return false;
}

// ---- category and address ------------------------------------------------------------------------

bool VhfEngine::select_category(std::uint8_t& category) {
    reset_display();
    set_line(1, QStringLiteral(" <Select a category>"));
    set_line(8, kOkHelp);
    const int item = list_select(3, 6, QStringLiteral("Routine#Safety#Urgency#Distress"), ListId::Category);
    if (current_key_ != kEnt || screen_left()) return false;
    // Items count from 1, so Routine is stored as 1 and Distress as 4.
    category = std::uint8_t(item);
    return true;
}

bool VhfEngine::choose_address(bool group, QString& address) {
    const AddressTable& table = group ? groups_ : addresses_;
    QStringList items{QStringLiteral("Manual entry")};
    // Maps list position to table index, skipping empty entries. Example: only entries 0 and 3
    // filled gives "Manual entry#A#D", and item 3 reads entries[1] = 3.
    std::vector<int> entries;
    for (int i = 0; i < kAddressEntries; ++i)
        if (!table[i].empty()) {
            items << table[i].name;
            entries.push_back(i);
        }
    for (;;) {
        reset_display();
        set_line(1, group ? QStringLiteral(" <Select group ID>") : QStringLiteral(" <Select address ID>"));
        set_line(8, kOkHelp);
        const int item = list_select(3, 6, items.join('#'), ListId::AddressLists);
        if (current_key_ != kEnt || screen_left()) return false;
        if (item > 1) {
            address = table[entries[std::size_t(item - 2)]].mmsi;
            return true;
        }
        reset_display();
        QString value;
        // Groups take 8 digits and single stations 9.
        if (input_address(QStringLiteral(" <Input an adress>"), group ? 8 : 9, value)) {
            address = value;
            return true;
        }
        // A false return without screen_left means CLR in the editor, so the loop draws the list
        // again at its remembered place.
        if (screen_left()) return false;
        // CLR in the editor: back to the list.
    }
}

}  // namespace navlo::fulmar
