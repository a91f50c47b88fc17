/*
 * Renders the controller from a ControllerFace, a snapshot that ControllerFace::of takes of the
 * device: panel, both display bands with their characters, the edit cursor and every key.
 * changed_region compares two snapshots and returns only the bands, cursor block and key boxes
 * that differ, so a repaint can be limited to them. Keys are drawn either raised with a bevel that
 * goes away when pressed, or flat as printed foil.
 */
#include "controller_painter.h"

#include "controller_layout.h"
#include "device/display_chars.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

namespace navlo::skua {

namespace {

const QColor kSilver(192, 192, 192), kGray(128, 128, 128), kOlive(128, 128, 0);
const QColor kRed(255, 0, 0), kMaroon(128, 0, 0);

// Keys of this kind carry one centred label; the others get a face label on the right and small
// labels at top and bottom.
bool named_key(int code) { return code == kNext || code >= kEnt; }

// Text whose cell top is at `top` (the y the drawing places it by).
void text_at(QPainter& p, int x, int top, const QString& s) { p.drawText(x, top + p.fontMetrics().ascent(), s); }

void paint_labels(QPainter& p, int code, QPoint at) {
    const KeyLabels& l = key_labels()[std::size_t(code - 1)];
    const int x = at.x(), y = at.y();
    // White on the red SOS key, black on every other key.
    p.setPen(code == kSos ? Qt::white : Qt::black);
    const QString face = QString::fromLatin1(l.face);
    if (named_key(code)) {
        // 33 is half the 66-pixel key width, so the label is centred on the key.
        text_at(p, x + 33 - p.fontMetrics().horizontalAdvance(face) / 2, y + 7, face);
        return;
    }
    text_at(p, x + 41, y + 7, face);
    text_at(p, x + 4, y + 2, QString::fromLatin1(l.top));
    text_at(p, x + 5, y + 18, QString::fromLatin1(l.bottom));
}

void paint_three_d(QPainter& p, int code, bool pressed) {
    const QPoint o = key_origin(code);
    const int x = o.x(), y = o.y();
    const bool sos = code == kSos;
    // Point-built rectangles are inclusive: the fill covers x..x+65, y..y+32, leaving the outer
    // line on x+66 and y+33 to the black frame.
    p.fillRect(QRect(QPoint(x, y), QPoint(x + 65, y + 32)), sos ? kRed : kSilver);
    p.setPen(Qt::black);
    p.drawPolyline(QPolygon({QPoint(x, y), QPoint(x, y + 33), QPoint(x + 66, y + 33), QPoint(x + 66, y), QPoint(x, y)}));
    // A raised key gets a light top-left edge and a dark bottom-right edge; a pressed key loses
    // both and its labels move one pixel down and right.
    if (!pressed) {
        p.setPen(Qt::white);
        p.drawPolyline(QPolygon({QPoint(x + 1, y + 32), QPoint(x + 1, y + 1), QPoint(x + 65, y + 1)}));
        p.setPen(sos ? kMaroon : kGray);
        p.drawPolyline(QPolygon({QPoint(x + 1, y + 32), QPoint(x + 65, y + 32), QPoint(x + 65, y + 1)}));
    }
    paint_labels(p, code, pressed ? o + QPoint(1, 1) : o);
}

// A foil key is printed once; pressing it changes nothing that shows.
void paint_foil(QPainter& p, int code) {
    const QPoint o = key_origin(code);
    const int x = o.x(), y = o.y();
    // The white frame starts one pixel left of and above the key origin, which is why
    // changed_region widens each key box by one pixel on those sides.
    p.fillRect(QRect(QPoint(x - 1, y - 1), QPoint(x + 66, y + 33)), Qt::white);
    p.fillRect(QRect(QPoint(x + 2, y + 2), QPoint(x + 63, y + 30)), code == kSos ? kRed : kOlive);
    paint_labels(p, code, o - QPoint(1, 1));
}

// Character 26 of line 1: an arrow pointing right, as wide as the cell.
void paint_arrow(QPainter& p, const QRect& cell) {
    // The shaft is three pixels tall, ten pixels below the cell top, and stops four pixels short
    // of the tip, where the five-pixel head begins.
    const int mid = cell.top() + 10, left = cell.left() + 1, tip = cell.right() - 1;
    p.fillRect(QRect(QPoint(left, mid - 1), QPoint(tip - 4, mid + 1)), Qt::black);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPolygon(QPolygon({QPoint(tip, mid), QPoint(tip - 5, mid - 5), QPoint(tip - 5, mid + 5)}));
    // The brush is cleared so that later shapes are not filled black.
    p.setBrush(Qt::NoBrush);
}

void paint_line(QPainter& p, int line, const QString& text) {
    p.setPen(Qt::black);
    // Characters past kDisplayColumns are not drawn.
    for (int i = 1; i <= std::min<int>(kDisplayColumns, int(text.size())); ++i) {
        const QChar c = text[i - 1];
        const QRect cell = display_cell(line, i);
        // A block character fills its cell less one pixel at the sides and top and three at the
        // bottom.
        if (c == kBlockChar) p.fillRect(cell.adjusted(1, 1, -1, -3), Qt::black);
        else if (line == 1 && c == kArrow) paint_arrow(p, cell);
        else if (c != QChar(' ')) text_at(p, 14 * i + 6 - p.fontMetrics().horizontalAdvance(c) / 2, cell.top(), QString(c));
    }
}

// An empty rectangle when the cursor is off, so two faces with the cursor off compare equal here
// whatever line and column they store.
QRect cursor_of(const ControllerFace& f) { return f.cursor ? cursor_block(f.cursor_line, f.cursor_column) : QRect(); }

}  // namespace

ControllerFace ControllerFace::of(const SkuaDevice& device) {
    ControllerFace f;
    const TextDisplay& d = device.display();
    for (int l = 1; l <= kDisplayLines; ++l) f.lines[std::size_t(l - 1)] = d.drawn(l);
    // Bit 0 stays unused; key k is bit k.
    for (int k = 1; k <= kKeyCount; ++k) f.pressed[std::size_t(k)] = device.key_drawn_pressed(k);
    f.dark = device.dark_phase();
    // A cursor past the last column is not shown.
    f.cursor = d.cursor_active() && d.cursor_column() <= kDisplayColumns;
    f.cursor_line = d.cursor_line();
    f.cursor_column = d.cursor_column();
    return f;
}

QFont controller_font() {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(16);
    f.setBold(true);
    return f;
}

void paint_key(QPainter& p, int code, bool pressed, bool three_d) {
    p.setFont(controller_font());
    if (three_d) paint_three_d(p, code, pressed);
    else paint_foil(p, code);
}

// Order matters: the cursor is filled over the line text and the keys are painted last. In the
// dark phase the bands stay plain.
void paint_controller(QPainter& p, const ControllerLook& look, const ControllerFace& face) {
    p.fillRect(QRect(QPoint(0, 0), kControllerSize), look.panel);
    p.setFont(controller_font());
    for (int l = 1; l <= kDisplayLines; ++l) {
        p.fillRect(display_band(l), look.display);
        if (!face.dark) paint_line(p, l, face.lines[std::size_t(l - 1)]);
    }
    if (face.cursor) p.fillRect(cursor_of(face), Qt::black);
    for (int k = 1; k <= kKeyCount; ++k) paint_key(p, k, face.pressed[std::size_t(k)], look.three_d);
}

QRegion changed_region(const ControllerFace& before, const ControllerFace& after) {
    QRegion r;
    for (int l = 1; l <= kDisplayLines; ++l)
        if (before.dark != after.dark || before.lines[std::size_t(l - 1)] != after.lines[std::size_t(l - 1)])
            r += display_band(l);
    // Because cursor_of gives an empty rectangle for an off cursor, moving, showing or hiding the
    // block all land here.
    if (cursor_of(before) != cursor_of(after)) {
        // The line under the old block is drawn again with it.
        if (before.cursor) r += display_band(before.cursor_line);
        if (after.cursor) r += cursor_of(after);
    }
    for (int k = 1; k <= kKeyCount; ++k)
        if (before.pressed[std::size_t(k)] != after.pressed[std::size_t(k)]) r += key_box(k).adjusted(-1, -1, 0, 0);
    return r;
}

}  // namespace navlo::skua
