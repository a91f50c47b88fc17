/*
 * Turns a display list into a two-colour QImage of the display's size. OpPainter first fills the
 * background, then replays each operation in list order, so later operations paint over earlier
 * ones. The foreground ink is black; the background is white in black-and-white mode and yellow
 * otherwise, and each operation's Ink picks one of the two. DisplayPainter::update keeps the last
 * list and colour mode, repaints only when either differs and counts each repaint.
 */
#include "display_painter.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

#include <vector>

namespace navlo::auklet {

namespace {

// Fixed-face text is laid out on this grid, not by the font's own advance, so n characters are
// always 8·n pixels wide.
constexpr int kCell = 8;           // width of a character of the monospaced face
constexpr int kFixedPixels = 12;   // its one size

// Without anti-aliasing and with full hinting, glyph edges get no in-between shades. The fixed
// face ignores f.points and always uses 12 pixels.
QFont display_font(const DisplayFont& f) {
    QFont font(f.face == Face::Fixed ? QStringLiteral("DejaVu Sans Mono") : QStringLiteral("Liberation Sans"));
    font.setPixelSize(f.face == Face::Fixed ? kFixedPixels : points_to_pixels(f.points));
    font.setBold(f.bold);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// Threshold used when sampling pictures: a grey value of 127 counts as ink, 128 does not.
bool dark(QRgb c) { return qGray(c) < 128; }

class OpPainter {
public:
    OpPainter(QImage& image, bool black_white, const PictureStore& pictures)
        : image_(image), fg_(Qt::black), bg_(black_white ? QColor(Qt::white) : kDisplayYellow), pictures_(pictures) {}

    void run(const DisplayList& list) {
        image_.fill(bg_);
        for (const DrawOp& op : list) draw(op);
    }

private:
    QColor ink(Ink i) const { return i == Ink::Foreground ? fg_ : bg_; }
    // The opposite colour, used as the box behind filled text.
    QColor other(Ink i) const { return i == Ink::Foreground ? bg_ : fg_; }

    void draw(const DrawOp& op) {
        switch (op.kind) {
        // Clear fills the whole image with the op's ink, so a Clear in background ink empties the
        // display.
        case DrawOp::Kind::Clear: image_.fill(ink(op.ink)); break;
        case DrawOp::Kind::Text: text(op); break;
        case DrawOp::Kind::Line: {
            QPainter p(&image_);
            // Pens wider than one pixel get square caps so the ends reach past both points; with a
            // one-pixel pen the end point is set by drawPoint below, so both ends are included.
            p.setPen(QPen(ink(op.ink), op.pen, Qt::SolidLine, op.pen > 1 ? Qt::SquareCap : Qt::FlatCap));
            p.drawLine(op.at, op.to);
            if (op.pen == 1) p.drawPoint(op.to);
            break;
        }
        case DrawOp::Kind::Box: {
            QPainter p(&image_);
            p.setPen(ink(op.ink));
            // A pen of n pixels: n one-pixel frames from the edge inwards.
            for (int i = 0; i < op.pen; ++i) p.drawRect(op.rect.adjusted(i, i, -i - 1, -i - 1));
            break;
        }
        case DrawOp::Kind::Fill: QPainter(&image_).fillRect(op.rect, ink(op.ink)); break;
        case DrawOp::Kind::Picture: picture(op); break;
        case DrawOp::Kind::FloodFill: flood_fill(op.at, op.limit, ink(op.ink)); break;
        case DrawOp::Kind::Symbol: symbol(op); break;
        }
    }

    void text(const DrawOp& op) {
        QPainter p(&image_);
        const QFont font = display_font(op.font);
        p.setFont(font);
        const QFontMetrics m(font);
        const bool fixed = op.font.face == Face::Fixed;
        // For example, five fixed-face characters are 40 pixels wide; proportional text uses its
        // measured advance.
        const int width = fixed ? kCell * int(op.text.size()) : m.horizontalAdvance(op.text);
        // Centred wins over right-aligned, and at.x is the centre, the right edge or the left
        // edge. Example: 40-pixel text centred at x=100 starts at 80.
        const int left = op.centred ? op.at.x() - width / 2 : op.right_aligned ? op.at.x() - width : op.at.x();
        // The box is the text's width by the font's full height, in the other ink, so the text
        // stays readable on either background.
        if (op.filled) p.fillRect(QRect(left, op.at.y(), width, m.height()), other(op.ink));
        p.setPen(ink(op.ink));
        // at.y is the top of the text; the baseline lies one ascent below it.
        const int baseline = op.at.y() + m.ascent();
        if (!fixed) return p.drawText(left, baseline, op.text);
        // Example: a glyph 6 pixels wide at index i is drawn at left + 8·i + (8−6)/2 = left + 8·i
        // + 1.
        for (int i = 0; i < op.text.size(); ++i) {
            const QString ch = op.text.mid(i, 1);
            // Centred in its cell: the stand-in face is a little narrower than the cell.
            p.drawText(left + kCell * i + (kCell - m.horizontalAdvance(ch)) / 2, baseline, ch);
        }
    }

    // Stretched into the rectangle; a target pixel is dark when any pixel of
    // the picture under it is, so thin lines survive the shrinking.
    void picture(const DrawOp& op) {
        const QImage& src = pictures_.picture(op.picture);
        // The visible target area is clipped to the image; the scale factors still use the
        // unclipped rect.
        const QRect r = op.rect.intersected(image_.rect());
        // An empty rect returns here, before its zero width or height could be divided by below.
        if (src.isNull() || op.rect.isEmpty()) return;
        // These are source pixels per target pixel; for example, a 40-pixel-wide picture in a
        // 20-pixel rect gives sx = 2.
        const double sx = double(src.width()) / op.rect.width(), sy = double(src.height()) / op.rect.height();
        for (int y = r.top(); y <= r.bottom(); ++y) {
            // y0..y1 are the source rows under target row y, always at least one so enlarging
            // works too. Example: with sy = 2, row 3 covers source rows 6 and 7; with sy = 0.5, it
            // covers row 1.
            const int y0 = int((y - op.rect.top()) * sy), y1 = std::max(y0 + 1, int((y - op.rect.top() + 1) * sy));
            for (int x = r.left(); x <= r.right(); ++x) {
                const int x0 = int((x - op.rect.left()) * sx), x1 = std::max(x0 + 1, int((x - op.rect.left() + 1) * sx));
                bool any = false;
                // Sampling stops at the first dark pixel and never reads past the source's edge.
                for (int v = y0; v < std::min(y1, src.height()) && !any; ++v)
                    for (int u = x0; u < std::min(x1, src.width()) && !any; ++u) any = dark(src.pixel(u, v));
                // Dark output is always fg_, whatever op.ink says. In and_mode, light output
                // leaves the pixel as it was, so the picture only adds ink.
                if (any) image_.setPixel(x, y, fg_.rgb());
                else if (!op.and_mode) image_.setPixel(x, y, bg_.rgb());
            }
        }
    }

    // Scan-line fill of the seed's colour, never outside `limit`.
    void flood_fill(QPoint seed, const QRect& limit, const QColor& colour) {
        // Clipping to the image keeps every pixel read and write below inside it.
        const QRect area = limit.intersected(image_.rect());
        if (!area.contains(seed)) return;
        const QRgb target = image_.pixel(seed), fill = colour.rgb();
        // If the fill equalled the target, no pixel would change, and the same spans would be
        // queued again without end.
        if (target == fill) return;
        std::vector<QPoint> todo{seed};
        while (!todo.empty()) {
            QPoint p = todo.back();
            todo.pop_back();
            // A point may already have been filled by a span handled after it was queued.
            if (image_.pixel(p) != target) continue;
            // The span grows left and right across the target colour but stays inside area.
            int left = p.x(), right = p.x();
            while (left > area.left() && image_.pixel(left - 1, p.y()) == target) --left;
            while (right < area.right() && image_.pixel(right + 1, p.y()) == target) ++right;
            for (int x = left; x <= right; ++x) image_.setPixel(x, p.y(), fill);
            for (int dy : {-1, 1}) {
                const int y = p.y() + dy;
                if (y < area.top() || y > area.bottom()) continue;
                // One seed per run of target pixels in the row above and below: at the span's left
                // end, or wherever the left neighbour is not the target colour.
                for (int x = left; x <= right; ++x)
                    if (image_.pixel(x, y) == target && (x == left || image_.pixel(x - 1, y) != target)) todo.push_back({x, y});
            }
        }
    }

    // Symbols have fixed pixel sizes with op.at as their top-left corner, and are outlined and
    // filled in the op's ink.
    void symbol(const DrawOp& op) {
        QPainter p(&image_);
        const QColor c = ink(op.ink);
        p.setPen(c);
        p.setBrush(c);
        const int x = op.at.x(), y = op.at.y();
        auto polygon = [&](std::initializer_list<QPoint> points) { p.drawPolygon(QPolygon(QList<QPoint>(points))); };
        // Envelopes are outlines only. Their flap lines run from both top corners to a point in
        // the middle (closed) or 4 pixels above the top (open).
        auto envelope = [&](QRect r, bool open) {
            p.setBrush(Qt::NoBrush);
            p.drawRect(r);
            // Example: a closed 14×9 envelope at (x, y) meets at (x+6, y+5), because the centre of
            // x..x+13 is x+6 and 9/2+1 = 5.
            const QPoint mid(r.center().x(), open ? r.top() - 4 : r.top() + r.height() / 2 + 1);
            p.drawLine(r.topLeft(), mid);
            p.drawLine(r.topRight(), mid);
        };
        switch (op.symbol) {
        case Symbol::None: break;
        case Symbol::Envelope: envelope(QRect(x, y + 2, 12, 8), false); break;
        case Symbol::ClosedEnvelope: envelope(QRect(x, y, 14, 9), false); break;
        case Symbol::OpenEnvelope: envelope(QRect(x, y + 4, 14, 9), true); break;
        case Symbol::Star:
            polygon({{x + 5, y}, {x + 7, y + 4}, {x + 11, y + 4}, {x + 8, y + 7}, {x + 9, y + 11}, {x + 5, y + 9},
                     {x + 1, y + 11}, {x + 2, y + 7}, {x, y + 4}, {x + 4, y + 4}});
            break;
        case Symbol::TriangleLeft: polygon({{x + 7, y}, {x + 7, y + 10}, {x + 1, y + 5}}); break;
        case Symbol::TriangleRight: polygon({{x + 1, y}, {x + 1, y + 10}, {x + 7, y + 5}}); break;
        case Symbol::ArrowLeft:
            p.drawLine(x + 1, y + 5, x + 11, y + 5);
            polygon({{x, y + 5}, {x + 4, y + 1}, {x + 4, y + 9}});
            break;
        case Symbol::ArrowRight:
            p.drawLine(x, y + 5, x + 10, y + 5);
            polygon({{x + 11, y + 5}, {x + 7, y + 1}, {x + 7, y + 9}});
            break;
        case Symbol::CheckMark:
            p.drawLine(x + 1, y + 5, x + 4, y + 9);
            p.drawLine(x + 4, y + 9, x + 10, y + 1);
            // A second stroke one pixel beside the short leg makes it thicker.
            p.drawLine(x + 2, y + 5, x + 4, y + 8);
            break;
        }
    }

    QImage& image_;
    QColor fg_, bg_;
    const PictureStore& pictures_;
};

}  // namespace

// Paints without caching; display_picture uses this when the painter holds no picture yet.
QImage paint_display(const DisplayList& list, bool black_white, const PictureStore& pictures) {
    QImage image(kDisplayWidth, kDisplayHeight, QImage::Format_RGB32);
    OpPainter(image, black_white, pictures).run(list);
    return image;
}

bool DisplayPainter::update(const DisplayList& list, bool black_white) {
    // Nothing is repainted when the same list is shown again in the same colour mode.
    if (valid_ && list == painted_ && black_white == black_white_) return false;
    image_ = paint_display(list, black_white, pictures_);
    painted_ = list;
    black_white_ = black_white;
    valid_ = true;
    ++paints_;
    return true;
}

}  // namespace navlo::auklet
