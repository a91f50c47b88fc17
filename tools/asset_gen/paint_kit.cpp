/*
 * Shared drawing helpers for the asset generator's pictures of hardware fronts. Canvas owns an
 * image together with the painter drawing on it, and front_picture wraps it: it creates a canvas,
 * optionally paints the wall, runs the caller's drawing callback and returns the finished image.
 * The font helpers size and shrink text to fit. The remaining routines paint shells, recesses,
 * keys, knobs, grilles, a flap, sea and a power symbol onto the caller's painter, and the
 * composite ones are built from the simpler ones. Most of them save and restore the painter around
 * their changes; text leaves its font and pen set.
 */
#include "paint_kit.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>
#include <random>

namespace navlo::asset_gen::paint {

namespace {

// Takes the colour by value and replaces only its alpha, so the caller's colour is untouched;
// rubber_key uses it for the two glow layers.
QColor with_alpha(QColor c, int alpha) {
    c.setAlpha(alpha);
    return c;
}

// A path rather than a draw call, for the places that need a shape to fill with a brush or to clip
// to.
QPainterPath rounded(const QRectF& r, double radius) {
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

// Angles run clockwise from twelve o'clock. The y term is negated because image y grows downwards.
// With radius 10 about (0, 0), 0 degrees gives (0, -10) and 90 degrees gives (10, 0).
QPointF on_circle(QPointF centre, double radius, double degrees) {
    const double a = degrees * std::numbers::pi / 180;
    return centre + QPointF(radius * std::sin(a), -radius * std::cos(a));
}

}  // namespace

// The background fills the image before the painter begins, so a transparent background stays
// fully transparent under premultiplied alpha. The painter stays active until take().
Canvas::Canvas(QSize size, const QColor& background) : image_(size, QImage::Format_ARGB32_Premultiplied) {
    image_.fill(background);
    painter_.begin(&image_);
    painter_.setRenderHint(QPainter::Antialiasing);
    painter_.setRenderHint(QPainter::TextAntialiasing);
}

// Ends the painter before handing out the image. After this the painter is no longer active, so
// drawing through painter() has no effect.
QImage Canvas::take() {
    painter_.end();
    return image_;
}

// setPixelSize takes an int, so fractional sizes are rounded: 14.6 becomes 15. A spacing of zero
// leaves the font's letter spacing as it is; any other value adds that many pixels between
// letters.
QFont font(const QString& family, double pixels, bool bold, bool italic, double spacing) {
    QFont f(family);
    f.setPixelSize(int(std::lround(pixels)));
    f.setBold(bold);
    f.setItalic(italic);
    f.setHintingPreference(QFont::PreferNoHinting);
    if (spacing != 0) f.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    return f;
}

// Steps the pixel size down by one until the text's advance fits the width. It stops at 6 pixels
// even if the text is still too wide. A word 120 pixels wide at 15 pixels, in a room of 100, ends
// near 12 pixels.
QFont fitted(QFont f, const QString& text, double width) {
    while (f.pixelSize() > 6 && QFontMetricsF(f).horizontalAdvance(text) > width) f.setPixelSize(f.pixelSize() - 1);
    return f;
}

// Leaves the font and pen set on the painter. Callers that need their state back wrap the call, as
// rubber_key does around its label.
void text(QPainter& p, const QRectF& box, const QString& s, const QFont& f, const QColor& c, int align) {
    p.setFont(f);
    p.setPen(c);
    p.drawText(box, align, s);
}

// Builds a noise tile and fills the path with it as a tiling brush. Each pixel is black or white,
// with an alpha drawn uniformly from 0 to strength. Because the generator is seeded, the same seed
// gives the same noise on every run, so the generated images repeat exactly.
void grain(QPainter& p, const QPainterPath& area, int strength, unsigned seed) {
    QImage tile(97, 89, QImage::Format_ARGB32_Premultiplied);  // odd sizes hide the repeat
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> alpha(0, strength);
    for (int y = 0; y < tile.height(); ++y)
        for (int x = 0; x < tile.width(); ++x) {
            const int a = alpha(random);
            // The colour bit comes from the same generator stream as the alpha, so the whole tile
            // depends only on seed and strength.
            const int v = (random() & 1) ? 255 : 0;
            // Premultiplied storage: a white pixel's channels equal its alpha and a black pixel's
            // are zero. A white pixel with alpha 12 is stored as (12, 12, 12, 12).
            tile.setPixel(x, y, qRgba(v * a / 255, v * a / 255, v * a / 255, a));
        }
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QBrush(tile));
    p.drawPath(area);
    p.restore();
}

void shell(QPainter& p, const QRectF& r, double radius, const QColor& top, const QColor& bottom) {
    p.save();
    p.setPen(Qt::NoPen);
    // The eight layers of alpha 9 overlap most near the body, so the shadow darkens towards it.
    // The layers grow more downwards than sideways: at i = 8 one reaches 4.8 out left and right,
    // 1.6 up and 9.2 down, with its corner radius 4 larger.
    for (int i = 8; i >= 1; --i) {  // soft shadow below and to the sides
        p.setBrush(QColor(0, 0, 0, 9));
        p.drawRoundedRect(r.adjusted(-i * 0.6, -i * 0.2, i * 0.6, i * 0.9 + 2), radius + i * 0.5, radius + i * 0.5);
    }
    QLinearGradient body(r.topLeft(), r.bottomLeft());
    body.setColorAt(0, top);
    body.setColorAt(1, bottom);
    p.setBrush(body);
    p.setPen(QPen(QColor(8, 8, 10), 1.2));
    p.drawRoundedRect(r, radius, radius);

    // Light catching the rounded upper edge, fading towards the sides.
    QLinearGradient edge(r.topLeft(), r.topRight());
    edge.setColorAt(0, QColor(255, 255, 255, 20));
    edge.setColorAt(0.5, QColor(255, 255, 255, 90));
    edge.setColorAt(1, QColor(255, 255, 255, 20));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QBrush(edge), 1.4));
    // The clip keeps the inset highlight outline to the upper 45 percent: the top edge and the top
    // of each side.
    p.setClipRect(QRectF(r.left(), r.top(), r.width(), r.height() * 0.45));
    // Inset by 1.6 with the radius reduced by the same amount, so the highlight follows the body's
    // corners.
    p.drawRoundedRect(r.adjusted(1.6, 1.6, -1.6, -1.6), radius - 1.6, radius - 1.6);
    p.restore();
}

// The rim gradient runs from dark at the top to light at the bottom, so the edge reads as a hollow
// lit from above. Callers pass a transparent floor to add only the rim over what is already
// painted. The stroke is inset by half its 1.5 pen width so it lies wholly inside r.
void recess(QPainter& p, const QRectF& r, double radius, const QColor& floor) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(floor);
    p.drawRoundedRect(r, radius, radius);
    QLinearGradient rim(r.topLeft(), r.bottomLeft());
    rim.setColorAt(0, QColor(0, 0, 0, 200));
    rim.setColorAt(0.45, QColor(0, 0, 0, 40));
    rim.setColorAt(0.55, QColor(255, 255, 255, 10));
    rim.setColorAt(1, QColor(255, 255, 255, 70));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QBrush(rim), 1.5));
    p.drawRoundedRect(r.adjusted(0.75, 0.75, -0.75, -0.75), radius, radius);
    p.restore();
}

void wall(QPainter& p, QSize size) {
    QLinearGradient light(0, 0, 0, size.height());
    light.setColorAt(0, QColor(206, 210, 216));
    light.setColorAt(1, QColor(172, 177, 184));
    p.fillRect(QRect(QPoint(0, 0), size), light);
}

QImage front_picture(QSize size, bool backdrop, const std::function<void(QPainter&)>& draw) {
    Canvas canvas(size, Qt::transparent);
    if (backdrop) wall(canvas.painter(), size);
    draw(canvas.painter());
    return canvas.take();
}

// Order matters. Grain follows the shell. The plate's fill comes before its recess rim so the rim
// shows on top. The finer grain over the plate comes last. The plate radius shrinks by 0.8 of the
// rim but never below 2: radius 12 with rim 10 gives 4, and rim 15 gives 2.
void moulded_front(QPainter& p, const QRectF& body, double radius, double rim, const FrontColors& colors) {
    shell(p, body, radius, colors.shell_top, colors.shell_bottom);
    grain(p, rounded(body, radius), 14, 7);

    const QRectF plate = body.adjusted(rim, rim, -rim, -rim);
    const double plate_radius = std::max(2.0, radius - rim * 0.8);
    QLinearGradient face(plate.topLeft(), plate.bottomLeft());
    face.setColorAt(0, colors.plate_top);
    face.setColorAt(1, colors.plate_bottom);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(face);
    p.drawRoundedRect(plate, plate_radius, plate_radius);
    p.restore();
    recess(p, plate, plate_radius, Qt::transparent);
    grain(p, rounded(plate, plate_radius), 10, 11);
}

// With a frame of 8, the bevel's corners have radius 7 and the recessed ring reaches 4 pixels
// round the glass. The reflection line runs 3.5 above the glass and 3 beyond each side, so it
// falls on that ring.
void display_window(QPainter& p, const QRectF& glass, double frame) {
    p.save();
    const QRectF outer = glass.adjusted(-frame, -frame, frame, frame);
    QLinearGradient bevel(outer.topLeft(), outer.bottomLeft());
    bevel.setColorAt(0, QColor(78, 80, 86));
    bevel.setColorAt(1, QColor(24, 25, 28));
    p.setPen(QPen(QColor(8, 8, 10), 1.2));
    p.setBrush(bevel);
    p.drawRoundedRect(outer, frame - 1, frame - 1);
    const double rim = frame / 2;
    recess(p, glass.adjusted(-rim, -rim, rim, rim), rim, QColor(6, 7, 8));
    p.fillRect(glass, QColor(10, 13, 13));
    // Faint reflection on the glass edge the display does not cover.
    p.setPen(QPen(QColor(255, 255, 255, 22), 1));
    p.drawLine(QPointF(glass.left() - 3, glass.top() - 3.5), QPointF(glass.right() + 3, glass.top() - 3.5));
    p.restore();
}

void rubber_key(QPainter& p, const QRectF& well, bool pressed, const KeyColors& colors,
                const std::function<void(QPainter&, const QRectF& face, const QColor& ink)>& label) {
    // The corner radius is a quarter of the well's shorter side, capped at 8. A 129 by 49 well
    // gets 8; a 20 by 20 well gets 5.
    const double well_radius = std::min(8.0, std::min(well.width(), well.height()) / 4);
    recess(p, well, well_radius, QColor(10, 10, 12));

    const double inset = 3;
    // An inset of 3 all round and one more pixel at the bottom leaves room under the face for the
    // unpressed drop shadow. The face radius is 1.5 below the well's.
    QRectF face = well.adjusted(inset, inset, -inset, -inset - 1);
    const double radius = well_radius - 1.5;
    p.save();
    p.setPen(Qt::NoPen);
    if (pressed) {
        // Pressed: the face shifts 1 right and 1.5 down, and two glow layers of rising alpha
        // replace the drop shadow.
        face.translate(1, 1.5);
        // Light from under the key; it stays clear of the well's outer pixel row.
        p.setBrush(with_alpha(colors.glow, 70));
        p.drawRoundedRect(face.adjusted(-2, -2, 1, 1), radius + 1.5, radius + 1.5);
        p.setBrush(with_alpha(colors.glow, 130));
        p.drawRoundedRect(face.adjusted(-1, -1, 0.6, 0.6), radius + 1, radius + 1);
    } else {
        // Unpressed: a dark copy of the face 1.8 lower reads as the key standing above the well.
        p.setBrush(QColor(0, 0, 0, 170));
        p.drawRoundedRect(face.translated(0, 1.8), radius, radius);
    }

    QLinearGradient body(face.topLeft(), face.bottomLeft());
    // A pressed key darkens every stop of the gradient, and its shine below is weaker.
    body.setColorAt(0, pressed ? colors.top.darker(150) : colors.top);
    body.setColorAt(0.5, pressed ? colors.top.darker(175) : colors.top.darker(125));
    body.setColorAt(1, pressed ? colors.bottom.darker(150) : colors.bottom);
    p.setBrush(body);
    p.setPen(QPen(QColor(0, 0, 0, 150), 0.8));
    p.drawRoundedRect(face, radius, radius);

    // A rubber key is domed: its upper edge catches the light.
    QLinearGradient shine(face.topLeft(), face.bottomLeft());
    shine.setColorAt(0, QColor(255, 255, 255, pressed ? 40 : 95));
    shine.setColorAt(0.35, QColor(255, 255, 255, 0));
    p.setPen(QPen(QBrush(shine), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(face.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
    p.restore();

    p.save();
    // The label gets the face after any shift, so the printing moves with a pressed key; the ink
    // is darkened by 115 when pressed.
    label(p, face, pressed ? colors.label.darker(115) : colors.label);
    p.restore();
}

void key_caption(QPainter& p, const QRectF& face, const QColor& ink, const QString& caption, const QString& small) {
    const double room = face.width() - 8;
    // A single character may reach 24 pixels or 55 percent of the face height; longer captions may
    // reach 15 pixels or 42 percent. On a face 40 high that is 22 or 15. If fitting shrinks a
    // caption below 80 percent of that size, the narrow family is tried instead.
    const double big = caption.size() == 1 ? std::min(24.0, face.height() * 0.55) : std::min(15.0, face.height() * 0.42);
    QFont f = fitted(font(kSans, big, true), caption, room);
    if (f.pixelSize() < big * 0.8) f = fitted(font(kNarrow, big, true), caption, room);  // long words: narrow letters
    if (small.isEmpty()) {
        text(p, face, caption, f, ink);
        return;
    }
    // The small line is at least 9 pixels. The lower band starts 2 above the upper band's bottom.
    // With big 15 the small line is 9, the upper band runs from top+2 to top+14 and the caption's
    // band starts at top+12.
    const double small_px = std::max(9.0, big * 0.42);
    const QRectF upper(face.left(), face.top() + 2, face.width(), small_px + 3);
    const QRectF lower(face.left(), upper.bottom() - 2, face.width(), face.bottom() - upper.bottom());
    text(p, upper, small, fitted(font(kSans, small_px, true), small, room), ink);
    text(p, lower, caption, f, ink);
}

void ridged_knob(QPainter& p, QPointF centre, double radius, std::optional<double> pointer_degrees) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 150));
    p.drawEllipse(centre + QPointF(0, 1.5), radius + 1, radius + 1);

    // Skirt with ridges.
    QLinearGradient skirt(centre - QPointF(0, radius), centre + QPointF(0, radius));
    skirt.setColorAt(0, QColor(92, 94, 100));
    skirt.setColorAt(1, QColor(24, 25, 28));
    p.setBrush(skirt);
    p.setPen(QPen(QColor(6, 6, 8), 1));
    p.drawEllipse(centre, radius, radius);
    p.setPen(QPen(QColor(0, 0, 0, 150), 1));
    // Thirty-six ridges, one every 10 degrees, from 0.8 of the radius to just inside the edge.
    for (int i = 0; i < 36; ++i)
        p.drawLine(on_circle(centre, radius * 0.8, i * 10.0), on_circle(centre, radius - 0.6, i * 10.0));

    // Top face.
    const double top = radius * 0.78;
    // The highlight centre sits up and to the left of the middle, matching the light from the
    // upper left used elsewhere.
    QRadialGradient face(centre - QPointF(top * 0.35, top * 0.45), top * 1.5);
    face.setColorAt(0, QColor(104, 106, 112));
    face.setColorAt(0.6, QColor(58, 60, 65));
    face.setColorAt(1, QColor(34, 35, 38));
    p.setBrush(face);
    p.setPen(QPen(QColor(16, 16, 18), 0.8));
    p.drawEllipse(centre, top, top);

    // Without an angle there is no pointer. The angle follows on_circle: clockwise from twelve
    // o'clock. The line runs from 35 to 90 percent of the top's radius.
    if (pointer_degrees) {
        p.setPen(QPen(QColor(236, 236, 236), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(on_circle(centre, top * 0.35, *pointer_degrees), on_circle(centre, top * 0.9, *pointer_degrees));
    }
    p.restore();
}

void hinged_flap(QPainter& p, const QRectF& hinge, const QRectF& cover, const QRectF& raised, bool open) {
    p.save();
    // Hinge block and barrel.
    recess(p, hinge.adjusted(-2, -2, 2, 2), 4, QColor(22, 23, 26));
    QLinearGradient barrel(hinge.topLeft(), hinge.bottomLeft());
    barrel.setColorAt(0, QColor(60, 62, 66));
    barrel.setColorAt(0.4, QColor(180, 182, 188));
    barrel.setColorAt(1, QColor(40, 41, 44));
    p.setPen(QPen(QColor(10, 10, 12), 0.8));
    p.setBrush(barrel);
    p.drawRoundedRect(hinge.adjusted(2, 2, -2, -2), 3.5, 3.5);

    const QColor flap(240, 96, 30);
    // Only one rectangle is used: raised when open, cover when closed. The open flap is a
    // trapezoid whose lower corners come 4 pixels in. Its grip is drawn only when raised is taller
    // than 24 pixels.
    if (open) {
        QPainterPath standing;
        standing.moveTo(raised.left(), raised.top());
        standing.lineTo(raised.right(), raised.top());
        standing.lineTo(raised.right() - 4, raised.bottom());
        standing.lineTo(raised.left() + 4, raised.bottom());
        standing.closeSubpath();
        QLinearGradient under(raised.topLeft(), raised.bottomLeft());
        under.setColorAt(0, QColor(255, 150, 80, 200));
        under.setColorAt(1, QColor(180, 60, 20, 220));
        p.setBrush(under);
        p.setPen(QPen(QColor(255, 170, 110), 1.2));
        p.drawPath(standing);
        if (raised.height() > 24) {  // tall enough to show its grip, now at the top
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 110, 40, 230));
            p.drawRoundedRect(QRectF(raised.center().x() - 12, raised.top() + 3, 24, 5), 2.5, 2.5);
        }
    } else {
        // The closed flap is a translucent orange tint with a strong outline, so the keys under it
        // stay visible.
        QLinearGradient tint(cover.topLeft(), cover.bottomRight());
        tint.setColorAt(0, QColor(flap.red(), flap.green(), flap.blue(), 45));
        tint.setColorAt(1, QColor(flap.red(), flap.green(), flap.blue(), 85));
        p.setBrush(tint);
        p.setPen(QPen(QColor(255, 160, 90, 240), 2));
        p.drawRoundedRect(cover, 7, 7);
        // The flap's thickness shows as a lighter lower edge and a shadow beside it.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0, 0, 0, 110), 1.5));
        p.drawRoundedRect(cover.adjusted(-1, 0, 1, 1.5), 8, 8);
        p.setPen(QPen(QColor(255, 210, 170, 150), 1));
        p.drawRoundedRect(cover.adjusted(2, 2, -2, -2), 5, 5);
        // Gloss on the flap and the grip at its free end.
        QPainterPath gloss;
        gloss.moveTo(cover.left() + 6, cover.top() + 8);
        gloss.lineTo(cover.left() + 20, cover.top() + 8);
        gloss.lineTo(cover.left() + 9, cover.bottom() - 20);
        gloss.lineTo(cover.left() + 6, cover.bottom() - 26);
        gloss.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 235, 215, 55));
        p.drawPath(gloss);
        p.setBrush(QColor(255, 120, 50, 210));
        p.drawRoundedRect(QRectF(cover.center().x() - 12, cover.bottom() - 7, 24, 5), 2.5, 2.5);
    }
    p.restore();
}

void ranged_knob(QPainter& p, QPointF centre, double radius, std::optional<double> pointer_degrees, const QColor& print) {
    // The scale arc lies 5.5 outside the knob. In Qt's angles, counterclockwise from three
    // o'clock, it starts at 225 and sweeps 270 clockwise, leaving a 90-degree gap centred at the
    // bottom. In the pointer's clockwise-from-top angles, 225 points at the arc's start and 135 at
    // its end.
    const double arc = radius + 5.5;
    p.save();
    p.setPen(QPen(print, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(centre - QPointF(arc, arc), QSizeF(2 * arc, 2 * arc)), 225 * 16, -270 * 16);
    p.restore();
    ridged_knob(p, centre, radius, pointer_degrees);
}

void ring_knob(QPainter& p, QPointF centre, double ring_radius, double knob_radius) {
    p.save();
    // Chrome-like ring set into the plate.
    QLinearGradient ring(centre - QPointF(0, ring_radius), centre + QPointF(0, ring_radius));
    ring.setColorAt(0, QColor(20, 20, 22));
    ring.setColorAt(0.5, QColor(70, 72, 78));
    ring.setColorAt(1, QColor(150, 152, 158));
    p.setPen(QPen(QColor(6, 6, 8), 1.2));
    p.setBrush(ring);
    p.drawEllipse(centre, ring_radius, ring_radius);
    p.setBrush(QColor(12, 12, 14));
    p.setPen(Qt::NoPen);
    // The dark floor inside the ring is 4 pixels smaller in radius, leaving a 4-pixel band of the
    // ring gradient round it.
    p.drawEllipse(centre, ring_radius - 4, ring_radius - 4);

    // Shadow of the knob on the floor of the ring.
    p.setBrush(QColor(0, 0, 0, 180));
    p.drawEllipse(centre + QPointF(0, 2.5), knob_radius + 1, knob_radius + 1);

    // Grip: fine ridges all round.
    QLinearGradient side(centre - QPointF(0, knob_radius), centre + QPointF(0, knob_radius));
    side.setColorAt(0, QColor(96, 98, 104));
    side.setColorAt(1, QColor(22, 23, 26));
    p.setBrush(side);
    p.setPen(QPen(QColor(4, 4, 6), 1));
    p.drawEllipse(centre, knob_radius, knob_radius);
    p.setPen(QPen(QColor(0, 0, 0, 140), 1.2));
    // Seventy-two ridges, one every 5 degrees: finer than ridged_knob's 36.
    for (int i = 0; i < 72; ++i)
        p.drawLine(on_circle(centre, knob_radius * 0.87, i * 5.0), on_circle(centre, knob_radius - 0.8, i * 5.0));

    // Plain, slightly domed top.
    const double top = knob_radius * 0.84;
    QRadialGradient face(centre - QPointF(top * 0.3, top * 0.4), top * 1.45);
    face.setColorAt(0, QColor(92, 94, 100));
    face.setColorAt(0.55, QColor(54, 56, 61));
    face.setColorAt(1, QColor(28, 29, 32));
    p.setBrush(face);
    p.setPen(QPen(QColor(10, 10, 12), 1));
    p.drawEllipse(centre, top, top);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 14), 1));
    // Faint concentric circles 3.2 pixels apart, from 20 to 95 percent of the top's radius.
    for (double r = top * 0.2; r < top * 0.95; r += 3.2) p.drawEllipse(centre, r, r);  // turned finish
    p.restore();
}

void grille(QPainter& p, const QRectF& r, double pitch, double hole_radius) {
    recess(p, r, 10, QColor(30, 31, 34));
    p.save();
    // The clip lies 4 pixels inside the recess, so no hole cuts through its rim.
    p.setClipPath(rounded(r.adjusted(4, 4, -4, -4), 7));
    // Rows sit pitch times sqrt(3)/2 apart, and odd rows start half a pitch further right, giving
    // a hexagonal pattern. With pitch 10, rows are about 8.66 apart and start 7 or 12 from the
    // left.
    const double row = pitch * std::sqrt(3.0) / 2;
    int line = 0;
    for (double y = r.top() + pitch * 0.8; y < r.bottom() - pitch * 0.5; y += row, ++line) {
        for (double x = r.left() + pitch * (line % 2 ? 1.2 : 0.7); x < r.right() - pitch * 0.5; x += pitch) {
            const QPointF c(x, y);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 255, 38));  // lit lower rim of the hole
            p.drawEllipse(c + QPointF(0, 0.8), hole_radius, hole_radius);
            p.setBrush(QColor(3, 3, 4));
            p.drawEllipse(c, hole_radius, hole_radius);
        }
    }
    p.restore();
}

void sea(QPainter& p, const QRectF& r, double swell_from) {
    p.save();
    QLinearGradient water(r.topLeft(), r.bottomLeft());
    water.setColorAt(0, QColor(20, 58, 104));
    water.setColorAt(1, QColor(4, 20, 44));
    p.fillRect(r, water);
    p.setPen(QPen(QColor(150, 190, 230, 40), 1.5));
    p.setClipRect(r);
    int row = 0;
    // Wave rows lie 17 pixels apart, from swell_from to 8 past the bottom. Each row's amplitude
    // grows by 0.4. Each 40-pixel period is one quadratic rise and one fall. The last period can
    // run past the right edge, where the clip cuts it off.
    for (double y = swell_from; y < r.bottom() + 8; y += 17, ++row) {
        const double lift = 4 + row * 0.4;
        QPainterPath wave;
        wave.moveTo(r.left(), y);
        for (double x = r.left(); x <= r.right(); x += 40)
            wave.quadTo(x + 10, y - lift, x + 20, y), wave.quadTo(x + 30, y + lift, x + 40, y);
        p.drawPath(wave);
    }
    p.restore();
}

void power_symbol(QPainter& p, QPointF centre, double radius, const QColor& c) {
    p.save();
    // The stroke is a quarter and a half of the radius, but at least 1.4: radius 9 gives 2.
    p.setPen(QPen(c, std::max(1.4, radius / 4.5), Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    const QRectF box(centre - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius));
    // In Qt's angles, 90 is twelve o'clock. Starting at 60 and sweeping 300 clockwise leaves the
    // gap from 60 to 120, which the bar crosses.
    p.drawArc(box, 60 * 16, -300 * 16);  // open at the top
    // The bar runs from 1.2 radii above the centre, past the circle, down to 0.15 radii above it.
    p.drawLine(centre - QPointF(0, radius * 1.2), centre - QPointF(0, radius * 0.15));
    p.restore();
}

}  // namespace navlo::asset_gen::paint
