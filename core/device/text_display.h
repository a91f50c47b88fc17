// A character display as the devices have it: a grid of lines of fixed
// width, the texts written by the device and the texts last drawn. A redraw
// touches only the cells that differ; blinking lines and the edit cursor are
// flagged here and painted by the window in the blink phase.
#pragma once

#include <QString>
#include <QVector>
#include <set>
#include <utility>

namespace navlo {

class TextDisplay {
public:
    TextDisplay(int lines, int columns);

    int lines() const { return int(text_.size()); }
    int columns() const { return columns_; }

    // Lines are numbered from 1; a text is cut to the width or padded with blanks.
    void set_line(int line, const QString& text);
    QString line(int line) const { return text_.value(line - 1); }
    QString drawn(int line) const { return drawn_.value(line - 1); }
    // Overwrites the start of a line and keeps the rest.
    void insert(int line, const QString& text, int max_len);
    void set_char(int line, int column, QChar c);   // column from 1
    QChar char_at(int line, int column) const;

    // Marks the drawn copy of a line as different, so the next redraw repaints it.
    void invalidate_line(int line);
    // Every drawn copy becomes "*********************" and every line blanks:
    // the next redraw paints the whole display.
    void reset(const QString& blank_line);

    // Compares every line with its drawn copy; the differing cells are added
    // to the cells waiting for paint and the copies updated. Returns the
    // number of cells that changed (0: nothing to draw).
    int redraw();
    // Cells (line, column) changed since the window last painted; it takes them.
    std::set<std::pair<int, int>> take_dirty();
    bool full_repaint_pending() const { return full_repaint_; }
    void request_full_repaint() { full_repaint_ = true; }

    void set_blink(int line, bool on);
    bool blinks(int line) const { return blink_.value(line - 1); }
    bool any_blink() const { return blink_.contains(true); }
    void clear_blinks();

    // Underlines drawn below a line: (line, first column from 0, count).
    struct Underline {
        int line, column, count;
    };
    void add_underline(int line, int column, int count);
    const QVector<Underline>& underlines() const { return underlines_; }
    void clear_underlines() { underlines_.clear(); }

    // The edit cursor of a value entry.
    void set_cursor(int line, int column) { cursor_line_ = line, cursor_column_ = column; }
    void set_cursor_active(bool on) { cursor_active_ = on; }
    bool cursor_active() const { return cursor_active_; }
    int cursor_line() const { return cursor_line_; }
    int cursor_column() const { return cursor_column_; }

private:
    int columns_;
    QVector<QString> text_, drawn_;
    QVector<bool> blink_;
    QVector<Underline> underlines_;
    std::set<std::pair<int, int>> dirty_;
    bool full_repaint_ = true;
    int cursor_line_ = 1, cursor_column_ = 1;
    bool cursor_active_ = false;
};

}  // namespace navlo
