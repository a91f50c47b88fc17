/*
 * Draws the HZ9 trainer's front panel, one held-down picture per key, a splash picture and a
 * 64-pixel icon. panel() paints its layers in order inside front_picture: the moulded body,
 * grille, display window, printing and knobs, then every key from kKeys. A key is drawn held down
 * when its address equals `pressed`. write_gannet_pictures renders the plain panel, then for each
 * key a whole panel with that key pressed, cropped to the key's rect, so each _down picture
 * matches its spot on the panel. The splash reuses the panel without a backdrop, lights its
 * display and scales it down.
 */
#include "gannet_pictures.h"

#include "asset_sink.h"
#include "paint_kit.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <stdexcept>
#include <string_view>

namespace navlo::asset_gen {

namespace hz9 {

namespace {

using namespace paint;

// Rects are in panel pixels (729x526). Each rect is both where the key is drawn and the crop of
// its _down picture. Names must differ, because key_named returns the first match. C carries "16"
// as its small text.
constexpr Key kKeys[] = {
    {"menu", QRect(604, 143, 60, 37), "MENU", "", KeyKind::Rubber},
    {"clr", QRect(605, 198, 58, 36), "CLR", "", KeyKind::Rubber},
    {"h", QRect(605, 258, 61, 47), "H", "", KeyKind::Rubber},
    {"l", QRect(133, 335, 60, 51), "L", "", KeyKind::Rubber},
    {"s", QRect(208, 338, 59, 49), "S", "", KeyKind::Rubber},
    {"c", QRect(527, 331, 66, 71), "C", "16", KeyKind::Rubber},
    {"a", QRect(283, 341, 59, 47), "A", "", KeyKind::Rubber},
    {"distress", QRect(600, 11, 78, 108), "DISTRESS", "", KeyKind::Distress},
    {"power", QRect(58, 329, 61, 44), "PWR", "", KeyKind::Power},
};

// The body's outline inside the 729x526 panel leaves margins of 6 px left and right, 4 px at the
// top and 8 px at the bottom.
const QRectF kBody(6, 4, 717, 514);

// In the shown code only lettering calls this, to place the printing above l, s and a. An unknown
// name throws std::logic_error.
const Key& key_named(std::string_view name) {
    for (const Key& key : kKeys)
        if (key.name == name) return key;
    throw std::logic_error("no such key");
}
const QColor kPrint(200, 202, 208);  // white printing on the plate, a little worn

// The green power symbol is centred 13 px in from the face's left edge, half a pixel below its
// middle. The caption fills the face from 23 px in, to the right of it.
void power_key(QPainter& p, const Key& key, bool pressed) {
    rubber_key(p, key.rect, pressed, kGreyKey, [&](QPainter& q, const QRectF& face, const QColor& ink) {
        power_symbol(q, QPointF(face.left() + 13, face.center().y() + 0.5), 6, QColor(110, 220, 120));
        text(q, face.adjusted(23, 0, -2, 0), QString::fromLatin1(key.caption), font(kSans, 12, true), ink);
    });
}

// A red key under a hinged, see-through flap. The hinge sits along the top;
// held down, the flap stands open above the hinge and the key is free.
void distress_key(QPainter& p, const Key& key, bool pressed) {
    // The top 24 px of the key rect are kept for the hinge and flap. The red key sits in the well
    // below, inset 3 px. For distress (600,11,78,108), the well is (600,35,78,84) and the key area
    // is (603,38,72,78).
    const QRectF r = key.rect;
    const QRectF well(r.left(), r.top() + 24, r.width(), r.height() - 24);
    rubber_key(p, well.adjusted(3, 3, -3, -3), pressed, kRedKey, [&](QPainter& q, const QRectF& face, const QColor& ink) {
        const QString caption = QString::fromLatin1(key.caption);
        text(q, face, caption, fitted(font(kNarrow, 14, true), caption, face.width() - 4), ink);
    });

    // The flap is drawn after the red key, so it lies over it. Its second rect spans the well, and
    // its third lies above the hinge strip, where the flap stands when pressed.
    hinged_flap(p, QRectF(r.left() + 6, r.top() + 13, r.width() - 12, 12),
                QRectF(r.left() + 3, r.top() + 18, r.width() - 6, r.height() - 22),
                QRectF(r.left() + 4, r.top() + 2, r.width() - 8, 14), pressed);
}

// Each KeyKind needs a case here; a kind without one is silently not drawn.
void draw_key(QPainter& p, const Key& key, bool pressed) {
    switch (key.kind) {
    case KeyKind::Rubber:
        rubber_key(p, key.rect, pressed, kGreyKey, [&](QPainter& q, const QRectF& face, const QColor& ink) {
            key_caption(q, face, ink, QString::fromLatin1(key.caption), QString::fromLatin1(key.small));
        });
        break;
    case KeyKind::Power:
        power_key(p, key, pressed);
        break;
    case KeyKind::Distress:
        distress_key(p, key, pressed);
        break;
    }
}

void body(QPainter& p) {
    moulded_front(p, kBody, 34, 10, kDarkFront);

    // A moulded groove between the upper half and the row of keys.
    p.setPen(QPen(QColor(10, 10, 12), 1.5));
    p.drawLine(QPointF(34, 314.5), QPointF(695, 314.5));
    p.setPen(QPen(QColor(255, 255, 255, 28), 1));
    p.drawLine(QPointF(34, 316.5), QPointF(695, 316.5));
}

void lettering(QPainter& p) {
    text(p, QRectF(44, 26, 120, 48), QStringLiteral("HZ9"), font(kSans, 40, true, true), QColor(232, 233, 236),
         Qt::AlignLeft | Qt::AlignVCenter);
    text(p, QRectF(136, 40, 100, 30), QStringLiteral("VHF DSC"), font(kSans, 15, true, false, 1.5), kPrint,
         Qt::AlignLeft | Qt::AlignVCenter);
    p.fillRect(QRectF(46, 76, 170, 2.5), QColor(196, 36, 30));  // red accent line

    // Printing beside the controls.
    const QFont small = font(kNarrow, 12, true, false, 0.6);
    // Each label is 15 px tall and sits 19 px above the control. It is 20 px wider on each side,
    // so text wider than the key is not cut off. For l (133,335,60,51) the label rect is
    // (113,316,100,15).
    auto over = [&](const QRect& r, const char* s) {
        text(p, QRectF(r.left() - 20, r.top() - 19, r.width() + 40, 15), QString::fromLatin1(s), small, kPrint);
    };
    over(kVolumeKnob, "VOL");
    over(kSquelchKnob, "SQL");
    // These calls throw if l, s or a are renamed in kKeys, so a rename must change them too.
    over(key_named("l").rect, "25W/1W");
    over(key_named("s").rect, "SCAN");
    over(key_named("a").rect, "DUAL");
}

void knobs(QPainter& p) {
    const QPointF channel = QRectF(kChannelKnob).center();
    ring_knob(p, channel, 80, 70);
    // Scale marks round the ring.
    p.setPen(QPen(kPrint, 1.4));
    // Twenty-four marks, 15° apart, starting straight up because each line runs toward negative y.
    // Each mark runs from radius 82.5 out to 87 on even marks and 85 on odd ones, so long and
    // short ticks alternate.
    for (int i = 0; i < 24; ++i) {
        p.save();
        p.translate(channel);
        p.rotate(i * 15.0);
        p.drawLine(QPointF(0, -82.5), QPointF(0, i % 2 ? -85 : -87));
        p.restore();
    }
    ranged_knob(p, QRectF(kVolumeKnob).center(), 21.5, -60.0, kPrint);
    ranged_knob(p, QRectF(kSquelchKnob).center(), 21.5, -30.0, kPrint);
}

}  // namespace

std::span<const Key> keys() { return kKeys; }

// Layers painted later cover earlier ones, so the keys lie on top. The pressed test compares
// addresses, so only a pointer into kKeys (as handed out by keys()) matches. A copied Key draws
// nothing held down.
QImage panel(const Key* pressed, bool backdrop) {
    return front_picture(kPanelSize, backdrop, [&](QPainter& p) {
        body(p);
        grille(p, QRectF(38, 96, 178, 177), 9.5, 2.7);
        display_window(p, kDisplay, 13);
        lettering(p);
        knobs(p);
        for (const Key& key : kKeys) draw_key(p, key, &key == pressed);
    });
}

}  // namespace hz9

namespace {

// What the display shows in the splash picture: channel 16 in amber.
void lit_display(QPainter& p) {
    // Drawn at panel scale into kDisplay (240,96)–(561,273), before the panel is shrunk. The amber
    // runs top to bottom across the display.
    QLinearGradient amber(hz9::kDisplay.topLeft(), hz9::kDisplay.bottomLeft());
    amber.setColorAt(0, QColor(250, 184, 40));
    amber.setColorAt(1, QColor(226, 150, 20));
    p.fillRect(hz9::kDisplay, amber);
    const QColor ink(50, 28, 6);
    paint::text(p, QRectF(440, 120, 110, 130), QStringLiteral("16"), paint::font(paint::kSans, 88, true), ink);
    const QFont line = paint::font(paint::kMono, 22, true);
    paint::text(p, QRectF(256, 110, 180, 30), QStringLiteral("DSC"), line, ink, Qt::AlignLeft);
    paint::text(p, QRectF(256, 150, 180, 30), QStringLiteral("25W"), line, ink, Qt::AlignLeft);
    paint::text(p, QRectF(256, 230, 180, 30), QStringLiteral("12:00 UTC"), line, ink, Qt::AlignLeft);
}

QImage splash() {
    paint::Canvas canvas(QSize(480, 300), Qt::black);
    QPainter& p = canvas.painter();
    paint::sea(p, QRectF(0, 0, 480, 300), 150);

    // Without a backdrop the corners round the body stay transparent over the sea. The inner block
    // ends q's painting on radio before radio is scaled.
    QImage radio = hz9::panel(nullptr, false);
    {
        QPainter q(&radio);
        q.setRenderHint(QPainter::Antialiasing);
        lit_display(q);
    }
    // 729 → 250 is a factor of ≈0.343, giving a height of 526*250/729 ≈ 180. Placed at (214,60),
    // the radio spans x 214..464 and y 60..240, which leaves the left side for the name and the
    // band below 246 for the subtitle.
    const QImage small = radio.scaledToWidth(250, Qt::SmoothTransformation);
    p.drawImage(QPointF(214, 60), small);

    paint::text(p, QRectF(26, 58, 190, 56), QStringLiteral("Navlo"), paint::font(paint::kSans, 46, true), Qt::white,
                Qt::AlignLeft | Qt::AlignVCenter);
    paint::text(p, QRectF(28, 116, 190, 28), QStringLiteral("HZ9 DSC-Trainer"), paint::font(paint::kSans, 19, true),
                QColor(250, 196, 70), Qt::AlignLeft | Qt::AlignVCenter);
    paint::text(p, QRectF(28, 246, 430, 36), QString::fromUtf8("Digital Selective Calling\nAusbildung für den Seefunk"),
                paint::font(paint::kSans, 12), QColor(190, 206, 226), Qt::AlignLeft | Qt::AlignBottom);
    return canvas.take();
}

// The radio reduced to what still reads at 64 pixels.
QImage icon() {
    // Drawn directly in 64-pixel coordinates. A 3x3 speaker dot grid sits at x 9.5..17.5, the
    // amber display at x 22..48, and a red key above two grey keys at x 51..59. Three keys sit
    // bottom left and the knob at (39,44).
    paint::Canvas canvas(QSize(64, 64), Qt::transparent);
    QPainter& p = canvas.painter();
    const QRectF body(2, 12, 60, 42);
    QLinearGradient shell(body.topLeft(), body.bottomLeft());
    shell.setColorAt(0, QColor(86, 88, 94));
    shell.setColorAt(1, QColor(26, 27, 30));
    p.setPen(QPen(QColor(10, 10, 12), 1));
    p.setBrush(shell);
    p.drawRoundedRect(body, 6, 6);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 62, 68));
    for (int y = 0; y < 3; ++y)  // speaker
        for (int x = 0; x < 3; ++x) p.drawEllipse(QPointF(9.5 + x * 4, 20 + y * 4), 1.3, 1.3);
    QLinearGradient amber(0, 17, 0, 33);
    amber.setColorAt(0, QColor(252, 190, 44));
    amber.setColorAt(1, QColor(222, 146, 18));
    p.setBrush(amber);
    p.drawRoundedRect(QRectF(22, 17, 26, 16), 1.5, 1.5);
    p.setBrush(QColor(214, 40, 34));
    p.drawRoundedRect(QRectF(51, 15, 8, 9), 1.5, 1.5);
    p.setBrush(QColor(130, 132, 138));
    for (double y : {27.0, 32.0}) p.drawRoundedRect(QRectF(51, y, 8, 3.5), 1, 1);
    for (double x : {8.0, 15.0, 22.0}) p.drawRoundedRect(QRectF(x, 38, 5.5, 4), 1, 1);
    QRadialGradient knob(QPointF(38, 42), 9);
    knob.setColorAt(0, QColor(120, 122, 128));
    knob.setColorAt(1, QColor(20, 20, 22));
    p.setBrush(knob);
    p.setPen(QPen(QColor(150, 152, 158), 1));
    p.drawEllipse(QPointF(39, 44), 7.5, 7.5);
    return canvas.take();
}

}  // namespace

// This writes 12 files: the panel, 9 key crops and the splash and icon. Each crop paints a whole
// panel with one key pressed; the distress crop includes its flap area.
void write_gannet_pictures(AssetSink& sink) {
    sink.picture(QStringLiteral("HZ9_panel.jpg"), hz9::panel());
    for (const hz9::Key& key : hz9::keys())
        sink.picture(QStringLiteral("HZ9_%1_down.jpg").arg(QLatin1String(key.name)), hz9::panel(&key).copy(key.rect));
    sink.picture(QStringLiteral("HZ9_splash.jpg"), splash());
    sink.picture(QStringLiteral("HZ9_icon.png"), icon());
}

}  // namespace navlo::asset_gen
