/*
 * Splits menu item strings, keeps a list's scroll state in bounds, turns keys into list actions
 * and draws the visible rows. Each entry of the style table fixes the visible rows, the text and
 * fill positions, and whether fixed soft keys, envelopes or split text apply. list_key moves the
 * ListState and then calls keep_inside, and draw_list reads that same state to pick the rows and
 * the selected one. Item marks are stripped in a fixed order before the label is drawn: envelope
 * letter, leading "~", trailing ">", then the "^" value.
 */
#include "list_menu.h"

#include "display_primitives.h"
#include "kv_device.h"

#include <algorithm>

namespace navlo::auklet {

namespace {
// One entry of kStyles, chosen by ListMenu::style; its rows is what ListMenu::rows() returns.
struct StyleDef {
    int rows;
    int text_x;
    int fill_x;          // the selected row's fill starts here
    bool soft_keys;      // fixed "EXIT", "BACK", "ENT"
    bool envelopes;      // items begin with "R" or "U"
    bool split;          // first five characters at the text x, the rest at x 55
};
constexpr StyleDef kStyles[] = {
    {5, 70, 70, false, false, false},
    {4, 5, 5, true, false, false},
    {4, 20, 3, true, true, false},
    {4, 20, 3, false, true, true},
    {4, 20, 3, false, false, false},
    {3, 16, 16, false, false, false},
    {4, 20, 3, false, false, true},
};
constexpr int kValueRight = 175, kTriangleX = 180, kMarkX = 5, kSplitX = 55;

// A style outside 0..6 is clamped to the nearest end of the table, so it never reads past it.
const StyleDef& style_of(const ListMenu& m) { return kStyles[std::clamp(m.style, 0, 6)]; }
// Rows are 16 pixels apart with a 1-pixel offset and start one row down, or two in style 5 to
// leave room for the subtitle: row 0 is at y 17, or y 33 in style 5.
int row_y(const ListMenu& m, int row) { return 16 * (row + (m.style == 5 ? 2 : 1)) + 1; }
}  // namespace

// An empty string gives no items, and "a|b|" gives a and b because the trailing empty piece is
// dropped; an empty piece in the middle, as in "a||b", stays as an empty item.
QStringList menu_items(const QString& items) {
    if (items.isEmpty()) return {};
    QStringList l = items.split('|');
    if (l.back().isEmpty()) l.removeLast();
    return l;
}

int ListMenu::rows() const { return style_of(*this).rows; }

// last is never below min_index, so an empty list clamps both fields to min_index. Example: 10
// items, 4 rows, selected 9, first 2 gives first 9 - 4 + 1 = 6, so rows 6..9 show the selection.
void keep_inside(const ListMenu& m, ListState& s) {
    const int last = std::max(m.min_index, m.count() - 1);
    s.selected = std::clamp(s.selected, m.min_index, last);
    s.first = std::clamp(s.first, m.min_index, last);
    if (s.selected < s.first) s.first = s.selected;
    if (s.selected >= s.first + m.rows()) s.first = s.selected - m.rows() + 1;
}

ListKey list_key(const ListMenu& m, ListState& s, int key) {
    switch (key) {
    case code::kUp:
        // Up moves within the visible rows first; only from the top row does the window scroll,
        // and it stops at min_index so items above it stay unselectable.
        if (s.selected > s.first) --s.selected;
        else if (s.first > m.min_index) --s.first, --s.selected;
        break;
    case code::kDown:
        // Down stops at the last item, and the window scrolls by one when the selection passes the
        // bottom row.
        if (s.selected < m.count() - 1) {
            ++s.selected;
            if (s.selected >= s.first + m.rows()) ++s.first;
        }
        break;
    // Action keys and unknown keys return without touching the state; only the two moves reach
    // keep_inside.
    case code::kEnt: case code::kSoft1 + 3: return ListKey::Open;
    case code::kSoft1: return ListKey::Exit;
    case code::kSoft1 + 1: case code::kClear: return ListKey::Back;
    default: return ListKey::None;
    }
    keep_inside(m, s);
    return ListKey::Moved;
}

void draw_list(DisplayCanvas& c, const ListMenu& m, const ListState& s) {
    const StyleDef& st = style_of(m);
    draw_title_bar(c, m.title, true, st.soft_keys);
    if (st.soft_keys) draw_fixed_soft_keys(c, 1);
    if (m.style == 5) {
        c.text(5, 18, m.subtitle, sans(8));
        c.box(QRect(4, 32, kDisplayWidth - 8, kDisplayHeight - 58));
    }
    const DisplayFont font = sans(8);
    for (int row = 0; row < m.rows() && s.first + row < m.count(); ++row) {
        const int i = s.first + row, y = row_y(m, row);
        const bool selected = i == s.selected;
        const Ink ink = selected ? Ink::Background : Ink::Foreground;
        // The fill ends 2 pixels short of the right edge, or 12 in style 5 so it stays inside the
        // box.
        if (selected) c.fill(span(st.fill_x, y, kDisplayWidth - (m.style == 5 ? 12 : 2), y + 16));
        QString item = m.items[i];
        // The first character is removed in envelope styles even when it is neither R nor U.
        if (st.envelopes && !item.isEmpty()) {
            if (item[0] == 'R') c.symbol(Symbol::OpenEnvelope, kMarkX, y + 2, ink);
            if (item[0] == 'U') c.symbol(Symbol::ClosedEnvelope, kMarkX, y + 2, ink);
            item.remove(0, 1);
        }
        if (item.startsWith('~')) {
            c.symbol(Symbol::CheckMark, kMarkX, y, ink);
            item.remove(0, 1);
        }
        if (item.endsWith('>')) {
            c.symbol(Symbol::TriangleRight, kTriangleX, y + 1, ink);
            item.chop(1);
        }
        // Only the first "^" splits; everything after it is drawn right-aligned to end at x 175.
        const int caret = item.indexOf('^');
        if (caret >= 0) {
            c.right_text(kValueRight, y, item.mid(caret + 1), font, ink);
            item.truncate(caret);
        }
        if (st.split) {
            c.text(st.text_x, y, item.left(5), font, ink);
            if (item.size() > 5) c.text(kSplitX, y, item.mid(5), font, ink);
        } else {
            c.text(st.text_x, y, item, font, ink);
        }
    }
}

}  // namespace navlo::auklet
