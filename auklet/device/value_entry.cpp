/*
 * Implements the value-entry screen: `make` builds an entry with the cursor on the first editable
 * template position. `key` turns one key code into a move over the character grid and command row,
 * a write through `put`, or an Action for the caller. Arrow moves split into a digit-family walk
 * over one ten-digit row and a text-family walk over two grid rows whose lengths come from
 * `grid_row`; both wrap into and out of the commands that `command_shown` lets through.
 * `draw_value_entry` paints the same fields: title, text with the cursor cell inverted, the grid
 * and the command row.
 */
#include "value_entry.h"

#include "display_primitives.h"
#include "kv_device.h"

#include <algorithm>
#include <vector>

namespace navlo::auklet {

namespace {
// The grid row that latitude, longitude and every mode falling to the default case of `grid_row`
// share.
const QString kDigitRow = QStringLiteral("0123456789");

// Text modes come in two groups of three; soft key 4 turns to the next set of the group.
int next_set_mode(int mode) { return mode % 10 == 6 ? mode - 2 : mode + 1; }

// The command row's commands by the column of a grid row, and back.
int command_under(int column) { return column <= 2 ? 1 : column <= 4 ? 2 : column <= 6 ? 3 : column <= 8 ? 4 : 5; }
// Clamps the command into 1–5 so the table index stays in range. Each result maps back to the same
// command through `command_under`: 1→1, 2→3, 3→5, 4→8, 5→11. Command 4, for example, gives column
// 8, and 8 is "≤ 8", so it gives 4 again.
int column_over(int command) {
    static const int columns[] = {1, 3, 5, 8, 11};
    return columns[std::clamp(command, 1, 5) - 1];
}

// LEFT, RIGHT and FINISH always pass `command_shown`, so the list has at least three entries in
// ascending order. The movers rely on its front, back and neighbours.
std::vector<int> shown_commands(const ValueEntry& e) {
    std::vector<int> l;
    for (int c = command::kLeft; c <= command::kFinish; ++c)
        if (e.command_shown(c)) l.push_back(c);
    return l;
}

// Modes 0, 5, 15 and 7: one row of ten digits over the commands.
void digit_family_move(ValueEntry& e, int key) {
    const std::vector<int> cmds = shown_commands(e);
    // The index of the current command within `cmds`. It is only meaningful while the selection is
    // on the command row.
    const auto at = std::find(cmds.begin(), cmds.end(), e.column) - cmds.begin();
    const bool on_row = e.row != kCommandRow;
    switch (key) {
    // Right walks digits 1→10, then goes to the first shown command, through the commands, and
    // from the last one wraps back to digit 1.
    case code::kRight:
        if (on_row && e.column < 10) ++e.column;
        else if (on_row) e.row = kCommandRow, e.column = cmds.front();
        else if (e.column == cmds.back()) e.row = 1, e.column = 1;
        else e.column = cmds[at + 1];
        break;
    // Left mirrors Right: from digit 1 it goes to the last shown command, and from the first
    // command it goes to digit 10.
    case code::kLeft:
        if (on_row && e.column > 1) --e.column;
        else if (on_row) e.row = kCommandRow, e.column = cmds.back();
        else if (e.column == cmds.front()) e.row = 1, e.column = 10;
        else e.column = cmds[at - 1];
        break;
    default:   // up and down both switch between the digits and the commands
        // Digits 1–2 go to LEFT, 3–4 to RIGHT and 5–10 to FINISH, so SPACE and DELETE/NO DATA are
        // never reached vertically. Going back up, LEFT lands on digit 1, RIGHT on digit 3 and
        // anything else on digit 5.
        if (on_row) e.row = kCommandRow, e.column = e.column <= 2 ? 1 : e.column <= 4 ? 2 : command::kFinish;
        else e.row = 1, e.column = e.column == 1 ? 1 : e.column == 2 ? 3 : 5;
        break;
    }
}

// The first shown command at or after `c` (FINISH always shows).
int shown_from(const ValueEntry& e, int c) {
    while (!e.command_shown(c)) ++c;
    // Every caller passes a command from 1 to 5, and FINISH is shown, so the loop above stops at 5
    // at the latest.
    return c;
}

// The text modes, and over the cells that hold characters the position and time modes.
void text_family_move(ValueEntry& e, int key) {
    const std::vector<int> cmds = shown_commands(e);
    const auto at = std::find(cmds.begin(), cmds.end(), e.column) - cmds.begin();
    // Indexed by row number, with slot 0 unused. Letters and symbols have 13 cells in each row,
    // latitude and longitude have 10 and 2, and the default sets have an empty row 2.
    const int len[] = {0, int(e.grid_row(1).size()), int(e.grid_row(2).size())};
    // Clamping puts a column that came from a longer row or a command onto a real cell. For
    // example, moving down from latitude digit 7 to the hemisphere row lands on column 2.
    const auto to_row = [&](int r, int column) {
        if (r == 2 && len[2] == 0) r = 1;   // a row without characters is skipped
        e.row = r;
        e.column = std::clamp(column, 1, len[r]);
    };
    // A command hidden in this mode passes the selection on to the next shown one. In latitude
    // mode SPACE is hidden, so `command_under(5)`, which is 3, ends on DELETE/NO DATA.
    const auto to_commands = [&](int command) { e.row = kCommandRow, e.column = shown_from(e, command); };
    switch (key) {
    // Right runs through row 1, then row 2 if it has characters, then the commands. From the last
    // command it wraps to row 1, cell 1.
    case code::kRight:
        if (e.row == kCommandRow) {
            if (e.column == cmds.back()) to_row(1, 1);
            else e.column = cmds[at + 1];
        } else if (e.column < len[e.row]) {
            ++e.column;
        } else if (e.row == 1 && len[2] > 0) {
            to_row(2, 1);
        } else {
            to_commands(cmds.front());
        }
        break;
    // Left from cell 1 of either row goes straight to the last command. Left from the first
    // command asks for row 1, column 10, which the clamp keeps at 10 even when the row has 13
    // letters.
    case code::kLeft:
        if (e.row == kCommandRow) {
            if (e.column == cmds.front()) to_row(1, 10);
            else e.column = cmds[at - 1];
        } else if (e.column > 1) {
            --e.column;
        } else {
            to_commands(cmds.back());
        }
        break;
    // Down from a single-row set or from row 2 drops onto the command under the column. From the
    // commands it returns to row 1 above the command.
    case code::kDown:
        if (e.row == kCommandRow) to_row(1, column_over(e.column));
        else if (e.row == 1 && len[2] > 0) to_row(2, e.column);
        else to_commands(command_under(e.column));
        break;
    case code::kUp:
        // Up from the commands aims at row 2, and `to_row` falls back to row 1 when row 2 is
        // empty. Up from row 1 wraps onto the commands.
        if (e.row == kCommandRow) to_row(2, column_over(e.column));
        else if (e.row == 2) to_row(1, e.column);
        else to_commands(command_under(e.column));
        break;
    default: break;
    }
}

// Modes 1–3. Only these start with `typing` set, and they also show DELETE/NO DATA.
bool position_mode(int mode) { return mode >= entry_mode::kLatitude && mode <= entry_mode::kTime; }
}  // namespace

ValueEntry ValueEntry::make(int mode, const QString& title, const QString& prompt, const QString& text,
                            const QString& pattern) {
    // `blank_text` keeps the starting text for NO DATA. The unnumbered loop below skips fixed
    // template characters; if none before the end is editable, the cursor stops on the last
    // position.
    ValueEntry e{.title = title, .prompt = prompt, .text = text, .pattern = pattern, .blank_text = text, .mode = mode};
    while (e.cursor < e.pattern.size() && !e.editable(e.cursor)) ++e.cursor;
    // Outside latitude, longitude and time, digits typed on the keyboard are ignored by `key`.
    e.typing = position_mode(mode);
    return e;
}

// The two groups of three that `next_set_mode` cycles through.
bool ValueEntry::text_mode() const { return (mode >= 4 && mode <= 6) || (mode >= 14 && mode <= 16); }

// The set is chosen by the units digit, so 14 and 16 reuse letters and symbols, and 15 falls to
// the single digit row like modes 0, 3 and 7.
QString ValueEntry::grid_row(int r) const {
    switch (mode % 10) {
    case entry_mode::kLatitude: return r == 1 ? kDigitRow : QStringLiteral("NS");
    case entry_mode::kLongitude: return r == 1 ? kDigitRow : QStringLiteral("EW");
    case entry_mode::kLetters: return r == 1 ? QStringLiteral("ABCDEFGHIJKLM") : QStringLiteral("NOPQRSTUVWXYZ");
    case entry_mode::kSymbols: return r == 1 ? QStringLiteral("!\"#$%&'()*+,-") : QStringLiteral("./[\\]^_:;<=>?");
    default: return r == 1 ? kDigitRow : QString();
    }
}

// SPACE shows only in text modes. DELETE/NO DATA also shows in the position modes and mode 7.
// LEFT, RIGHT and FINISH always show, and anything outside 1–5 never does.
bool ValueEntry::command_shown(int c) const {
    if (c == command::kSpace) return text_mode();
    if (c == command::kDeleteOrNoData) return text_mode() || position_mode(mode) || mode == entry_mode::kWithNoId;
    return c >= command::kLeft && c <= command::kFinish;
}

// Positions are 1-based. Out-of-range positions return false, which lets the cursor scans and
// `put` probe past either end.
bool ValueEntry::editable(int position) const {
    if (position < 1 || position > pattern.size()) return false;
    const QChar p = pattern[position - 1];
    return p == '9' || p == 'C' || p == 'H';
}

void ValueEntry::move(int key) {
    // Modes 0, 7, 5 and 15 walk the digit row. All other modes, including latitude, longitude and
    // time, use the text-family walk.
    const bool digit_family = mode == entry_mode::kMmsi || mode == entry_mode::kWithNoId || mode % 10 == entry_mode::kDigits;
    if (digit_family) digit_family_move(*this, key);
    else text_family_move(*this, key);
}

// A refused character leaves both the text and the cursor alone. `text` must be at least as long
// as `pattern`, since writing indexes it at `cursor - 1`.
void ValueEntry::put(QChar ch) {
    if (!editable(cursor)) return;
    const QChar p = pattern[cursor - 1];
    const bool fits = p == 'C' || (p == '9' && ch.isDigit()) || (p == 'H' && ch.isLetter());
    if (!fits) return;
    text[cursor - 1] = ch;
    // After the last editable position the cursor stays put and the selection jumps to FINISH.
    // With pattern "99.9", for example, writing position 4 finds no position 5, so one more ENT
    // finishes.
    int next = cursor + 1;
    while (next <= pattern.size() && !editable(next)) ++next;
    if (next > pattern.size()) row = kCommandRow, column = command::kFinish;
    else cursor = next;
}

ValueEntry::Action ValueEntry::key(int key) {
    // Keyboard digits always return None and are written only while typing and on a '9' position.
    // 'C' and 'H' positions can be filled only from the grid.
    if (key >= '0' && key <= '9') {
        if (typing && editable(cursor) && pattern[cursor - 1] == '9') put(QChar(key));
        return Action::None;
    }
    switch (key) {
    case code::kUp: case code::kDown: case code::kLeft: case code::kRight: move(key); return Action::None;
    case code::kSoft1: return Action::Exit;
    case code::kSoft1 + 1: case code::kClear: return Action::Back;
    // Soft key 4 switches character sets in text modes; otherwise the break falls through to the
    // ENT handling below.
    case code::kSoft1 + 3:
        if (!text_mode()) break;   // otherwise ENT
        mode = next_set_mode(mode);
        // The selection goes back to the first cell because the row lengths differ between sets.
        row = 1, column = 1;
        return Action::None;
    case code::kEnt: break;
    default: return Action::None;
    }
    // ENT on a grid cell writes that cell's character, after checking the column against the set
    // length.
    if (row != kCommandRow) {
        const QString set = grid_row(row);
        if (column >= 1 && column <= set.size()) put(set[column - 1]);
        return Action::None;
    }
    // On the command row, `column` holds the command number.
    switch (column) {
    // LEFT and RIGHT move the cursor to the nearest editable position in that direction and leave
    // it where it is when there is none.
    case command::kLeft:
        for (int p = cursor - 1; p >= 1; --p)
            if (editable(p)) { cursor = p; break; }
        break;
    case command::kRight:
        for (int p = cursor + 1; p <= pattern.size(); ++p)
            if (editable(p)) { cursor = p; break; }
        break;
    case command::kSpace: put(' '); break;
    case command::kDeleteOrNoData:
        if (text_mode()) {
            // Removes the character before the cursor and pads the end with a space, so the text
            // keeps the template's length. For example, "AB C" with the cursor at 3 becomes "A C "
            // with the cursor at 2.
            if (cursor > 1) {
                text.remove(cursor - 2, 1);
                text += ' ';
                --cursor;
            }
        } else {
            *this = [&] {
                ValueEntry fresh = make(mode, title, prompt, blank_text, pattern);
                fresh.row = row, fresh.column = column, fresh.typing = typing;
                return fresh;
            }();
        }
        break;
    // The caller then reads `text`; this function returns nothing else.
    case command::kFinish: return Action::Finish;
    default: break;
    }
    return Action::None;
}

// ---- drawing ---------------------------------------------------------------------

namespace {
// Indexed by grid row number, with slot 0 unused. Each row is 15 px high, starting at these y
// values.
constexpr int kRowY[] = {0, 40, 55};
constexpr int kCommandY = 71;
// Text starts at x 98 with 8 px per character, so the cursor cell sits at x 98 + 8 × (cursor − 1).
constexpr int kTextX = 98, kCell = 8;
}  // namespace

void draw_value_entry(DisplayCanvas& c, const ValueEntry& e) {
    draw_title_bar(c, e.title, true, true);
    // The soft-key labels receive the mode in text modes and 1 in every other mode.
    draw_fixed_soft_keys(c, e.text_mode() ? e.mode : 1);
    c.text(0, 20, e.prompt, kFixed);
    c.box(span(94, 20, 196, 36));
    c.text(kTextX, 22, e.text, kFixed);
    // The character under the cursor is drawn a second time in background ink to show it inverted.
    if (e.cursor >= 1 && e.cursor <= e.text.size())
        c.text(kTextX + kCell * (e.cursor - 1), 22, e.text.mid(e.cursor - 1, 1), kFixed, Ink::Background, true);

    for (int j = 0; j <= 13; ++j) {
        const bool long_line = j == 0 || j == 2 || j == 4 || j == 13;
        c.line({15 * j + 1, 40}, {15 * j + 1, long_line ? 85 : 70});
    }
    for (int y : {40, 55, 70, 85}) c.line({1, y}, {196, y});
    for (int r = 1; r <= 2; ++r) {
        const QString set = e.grid_row(r);
        for (int k = 1; k <= set.size(); ++k) {
            const bool selected = e.row == r && e.column == k;
            // Cell k spans x 15k−13 to 15k+1; cell 1, for example, covers 2–16, between the lines
            // at 1 and 16.
            if (selected) c.fill(span(15 * k - 13, kRowY[r] + 1, 15 * k + 1, kRowY[r] + 15));
            c.text(15 * k - 11, kRowY[r] + 2, set.mid(k - 1, 1), kFixed, selected ? Ink::Background : Ink::Foreground);
        }
    }

    const auto command_ink = [&](int cmd) { return e.row == kCommandRow && e.column == cmd ? Ink::Background : Ink::Foreground; };
    for (int cmd : {command::kLeft, command::kRight}) {
        // The LEFT cell spans x 2–31 and the RIGHT cell 32–61, each between the long verticals.
        const int cell_left = cmd == command::kLeft ? 2 : 32;
        if (command_ink(cmd) == Ink::Background) c.fill(span(cell_left, 71, cell_left + 29, 85));
        c.symbol(cmd == command::kLeft ? Symbol::ArrowLeft : Symbol::ArrowRight, cmd == command::kLeft ? 12 : 42, kCommandY,
                 command_ink(cmd));
    }
    // Each label clears its own box: FINISH sits inside a thick frame.
    const auto command_text = [&](int cmd, int x, const char* label) {
        c.text(x, kCommandY, QString::fromLatin1(label), sans(8), command_ink(cmd), true);
    };
    // Text modes show SPACE and DELETE. Otherwise mode 7 labels command 4 "NO ID", and the
    // position modes label it "NO DATA"; every other mode leaves that command unlabelled.
    if (e.text_mode()) {
        command_text(command::kSpace, 63, "SPACE");
        command_text(command::kDeleteOrNoData, 103, "DELETE");
    } else if (e.command_shown(command::kDeleteOrNoData)) {
        command_text(command::kDeleteOrNoData, 102, e.mode == entry_mode::kWithNoId ? "NO ID" : "NO DATA");
    }
    // The 3-px frame around the FINISH cell.
    c.box(span(145, 71, 195, 84), 3);
    command_text(command::kFinish, 153, "FINISH");
}

}  // namespace navlo::auklet
