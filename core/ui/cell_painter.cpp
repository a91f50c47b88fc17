/*
 * Lays out and paints a text display made of character cells. fit picks the largest font size
 * whose cells fit the area, cell maps 1-based line and column to a rectangle in grid_, and paint
 * draws the characters, underlines and cursor of a TextDisplay with style_. The second_half flag
 * is the blink phase: blinking lines and the cursor appear only when it is true. The pointer and
 * list-mark characters are drawn as filled shapes rather than glyphs.
 */
#include "cell_painter.h"

#include "device/display_chars.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <iterator>

namespace navlo {

// Tries each size from largest_px down to 6 and stops at the first whose cells fit. If none fits,
// the font is left at 6 px and the cell is cut to the area, e.g. 40 columns across 400 px allow at
// most 10 px per cell. The origin is left at (0, 0).
CellPainter::Grid CellPainter::fit(QFont& font, int largest_px, QSize area, int columns, int lines,
                                   const CellRule& cell_rule) {
    constexpr int kSmallestPx = 6;
    QSize cell;
    for (int px = largest_px; px >= kSmallestPx; --px) {
        font.setPixelSize(px);
        cell = cell_rule(QFontMetrics(font));
        if (columns * cell.width() <= area.width() && lines * cell.height() <= area.height()) break;
    }
    // Even the smallest size of a very wide font keeps to the area.
    return Grid{std::min(cell.width(), area.width() / columns), std::min(cell.height(), area.height() / lines), {}};
}

QRect CellPainter::cell(int line, int column) const {
    return QRect(grid_.origin + QPoint((column - 1) * grid_.width, (line - 1) * grid_.height),
                 QSize(grid_.width, grid_.height));
}

void CellPainter::paint(QPainter& p, const TextDisplay& d, bool second_half) const {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(style_.font);
    p.setPen(style_.ink);
    for (int l = 1; l <= d.lines(); ++l) {
        // In the first half, blinking lines are not drawn at all.
        if (d.blinks(l) && !second_half) continue;
        const QString text = d.drawn(l);
        // Characters past either the display's column count or the text's length are skipped.
        for (int c = 1; c <= d.columns() && c <= text.size(); ++c) draw_char(p, text[c - 1], cell(l, c));
    }
    for (const TextDisplay::Underline& u : d.underlines()) {
        // Just below the line, one short of the cell so neighbours stay apart.
        const int y = grid_.origin.y() + u.line * grid_.height - 1;
        // A cell 10 px wide gives a bar of 10 - 1 = 9 px; a cell 25 px wide gives 25 - 2 = 23 px.
        const int length = grid_.width - std::max(1, grid_.width / 10);
        for (int i = 0; i < u.count; ++i)
            p.fillRect(QRect(grid_.origin.x() + (u.column + i) * grid_.width, y, length, 2), style_.ink);
    }
    // The cursor is a filled cell, shown only in the second half.
    if (d.cursor_active() && second_half) p.fillRect(cell(d.cursor_line(), d.cursor_column()), style_.ink);
    p.restore();
}

void CellPainter::draw_char(QPainter& p, QChar ch, const QRect& cell) const {
    // Blanks and null characters draw nothing, so their cells keep the background.
    if (ch == ' ' || ch.isNull()) return;
    if (ch == kPointerChar) return draw_pointer(p, cell);
    if (ch == kListMarkChar) return draw_list_mark(p, cell);
    const QString s(ch);
    if (style_.placement == Placement::Centred) {
        p.drawText(cell, Qt::AlignHCenter | Qt::AlignVCenter, s);
        return;
    }
    // Otherwise the glyph is centred by its advance but never starts left of the cell, and its
    // baseline lies one ascent below the cell's top.
    const QFontMetrics fm(style_.font);
    const int x = cell.left() + std::max(0, (cell.width() - fm.horizontalAdvance(ch)) / 2);
    p.drawText(QPoint(x, cell.top() + fm.ascent()), s);
}

void CellPainter::draw_pointer(QPainter& p, const QRect& cell) const {
    // A shaft and a head pointing right, centred in the cell and dropped a little.
    const double s = style_.pointer_size;
    // o is the top-left corner of an s-by-s square centred in the cell; the outline points are
    // fractions of s, with a shaft from 0.35 to 0.65 in height and a head from x 0.55 to its tip
    // at (1, 0.5).
    const QPointF o(cell.left() + (cell.width() - s) / 2, cell.top() + (cell.height() - s) / 2 + style_.pointer_drop);
    static constexpr QPointF kOutline[] = {{0, 0.35}, {0.55, 0.35}, {0.55, 0.1}, {1, 0.5},
                                           {0.55, 0.9}, {0.55, 0.65}, {0, 0.65}};
    QPainterPath arrow;
    arrow.moveTo(o + kOutline[0] * s);
    for (std::size_t i = 1; i < std::size(kOutline); ++i) arrow.lineTo(o + kOutline[i] * s);
    arrow.closeSubpath();
    p.fillPath(arrow, style_.ink);
}

void CellPainter::draw_list_mark(QPainter& p, const QRect& cell) const {
    // Whole pixels keep the upright edge sharp; only the slanted edges are smoothed.
    const QSize m = style_.list_mark;
    // The triangle points right, from the top-left corner to a tip at half height and back to the
    // bottom-left corner; it is centred in the cell but never starts left of it.
    const QPoint top_left(cell.left() + std::max(0, (cell.width() - m.width()) / 2),
                          cell.top() + (cell.height() - m.height()) / 2);
    QPainterPath triangle;
    triangle.moveTo(top_left);
    triangle.lineTo(top_left + QPointF(m.width(), m.height() / 2.0));
    triangle.lineTo(top_left + QPoint(0, m.height()));
    triangle.closeSubpath();
    p.fillPath(triangle, style_.ink);
}

}  // namespace navlo
