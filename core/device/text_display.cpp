/*
 * Keeps two grids of equal size, the text written by the device and the copy last drawn. redraw()
 * compares them cell by cell and collects the changed cells until the window calls take_dirty().
 * Writes outside the grid are ignored, and char_at reads such cells as blank.
 */
#include "text_display.h"

namespace navlo {

TextDisplay::TextDisplay(int lines, int columns)
    : columns_(columns), text_(lines, QString(columns, ' ')), drawn_(lines, QString(columns, ' ')), blink_(lines, false) {}

void TextDisplay::set_line(int line, const QString& text) {
    if (line < 1 || line > lines()) return;
    text_[line - 1] = text.left(columns_).leftJustified(columns_, ' ');
}

void TextDisplay::insert(int line, const QString& text, int max_len) {
    if (line < 1 || line > lines()) return;
    const QString old = text_[line - 1];
    // Only the first t.size() columns change, e.g. "AB" over "wxyz" gives "AByz".
    QString t = text.left(max_len);
    set_line(line, t + old.mid(t.size()));
}

void TextDisplay::set_char(int line, int column, QChar c) {
    if (line < 1 || line > lines() || column < 1 || column > columns_) return;
    text_[line - 1][column - 1] = c;
}

QChar TextDisplay::char_at(int line, int column) const {
    if (line < 1 || line > lines() || column < 1 || column > columns_) return QChar(' ');
    return text_[line - 1][column - 1];
}

void TextDisplay::invalidate_line(int line) {
    if (line < 1 || line > lines()) return;
    // Filling with QChar(0) makes every cell that does not hold NUL differ, so the whole line is
    // repainted.
    drawn_[line - 1] = QString(columns_, QChar(0));
}

void TextDisplay::reset(const QString& blank_line) {
    for (int l = 1; l <= lines(); ++l) {
        // Stars in the drawn copy against blank_line make each non-star cell dirty on the next
        // redraw.
        drawn_[l - 1] = QString(columns_, '*');
        set_line(l, blank_line);
    }
    clear_blinks();
    underlines_.clear();
    cursor_active_ = false;
    full_repaint_ = true;
}

int TextDisplay::redraw() {
    int changed = 0;
    for (int l = 0; l < lines(); ++l)
        for (int c = 0; c < columns_; ++c)
            if (text_[l][c] != drawn_[l][c]) {
                dirty_.insert({l + 1, c + 1});
                ++changed;
            }
    // Afterwards the copies match the text, so a second redraw with no writes in between returns
    // 0.
    drawn_ = text_;
    return changed;
}

std::set<std::pair<int, int>> TextDisplay::take_dirty() {
    full_repaint_ = false;
    return std::exchange(dirty_, {});
}

void TextDisplay::set_blink(int line, bool on) {
    if (line >= 1 && line <= lines()) blink_[line - 1] = on;
}

void TextDisplay::clear_blinks() { blink_.fill(false); }

void TextDisplay::add_underline(int line, int column, int count) { underlines_.push_back({line, column, count}); }

}  // namespace navlo
