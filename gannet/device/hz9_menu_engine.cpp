// The HZ9's selection lists and value entry.
#include "device/basetools.h"
#include "device/display_chars.h"
#include "hz9_device.h"

namespace navlo::gannet {

namespace {
// Characters that up and down step through in text entry (get_wert with a nonzero mode), in this
// order, wrapping at both ends; the space is the last one.
const QString kAlphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-/.0123456789 ");

// Keys that end do_menu and are returned to its caller; do_menu ignores every other key except up
// and down.
bool ends_menu(std::uint8_t key) {
    return key == 0 || key == kClr || key == kEnt || key == kMenu || key == kDistressKey || key == 15;
}
}  // namespace

// Shows at most 20 '#'-separated options in the window first_line..last_line with a pointer in
// column 1, and returns the key that ended it. memory holds the 1-based first shown item, the
// pointer's display line and the chosen item's text between calls, so a menu reopens where it was
// left. selected receives columns 2 to 21 of the pointed line.
int Hz9Device::do_menu(int first_line, int last_line, QString& selected, MenuMemory& memory, const QString& options,
                       const QVector<bool>& blinking) {
    QStringList items;
    for (const QString& o : options.split('#')) {
        if (items.size() == 20) break;
        // The leading space keeps column 1 free for the pointer; text past 30 characters is
        // dropped.
        items << ' ' + o.left(30);
    }
    const int n = int(items.size());
    const int visible = std::min(n, last_line - first_line + 1);
    const int last = first_line + visible - 1;
    memory.cursor_line = std::clamp(memory.cursor_line, first_line, last);
    // Keeps the window inside the list, e.g. 10 items in 6 lines allow first_item 1 to 5.
    memory.first_item = std::clamp(memory.first_item, 1, n - visible + 1);
    auto pointed = [&] { return memory.first_item - 1 + memory.cursor_line - first_line; };
    if (!memory.item.isEmpty() && items.value(pointed()).mid(1) != memory.item) {
        // Options came or went since: follow the option, not the line.
        const int found = int(items.indexOf(' ' + memory.item));
        // The remembered item is already in the window: only the pointer moves.
        if (found >= memory.first_item - 1 && found < memory.first_item - 1 + visible) {
            memory.cursor_line = first_line + found - (memory.first_item - 1);
        } else if (found >= 0) {
            // Otherwise the window scrolls so the item shows, on its own line if it is among the
            // first `visible` items, else on the bottom line: found 8 with visible 6 gives
            // first_item 4 and the pointer on `last`. If the item is gone (found -1), the clamped
            // position stays.
            memory.first_item = found < visible ? 1 : found - visible + 2;
            memory.cursor_line = found < visible ? first_line + found : last;
        }
    }

    std::uint8_t key = 0;
    for (;;) {
        // Redrawn on every key, since moving scrolls the window; items without a blinking entry do
        // not blink.
        for (int i = 0; i < visible; ++i) {
            const int item = memory.first_item + i;
            set_line(first_line + i, items[item - 1]);
            display_.set_blink(first_line + i, blinking.value(item - 1));
        }
        display_.set_char(memory.cursor_line, 1, kPointerChar);
        display_.invalidate_line(memory.cursor_line);
        zeige_display();
        key = get_key();
        // Clears the pointer before moving it, so the screen left behind on exit shows no pointer.
        display_.set_char(memory.cursor_line, 1, ' ');
        if (key == kUp) {
            // Up on the top line scrolls the window, and does nothing on item 1: the list does not
            // wrap. Down works the same way at the bottom.
            if (memory.cursor_line > first_line) --memory.cursor_line;
            else if (memory.first_item > 1) --memory.first_item;
        } else if (key == kDown) {
            if (memory.cursor_line < last) ++memory.cursor_line;
            else if (memory.first_item + visible - 1 < n) ++memory.first_item;
        } else if (ends_menu(key)) {
            break;
        }
    }
    // Blinking is cleared so the next screen drawn on these lines does not inherit it.
    for (int l = first_line; l <= last; ++l) display_.set_blink(l, false);
    // Remembers the text, not only the position, so the next call can follow the item if the
    // option list changed.
    memory.item = items.value(pointed()).mid(1);
    // Items longer than 20 characters come back cut to 20.
    selected = display_.line(memory.cursor_line).mid(1, 20);
    return key;
}

// Edits `length` cells of `line` from first_column: digits in mode 0, otherwise the kAlphabet
// characters. It returns kEnt once ENT, C or a digit key passes the last cell, kKeyA when A is
// pressed on the first cell and a_leaves_at_start is set, or the exit key. cursor_column is read
// and written back, so a caller can resume at the same cell.
int Hz9Device::get_wert(int mode, int line, int& cursor_column, int length, int first_column, bool a_leaves_at_start) {
    const int last = first_column + length - 1;
    int col = std::clamp(cursor_column, first_column, last);
    display_.set_cursor_active(true);
    std::uint8_t key = 0;
    for (;;) {
        display_.set_cursor(line, col);
        zeige_display();
        host_.display_changed();
        key = get_key();
        if (key >= 1 && key <= kDigit0) {
            // Key kDigit0 writes '0'; a lower key n writes the digit n.
            display_.set_char(line, col, key == kDigit0 ? QChar('0') : QChar('0' + key));
            // Typing into the last cell finishes the entry as if ENT were pressed.
            if (col == last) {
                key = kEnt;
                break;
            }
            ++col;
        } else if (key == kEnt || key == kKeyC) {
            if (col == last) {
                key = kEnt;
                break;
            }
            ++col;
        } else if (key == kKeyA) {
            // Without a_leaves_at_start, A on the first cell does nothing.
            if (col == first_column && a_leaves_at_start) break;
            if (col > first_column) --col;
        } else if (key == kUp || key == kDown) {
            const QChar c = display_.char_at(line, col);
            if (mode == 0) {
                // A blank becomes 0 and digits stop at 0 and 9 without wrapping; other characters
                // stay.
                if (c == ' ') display_.set_char(line, col, '0');
                else if (c.isDigit()) display_.set_char(line, col, QChar('0' + std::clamp(c.digitValue() + (key == kUp ? 1 : -1), 0, 9)));
            } else {
                qsizetype i = kAlphabet.indexOf(c);
                // A character outside kAlphabet counts as the final space, so up gives 'A' and
                // down gives '9'.
                if (i < 0) i = kAlphabet.size() - 1;
                i = (i + (key == kUp ? 1 : -1) + kAlphabet.size()) % kAlphabet.size();
                display_.set_char(line, col, kAlphabet[i]);
            }
        } else if (key == 0 || key == kDistressKey || key == kClr || key == 15) {
            break;
        }
    }
    // Written back so the caller can restart the entry on the cell it was left at.
    cursor_column = col;
    display_.set_cursor_active(false);
    zeige_display();
    return key;
}

// Blocks until one of `keys` or 0 arrives and returns it; any other key is dropped.
std::uint8_t Hz9Device::wait_key(std::initializer_list<std::uint8_t> keys) {
    for (;;) {
        const std::uint8_t key = get_key();
        if (key == 0 || std::find(keys.begin(), keys.end(), key) != keys.end()) return key;
    }
}

}  // namespace navlo::gannet
