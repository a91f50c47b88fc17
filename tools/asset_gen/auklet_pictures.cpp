/*
 * Draws the DSC-KV8 front panel and its line-art symbols, and hands each image to an AssetSink
 * under the file name auklet::picture_file gives its PictureId. Key and knob positions come from
 * auklet::design_rect, so the drawn panel matches the element rectangles the device uses. The
 * panel is painted in layers (body, lettering, knob, keys, then the distress flap), each over the
 * one before. The cover picture is a crop of the panel painted with the flap open.
 */
#include "auklet_pictures.h"

#include "asset_sink.h"
#include "auklet/device/panel_layout.h"
#include "auklet/device/picture_files.h"
#include "paint_kit.h"

#include <QPainterPath>
#include <QTransform>

#include <cmath>

namespace navlo::asset_gen {

using auklet::PictureId;

namespace kv8 {

namespace {

using namespace paint;

// Light grey for the printed labels around the knob, the channel key and the soft keys.
const QColor kPrint(205, 207, 212);

// Selects what draw_key paints on a key's face: a dash, a caption, or an arrow turned to its
// direction.
enum class Face { Blank, Caption, ArrowUp, ArrowDown, ArrowLeft, ArrowRight };

struct Key {
    auklet::Element element;
    const char* caption;
    Face face;
    const KeyColors* colors;
    QRect rect() const { return auklet::design_rect(element); }
};

using auklet::Element;
// Every key drawn on the panel, in drawing order. The caption is used only when the face is
// Caption.
const Key kKeys[] = {
    {Element::Soft1, "", Face::Blank, &kGreyKey},        {Element::Soft2, "", Face::Blank, &kGreyKey},
    {Element::Soft3, "", Face::Blank, &kGreyKey},        {Element::Soft4, "", Face::Blank, &kGreyKey},
    {Element::Up, "", Face::ArrowUp, &kGreyKey},         {Element::Left, "", Face::ArrowLeft, &kGreyKey},
    {Element::Right, "", Face::ArrowRight, &kGreyKey},   {Element::Down, "", Face::ArrowDown, &kGreyKey},
    {Element::Ent, "ENT", Face::Caption, &kGreyKey},     {Element::Menu, "MENU", Face::Caption, &kGreyKey},
    {Element::Clear, "CLEAR", Face::Caption, &kGreyKey}, {Element::Channel16, "16", Face::Caption, &kGreyKey},
    {Element::DistressKey, "DISTRESS", Face::Caption, &kRedKey},
};
const QRect kKnob = auklet::design_rect(Element::Knob);

// A triangle pointing up, turned by `degrees` round the face's centre.
void arrow(QPainter& p, const QRectF& face, const QColor& ink, double degrees) {
    // Translating before rotating turns the triangle about its own origin and then places that
    // origin on the face's centre.
    QTransform turn;
    turn.translate(face.center().x(), face.center().y());
    turn.rotate(degrees);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    // The triangle is built around the origin with its point at y = -4.5. With Qt's downward y, a
    // 90 degree turn maps that point to (4.5, 0), so the arrow points right.
    p.drawPolygon(turn.map(QPolygonF({QPointF(-5, 2.5), QPointF(5, 2.5), QPointF(0, -4.5)})));
}

// Angles run clockwise from up. Blank and Caption fall to 0, but draw_key never passes them to
// arrow().
double arrow_degrees(Face face) {
    switch (face) {
    case Face::ArrowRight: return 90;
    case Face::ArrowDown: return 180;
    case Face::ArrowLeft: return 270;
    default: return 0;
    }
}

void draw_key(QPainter& p, const Key& key) {
    // rubber_key paints the key and calls the lambda with the face rectangle and the ink colour,
    // so the lambda can draw the face marking.
    rubber_key(p, key.rect(), false, *key.colors, [&](QPainter& q, const QRectF& face, const QColor& ink) {
        if (key.face == Face::Blank) {
            q.setPen(QPen(ink, 1.5));
            // A blank soft key gets a 10 px horizontal dash through the face's centre.
            q.drawLine(QPointF(face.center().x() - 5, face.center().y()), QPointF(face.center().x() + 5, face.center().y()));
        } else if (key.face == Face::Caption) {
            const QString caption = QString::fromLatin1(key.caption);
            // The 12 pt narrow bold font is first fitted to the caption within the face width less
            // 2 px.
            text(q, face, caption, fitted(font(kNarrow, 12, true), caption, face.width() - 2), ink);
        } else {
            arrow(q, face, ink, arrow_degrees(key.face));
        }
    });
}

void lettering(QPainter& p) {
    text(p, QRectF(26, 16, 140, 30), QStringLiteral("Navlo"), font(kSans, 22, true, true), QColor(232, 233, 236),
         Qt::AlignLeft | Qt::AlignVCenter);
    text(p, QRectF(26, 44, 150, 18), QStringLiteral("DSC-KV8  VHF"), font(kSans, 12, true, false, 1.2), kPrint,
         Qt::AlignLeft | Qt::AlignVCenter);
    p.fillRect(QRectF(28, 64, 120, 2), QColor(196, 36, 30));
    const QFont small = font(kNarrow, 10, true, false, 0.5);
    // The label box is the knob's width plus 14 px on each side, and it starts 2 px below the
    // knob.
    text(p, QRectF(kKnob.left() - 14, kKnob.bottom() + 2, kKnob.width() + 28, 13), QStringLiteral("VOL/SQL"), small, kPrint);
    text(p, QRectF(396, 168, 37, 13), QStringLiteral("CH"), small, kPrint);
    text(p, QRectF(184, 166, 201, 14), QStringLiteral("\u25b2    SOFT KEYS    \u25b2"), small, kPrint);
}

void body(QPainter& p) {
    // The order matters: the grille and the display window are painted over the moulded front.
    moulded_front(p, QRectF(4, 4, 544, 252), 26, 8, kDarkFront);
    grille(p, QRectF(26, 80, 74, 150), 8.5, 2.4);
    display_window(p, kDisplay, 9);
}

}  // namespace

QImage panel(bool cover_open) {
    return front_picture(kPanelSize, true, [&](QPainter& p) {
        body(p);
        lettering(p);
        // The knob is centred on its element rectangle, with radius 23.
        ridged_knob(p, QRectF(kKnob).center(), 23, std::nullopt);
        // Keys are drawn after the lettering and the knob, so nothing printed overlaps them.
        for (const Key& key : kKeys) draw_key(p, key);
        // The flap is placed from the distress key's rectangle. It uses a 7 px strip starting 6 px
        // above the key's top and inset 2 px on each side, the key grown by 3 px on every side,
        // and a 56 px tall area at the top of kCover, inset 3 px sideways and 4 px down. It is
        // drawn last so that it covers the key.
        const QRectF key = auklet::design_rect(Element::DistressKey);
        hinged_flap(p, QRectF(key.left() + 2, key.top() - 6, key.width() - 4, 7), key.adjusted(-3, -3, 3, 3),
                    QRectF(kCover.left() + 3, kCover.top() + 4, kCover.width() - 6, 56), cover_open);
    });
}

namespace {

// A black-on-white picture of `size` drawn by `draw`.
QImage line_art(QSize size, const std::function<void(QPainter&)>& draw) {
    // The canvas starts white. Every line-art picture starts with the 3 px black round pen and no
    // brush, which a drawing may replace.
    Canvas canvas(size, Qt::white);
    QPainter& p = canvas.painter();
    p.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    draw(p);
    return canvas.take();
}

void speaker(QPainter& p, const QRectF& r, int waves) {
    const double h = r.height();
    QPolygonF cone;
    cone << QPointF(r.left(), r.top() + h * 0.35) << QPointF(r.left() + r.width() * 0.22, r.top() + h * 0.35)
         << QPointF(r.left() + r.width() * 0.48, r.top() + h * 0.08) << QPointF(r.left() + r.width() * 0.48, r.bottom() - h * 0.08)
         << QPointF(r.left() + r.width() * 0.22, r.top() + h * 0.65) << QPointF(r.left(), r.top() + h * 0.65);
    // save and restore limit the black fill to the cone, so the waves drawn after it are open
    // arcs.
    p.save();
    p.setBrush(Qt::black);
    p.drawPolygon(cone);
    p.restore();
    for (int i = 1; i <= waves; ++i) {
        // The radii grow with the rectangle's width. For a width of 44 px, wave 1 is 44 × 0.26 =
        // 11.44 px and wave 2 is 44 × 0.40 = 17.6 px.
        const double rad = r.width() * (0.12 + 0.14 * i);
        const QPointF c(r.left() + r.width() * 0.5, r.center().y());
        // Qt measures arc angles in sixteenths of a degree. Starting at -45 degrees and spanning
        // 90, each arc faces right, away from the cone.
        p.drawArc(QRectF(c.x() - rad, c.y() - rad, 2 * rad, 2 * rad), -45 * 16, 90 * 16);
    }
}

QImage loudspeaker() { return line_art({50, 56}, [](QPainter& p) { speaker(p, QRectF(3, 6, 44, 44), 2); }); }
QImage small_loudspeaker() {
    return line_art({45, 38}, [](QPainter& p) {
        // The smaller speaker uses a 4 px pen instead of the default 3 px.
        p.setPen(QPen(Qt::black, 4));
        speaker(p, QRectF(2, 2, 40, 34), 1);
    });
}

QImage pa() {
    return line_art({81, 81}, [](QPainter& p) {
        p.setPen(QPen(Qt::black, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPolygonF horn;
        horn << QPointF(10, 34) << QPointF(26, 34) << QPointF(58, 12) << QPointF(58, 70) << QPointF(26, 48) << QPointF(10, 48);
        p.setBrush(Qt::black);
        p.drawPolygon(horn);
        // A single stroke runs down from the horn's lower edge.
        p.drawLine(QPointF(20, 48), QPointF(24, 66));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(52, 24, 20, 34), -60 * 16, 120 * 16);
    });
}

QImage horn() {
    return line_art({226, 141}, [](QPainter& p) {
        p.setPen(QPen(Qt::black, 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPolygonF body;
        body << QPointF(20, 58) << QPointF(70, 58) << QPointF(140, 14) << QPointF(140, 126) << QPointF(70, 82) << QPointF(20, 82);
        p.setBrush(Qt::black);
        p.drawPolygon(body);
        p.setBrush(Qt::NoBrush);
        // Each of the three arcs sits 18 px further right and is 12 px larger in both sizes than
        // the one before: the first spans 60 × 80 at x = 120, the third 84 × 104 at x = 156.
        for (int i = 0; i < 3; ++i) p.drawArc(QRectF(120 + 18 * i, 30 - 6 * i, 60 + 12 * i, 80 + 12 * i), -50 * 16, 100 * 16);
    });
}

QImage water_clearing() {
    return line_art({173, 72}, [](QPainter& p) {
        p.setPen(QPen(Qt::black, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // Drops thrown off a speaker grille: the grille on the left, drops flying right.
        p.drawRect(QRectF(8, 12, 40, 48));
        // A 3 × 3 grid of dots, 10 px apart across and 12 px down, lies inside the grille
        // rectangle.
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x) p.drawPoint(QPointF(18 + 10 * x, 24 + 12 * y));
        p.setBrush(Qt::black);
        for (int i = 0; i < 4; ++i) {
            // Four drops 26 px apart, at x = 70, 96, 122 and 148, alternating between y = 22 and y
            // = 46.
            const QPointF c(70 + 26 * i, 22 + (i % 2) * 24);
            QPainterPath drop;
            // Each drop is a closed path: it starts at its tip 10 px above the centre and runs
            // down two mirrored cubic curves to a rounded bottom 9 px below.
            drop.moveTo(c + QPointF(0, -10));
            drop.cubicTo(c + QPointF(8, 0), c + QPointF(6, 9), c + QPointF(0, 9));
            drop.cubicTo(c + QPointF(-6, 9), c + QPointF(-8, 0), c + QPointF(0, -10));
            p.drawPath(drop);
        }
    });
}

}  // namespace

QImage slider() {
    return line_art({278, 46}, [](QPainter& p) {
        // Thin at the low end, high at the loud end; thick lines survive shrinking to 113 x 24.
        p.setPen(QPen(Qt::black, 6, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        // A closed wedge running from an end 8 px tall at x = 4 to an end 38 px tall at x = 273.
        p.drawPolygon(QPolygonF({QPointF(4, 19), QPointF(273, 4), QPointF(273, 42), QPointF(4, 27)}));
    });
}

}  // namespace kv8

void write_auklet_pictures(AssetSink& sink) {
    // picture_file supplies the file name for each id, and the sink writes each picture under that
    // name.
    const auto name = [](PictureId id) { return QString::fromLatin1(auklet::picture_file(id).file); };
    const QImage closed = kv8::panel(false);
    sink.picture(name(PictureId::Panel), closed);
    // The cover picture is cut, at kCover's rectangle, from a panel painted with the flap open.
    sink.picture(name(PictureId::Cover), kv8::panel(true).copy(kv8::kCover));
    sink.picture(name(PictureId::Loudspeaker), kv8::loudspeaker());
    sink.picture(name(PictureId::Slider), kv8::slider());
    sink.picture(name(PictureId::SmallLoudspeaker), kv8::small_loudspeaker());
    sink.picture(name(PictureId::Pa), kv8::pa());
    sink.picture(name(PictureId::WaterClearing), kv8::water_clearing());
    sink.picture(name(PictureId::Horn), kv8::horn());
}

}  // namespace navlo::asset_gen
