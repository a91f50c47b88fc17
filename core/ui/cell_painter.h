// Paints a character display's drawn lines cell by cell: the characters in
// the display font, the pointer and the list mark as shapes, the underlines,
// and the blinking lines and edit cursor in the current blink phase. The
// caller fills the background and owns everything else on the image.
#pragma once

#include "device/text_display.h"

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>

class QFontMetrics;
class QPainter;

namespace navlo {

class CellPainter {
public:
    struct Grid {
        int width = 0, height = 0;   // one cell in pixels
        QPoint origin;               // top left corner of line 1, column 1
    };

    // How a character sits in its cell.
    enum class Placement {
        Centred,      // centred both ways on the cell, at fractional positions
        TopCentred,   // top of the font at the cell's top; centred on whole pixels, never left of the cell
    };

    struct Style {
        QFont font;
        QColor ink = Qt::black;
        Placement placement = Placement::Centred;
        int pointer_size = 12;   // the arrow's width and height
        int pointer_drop = 2;    // how far below the cell's middle the arrow's middle sits
        QSize list_mark{7, 12};  // the triangle, centred in its cell
    };

    // Sets the font to the largest pixel size, from `largest_px` down, at
    // which `columns` x `lines` cells fit into `area`, and returns that grid
    // (its origin at 0, 0). `cell_rule` gives a cell's size in a font; a
    // fallback font that is wider or taller than the intended one thus never
    // lets the grid run out of the image. Where even the smallest size does
    // not fit, the cells are cut to fit.
    using CellRule = std::function<QSize(const QFontMetrics&)>;
    static Grid fit(QFont& font, int largest_px, QSize area, int columns, int lines, const CellRule& cell_rule);

    CellPainter(Grid grid, Style style) : grid_(grid), style_(std::move(style)) {}

    // `second_half`: milliseconds 500..999 of the clock's second. Blinking
    // lines show only then, and the cursor cell is a solid block then; in the
    // first half the cursor cell shows its character.
    void paint(QPainter& p, const TextDisplay& d, bool second_half) const;

    // The cell of a character, line and column from 1.
    QRect cell(int line, int column) const;
    const Grid& grid() const { return grid_; }
    const Style& style() const { return style_; }

private:
    void draw_char(QPainter& p, QChar ch, const QRect& cell) const;
    void draw_pointer(QPainter& p, const QRect& cell) const;
    void draw_list_mark(QPainter& p, const QRect& cell) const;

    Grid grid_;
    Style style_;
};

}  // namespace navlo
