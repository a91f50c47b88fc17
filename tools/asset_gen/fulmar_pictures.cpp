/*
 * Draws the fulmar trainer's key pictures, its TX bar, the SCAN/TAG caption, a splash picture and
 * a 64-pixel icon, and hands each one to an AssetSink under a fixed file name. A static table of
 * Key records drives both key_picture and write_fulmar_pictures. Each key is rendered twice, up
 * and held down, by rubber_key, with key_face as the callback that paints its printing or symbol.
 * The printing functions take any painter and rectangle, while tx_bar and scan_tag_caption wrap
 * them in canvases of the header's fixed sizes. handheld draws a radio in its own 140-wide frame,
 * and splash and icon scale that frame into place.
 */
#include "fulmar_pictures.h"

#include "asset_sink.h"
#include "paint_kit.h"

#include <QLinearGradient>
#include <QPainterPath>

#include <algorithm>
#include <stdexcept>

namespace navlo::asset_gen {

namespace fulmar {

namespace {

using namespace paint;

// Key sizes in pixels used by the table below: the number pad, the up/down arrows, the tall
// left/right arrows and the large CLR/CALL/ENT keys.
constexpr QSize kPad(33, 33), kUpDown(35, 27), kSide(24, 50), kLarge(44, 54);

// Entry order is the order of keys() and of the files written. Names must differ, because
// key_named returns the first match. DISTRESS is the only red entry, and it is the one that takes
// the narrow-caption path in key_face.
constexpr Key kKeys[] = {
    {"1", kPad, "1", "QZ", Face::Caption, false},
    {"2", kPad, "2", "ABC", Face::Caption, false},
    {"3", kPad, "3", "DEF", Face::Caption, false},
    {"4", kPad, "4", "GHI", Face::Caption, false},
    {"5", kPad, "5", "JKL", Face::Caption, false},
    {"6", kPad, "6", "MNO", Face::Caption, false},
    {"7", kPad, "7", "PRS", Face::Caption, false},
    {"8", kPad, "8", "TUV", Face::Caption, false},
    {"9", kPad, "9", "WXY", Face::Caption, false},
    {"0", kPad, "0", "- / .", Face::Caption, false},
    {"a", kPad, "A/a", "", Face::Caption, false},
    {"bs", kPad, "", "", Face::Backspace, false},
    {"up", kUpDown, "", "", Face::ArrowUp, false},
    {"down", kUpDown, "", "", Face::ArrowDown, false},
    {"left", kSide, "", "", Face::ArrowLeft, false},
    {"right", kSide, "", "", Face::ArrowRight, false},
    {"distress", QSize(40, 45), "DISTRESS", "", Face::Caption, true},
    {"clr", kLarge, "CLR", "", Face::Caption, false},
    {"call", kLarge, "CALL", "", Face::Caption, false},
    {"ent", kLarge, "ENT", "", Face::Caption, false},
};

// Every key picture is drawn on this ground, so the corners round a rubber key show the controller
// window's black.
const QColor kPanel(0, 0, 0);          // the controller window behind the keys
const QColor kPrint(206, 208, 212);    // printing on the panel

// A filled triangle pointing up, turned `degrees` clockwise about the face's centre.
void arrow_head(QPainter& p, const QRectF& face, const QColor& ink, double degrees) {
    // The min keeps the triangle inside the shorter side of the face whichever way it is turned.
    // For a 35x27 up key, base = 27*0.62 = 16.74 and height ≈ 10.38. For a 24x50 side key, base =
    // 24*0.62 = 14.88.
    const double base = std::min(face.width(), face.height()) * 0.62, height = base * 0.62;
    QPainterPath head;
    // The triangle is built about the origin with its apex up, so the translate and rotate below
    // both place it at the face's centre and turn it. Both transforms are still on the painter
    // when the function returns.
    head.moveTo(0, -height / 2);
    head.lineTo(base / 2, height / 2);
    head.lineTo(-base / 2, height / 2);
    head.closeSubpath();
    p.translate(face.center());
    p.rotate(degrees);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPath(head);
}

// A shaft with a head pointing left: rub out the character before the cursor.
void backspace_arrow(QPainter& p, const QRectF& face, const QColor& ink) {
    const QPointF c = face.center();
    // The shaft starts 5 px right of the head's tip, and the head's base lies 7 px right of the
    // tip, so the two overlap by 2 px and show no gap. For a 33-wide pad key, half = 10.56: the
    // tip is at c.x−10.56, the shaft starts at c.x−5.56 and the head's base is at c.x−3.56.
    const double half = face.width() * 0.32;
    // FlatCap ends the shaft exactly at its coordinates, so it does not poke out past the head's
    // tip.
    p.setPen(QPen(ink, 2.2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(c.x() - half + 5, c.y()), QPointF(c.x() + half, c.y()));
    QPainterPath head;
    head.moveTo(c.x() - half, c.y());
    head.lineTo(c.x() - half + 7, c.y() - 4.5);
    head.lineTo(c.x() - half + 7, c.y() + 4.5);
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPath(head);
}

}  // namespace

// The span views the static table, so it stays valid for the whole run.
std::span<const Key> keys() { return kKeys; }

// Linear search by exact name. An unknown name throws std::logic_error instead of returning
// anything.
const Key& key_named(std::string_view name) {
    for (const Key& key : kKeys)
        if (key.name == name) return key;
    throw std::logic_error("no such key");
}

void key_face(QPainter& p, const Key& key, const QRectF& face, const QColor& ink) {
    const QString caption = QString::fromLatin1(key.caption);
    switch (key.face) {
    case Face::Caption:
        // Red keys get their caption shrunk by fitted, from a 12-point bold narrow font down to
        // the face width less 3 px. Other caption keys go to key_caption together with their
        // multi-tap letters; "A/a" has none.
        if (key.red)  // the long word in narrow letters across the whole face
            text(p, face, caption, fitted(font(kNarrow, 12, true), caption, face.width() - 3), ink);
        else
            key_caption(p, face, ink, caption, QString::fromLatin1(key.small));
        break;
    case Face::Backspace:
        backspace_arrow(p, face, ink);
        break;
    case Face::ArrowUp:
    case Face::ArrowRight:
    case Face::ArrowDown:
    case Face::ArrowLeft:
        // ArrowUp..ArrowLeft are consecutive in the enum in clockwise order, so face − ArrowUp
        // gives 0 to 3. That yields turns of 0, 90, 180 and 270 degrees: right is 90, down 180 and
        // left 270. Reordering the enum would point the arrows the wrong way.
        arrow_head(p, face, ink, 90.0 * (int(key.face) - int(Face::ArrowUp)));
        break;
    }
}

QImage key_picture(const Key& key, bool pressed) {
    // The canvas has the key's own size, so the rubber key fills the whole picture. The pressed
    // look is chosen inside rubber_key.
    Canvas canvas(key.size, kPanel);
    rubber_key(canvas.painter(), QRectF(QPointF(0, 0), key.size), pressed, key.red ? kRedKey : kGreyKey,
               [&](QPainter& q, const QRectF& face, const QColor& ink) { key_face(q, key, face, ink); });
    return canvas.take();
}

// Two rules sit 2.75 px inside the top and bottom edges and 6 px in from each side, with TX
// between them. For kTxBarSize 105x25 the rules run from x 6 to 99 at y 2.75 and y 22.25.
void tx_printing(QPainter& p, const QRectF& r, const QColor& ink) {
    p.setPen(QPen(ink, 1.5));
    for (double y : {r.top() + 2.75, r.bottom() - 2.75}) p.drawLine(QPointF(r.left() + 6, y), QPointF(r.right() - 6, y));
    text(p, r, QStringLiteral("TX"), font(kSans, 15, true, false, 1.5), ink);
}

QImage tx_bar() {
    Canvas canvas(kTxBarSize, kPanel);
    tx_printing(canvas.painter(), QRectF(QPointF(0, 0), kTxBarSize), kPrint);
    return canvas.take();
}

void scan_tag_printing(QPainter& p, const QRectF& r, const QColor& ink) {
    // A single font is fitted to SCAN, the longer word, and used for both words so they match in
    // size. For 41x30: the fit width is 33 and half is 15. SCAN sits in y 1..15, TAG in y 15..29,
    // and the rule runs at y 15.5 from x 9 to 32.
    const QFont f = fitted(font(kSans, 10, true), QStringLiteral("SCAN"), r.width() - 8);
    const double half = r.height() / 2;
    text(p, QRectF(r.left(), r.top() + 1, r.width(), half - 1), QStringLiteral("SCAN"), f, ink);
    text(p, QRectF(r.left(), r.top() + half, r.width(), half - 1), QStringLiteral("TAG"), f, ink);
    p.setPen(QPen(ink, 1));
    p.drawLine(QPointF(r.left() + 9, r.top() + half + 0.5), QPointF(r.right() - 9, r.top() + half + 0.5));
}

QImage scan_tag_caption() {
    // The ground is transparent, unlike the TX bar, so the caption lies over the flat button's own
    // face.
    Canvas canvas(kScanTagSize, Qt::transparent);
    scan_tag_printing(canvas.painter(), QRectF(QPointF(0, 0), kScanTagSize), kPrint);
    return canvas.take();
}

}  // namespace fulmar

namespace {

using namespace paint;

// A hand-held VHF set seen from the front, drawn in its own frame: 140 wide,
// the body from y = 110 to 400, the antenna rising `antenna` above it.
void handheld(QPainter& p, double antenna) {
    // In frame coordinates the body spans x 8..132 and y 110..400. The antenna and knob above it
    // end at y 110 − antenna.
    const QRectF body(8, 110, 124, 290);

    // Rubber antenna and the volume knob on the top.
    QLinearGradient rubber(22, 0, 40, 0);
    rubber.setColorAt(0, QColor(58, 60, 64));
    rubber.setColorAt(0.4, QColor(30, 31, 34));
    rubber.setColorAt(1, QColor(12, 12, 14));
    p.setPen(QPen(QColor(6, 6, 8), 1));
    p.setBrush(rubber);
    // The antenna reaches 12 px down into the body. The shell is painted after it, so it covers
    // the antenna's foot; this order must be kept.
    p.drawRoundedRect(QRectF(24, body.top() - antenna, 14, antenna + 12), 7, 7);
    p.drawRoundedRect(QRectF(20, body.top() - 22, 22, 30), 4, 4);  // its base
    QLinearGradient ridges(94, 0, 118, 0);
    ridges.setColorAt(0, QColor(84, 86, 92));
    ridges.setColorAt(1, QColor(20, 20, 22));
    p.setBrush(ridges);
    p.drawRoundedRect(QRectF(94, body.top() - 18, 24, 24), 3, 3);
    p.setPen(QPen(QColor(0, 0, 0, 150), 1));
    // Grip ridges on the knob at x 98, 102, 106, 110 and 114.
    for (double x = 98; x < 116; x += 4) p.drawLine(QPointF(x, body.top() - 16), QPointF(x, body.top() - 2));

    shell(p, body, 22, QColor(70, 73, 80), QColor(22, 23, 26));
    QPainterPath outline;
    outline.addRoundedRect(body, 22, 22);
    grain(p, outline, 12, 5);

    grille(p, QRectF(24, 126, 92, 56), 8, 2.2);

    // The lit display: channel 16 on yellow.
    const QRectF display(22, 194, 96, 62);
    // The recess is 4 px larger on every side than the display. It is drawn before the yellow
    // fill, so it shows as a dark frame.
    recess(p, display.adjusted(-4, -4, 4, 4), 5, QColor(8, 8, 10));
    QLinearGradient yellow(display.topLeft(), display.bottomLeft());
    yellow.setColorAt(0, QColor(246, 226, 74));
    yellow.setColorAt(1, QColor(222, 196, 40));
    p.fillRect(display, yellow);
    const QColor ink(24, 22, 8);
    text(p, QRectF(58, 196, 58, 50), QStringLiteral("16"), font(kSans, 40, true), ink, Qt::AlignRight | Qt::AlignVCenter);
    text(p, QRectF(26, 198, 40, 16), QStringLiteral("DSC"), font(kMono, 12, true), ink, Qt::AlignLeft);
    text(p, QRectF(26, 236, 40, 16), QStringLiteral("25W"), font(kMono, 12, true), ink, Qt::AlignLeft);

    // The red distress key beside CALL and ENT, then the keypad.
    const char* const function_row[] = {"DISTRESS", "CALL", "ENT"};
    // The function row has three 32x22 keys at x 20, 54 and 88, a 34 px step. Index 0, DISTRESS,
    // takes the red colours.
    for (int i = 0; i < 3; ++i)
        rubber_key(p, QRectF(20 + i * 34, 264, 32, 22), false, i == 0 ? kRedKey : kGreyKey,
                   [&](QPainter& q, const QRectF& face, const QColor& c) {
                       const QString s = QString::fromLatin1(function_row[i]);
                       text(q, face, s, fitted(font(kNarrow, 10, true), s, face.width() - 2), c);
                   });
    // Twelve keys in 3 columns and 4 rows, with a step of 34 px across and 25 px down from (20,
    // 292). Key i goes to column i%3 and row i/3, so the string reads row by row: 123 / 456 / 789
    // / A0<. The last row ends at y 390, inside the body's 400.
    const char* const digits = "123456789A0<";
    for (int i = 0; i < 12; ++i)
        rubber_key(p, QRectF(20 + (i % 3) * 34, 292 + (i / 3) * 25, 32, 23), false, kGreyKey,
                   [&](QPainter& q, const QRectF& face, const QColor& c) {
                       key_caption(q, face, c, QString(QLatin1Char(digits[i])));
                   });
}

QImage splash() {
    Canvas canvas(QSize(480, 300), Qt::black);
    QPainter& p = canvas.painter();
    sea(p, QRectF(0, 0, 480, 300), 200);

    // save/restore confines the translate and scale to the radio, so the text after it is placed
    // in canvas pixels. With antenna 110 the frame spans y 0..400, which at 0.62 becomes 248 px: y
    // 22..270 on the 300-high canvas, and x 46..≈133.
    p.save();
    p.translate(46, 22);
    p.scale(0.62, 0.62);
    handheld(p, 110);
    p.restore();

    text(p, QRectF(168, 60, 300, 56), QStringLiteral("Navlo Fulmar"), font(kSans, 40, true), Qt::white,
         Qt::AlignLeft | Qt::AlignVCenter);
    p.fillRect(QRectF(170, 120, 200, 2.5), QColor(236, 214, 64));
    text(p, QRectF(170, 132, 300, 60), QString::fromUtf8("DSC-Controller und UKW-Funkgerät\nTrainer für den Seefunk"),
         font(kSans, 17), QColor(210, 222, 238), Qt::AlignLeft | Qt::AlignTop);
    return canvas.take();
}

// The same set, with a short antenna so that it fills the square.
QImage icon() {
    Canvas canvas(QSize(64, 64), Qt::transparent);
    QPainter& p = canvas.painter();
    // With antenna 45, the drawing spans frame y 65..400, which is 335 high, so a scale of 63/335
    // ≈ 0.188 fits it into 63 px. The translate maps frame point (70, 65) — the middle of the 140
    // width at the antenna tip — to canvas (32, 0.5).
    const double scale = 63.0 / 335;
    p.translate(32 - 70 * scale, 0.5 - (110 - 45) * scale);
    p.scale(scale, scale);
    handheld(p, 45);
    return canvas.take();
}

}  // namespace

// Each key gives FUL_key_<name>.png and FUL_key_<name>_down.png, so the 20 table entries give 40
// files, plus the 4 below.
void write_fulmar_pictures(AssetSink& sink) {
    for (const fulmar::Key& key : fulmar::keys()) {
        const QString name = QStringLiteral("FUL_key_%1").arg(QLatin1String(key.name));
        sink.picture(name + QStringLiteral(".png"), fulmar::key_picture(key, false));
        sink.picture(name + QStringLiteral("_down.png"), fulmar::key_picture(key, true));
    }
    sink.picture(QStringLiteral("FUL_tx.png"), fulmar::tx_bar());
    sink.picture(QStringLiteral("FUL_scan_tag.png"), fulmar::scan_tag_caption());
    sink.picture(QStringLiteral("FUL_splash.jpg"), splash());
    sink.picture(QStringLiteral("FUL_icon.png"), icon());
}

}  // namespace navlo::asset_gen
