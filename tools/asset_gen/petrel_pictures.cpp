/*
 * Paints the petrel trainer's two device fronts, QD7 and QM88, with the shared paint kit, and
 * writes them, their pressed-key pictures, a splash picture and an icon to an AssetSink. Each
 * device's panel() paints in a fixed order (moulded body, display window, lettering, recesses or
 * knobs, then keys), so later layers lie over earlier ones. write_front paints the whole front
 * once more for each key with that key held down and cuts out the key's picture rectangle, so
 * every pressed picture lines up with the plain photograph. lit() lays an amber display over a
 * front drawn without backdrop, and splash() and icon() scale those lit fronts into place.
 */
#include "petrel_pictures.h"

#include "asset_sink.h"
#include "fulmar_pictures.h"
#include "microphone_picture.h"
#include "paint_kit.h"

#include <QLinearGradient>
#include <QStringList>

#include <string_view>

namespace navlo::asset_gen {

namespace {

using namespace paint;

// Shared by both fronts: their lettering, the QD7 TX printing and the QM88 knob arcs.
const QColor kPrint(200, 202, 208);  // white printing on the plates

}  // namespace

namespace qd7 {

namespace {

// Each entry holds the name, the click region and the rectangle its pressed picture is cut at. The
// distress picture reaches up to y 157 so the cut-out also holds the open flap, which distress_key
// draws from y 163 down to 201.
constexpr Key kKeys[] = {
    {"1", QRect(298, 35, 26, 25), QRect(293, 32, 32, 32)},
    {"2", QRect(334, 35, 27, 25), QRect(331, 32, 31, 31)},
    {"3", QRect(371, 35, 27, 25), QRect(366, 34, 32, 30)},
    {"4", QRect(298, 74, 26, 25), QRect(295, 73, 30, 28)},
    {"5", QRect(334, 74, 27, 25), QRect(333, 73, 29, 28)},
    {"6", QRect(371, 74, 27, 25), QRect(369, 73, 30, 29)},
    {"7", QRect(298, 112, 26, 27), QRect(294, 111, 32, 29)},
    {"8", QRect(334, 112, 27, 27), QRect(332, 111, 30, 29)},
    {"9", QRect(371, 112, 27, 27), QRect(368, 111, 32, 28)},
    {"a", QRect(298, 152, 26, 25), QRect(296, 150, 30, 28)},
    {"0", QRect(334, 152, 27, 25), QRect(333, 150, 31, 27)},
    {"bs", QRect(371, 152, 27, 25), QRect(370, 150, 29, 27)},
    {"distress", QRect(62, 222, 40, 41), QRect(56, 157, 57, 114)},
    {"clr", QRect(125, 213, 31, 41), QRect(122, 210, 37, 47)},
    {"call", QRect(172, 213, 32, 41), QRect(170, 210, 37, 47)},
    {"ent", QRect(219, 213, 33, 41), QRect(219, 210, 37, 47)},
    {"left", QRect(292, 205, 28, 53), QRect(292, 204, 32, 56)},
    {"right", QRect(378, 205, 25, 53), QRect(376, 203, 30, 56)},
    {"up", QRect(331, 193, 38, 40), QRect(331, 195, 37, 28)},
    {"down", QRect(331, 233, 38, 30), QRect(332, 239, 36, 29)},
};

// In the 448 by 298 panel this leaves 4 px free at the left, top and right and 8 px below; outside
// the body the picture stays transparent when drawn without backdrop.
const QRectF kBody(4, 4, 440, 286);
// QD7's own colours, a little lighter and bluer than kDarkFront, which the QM88 uses.
const FrontColors kSlate{QColor(84, 88, 96), QColor(28, 30, 34), QColor(56, 59, 66), QColor(34, 36, 41)};

// The red key sits low in the distress picture; above it is the room the
// cover needs when it stands open.
void distress_key(QPainter& p, const Key& key, bool pressed) {
    // The red key ignores key.picture and sits in a fixed well; its printing is the face of the
    // fulmar key with the same name.
    const fulmar::Key& face = fulmar::key_named(key.name);
    rubber_key(p, QRectF(61, 216, 47, 47), pressed, kRedKey,
               [&](QPainter& q, const QRectF& f, const QColor& ink) { fulmar::key_face(q, face, f, ink); });
    // Held down, the flap is drawn open, so the pressed picture shows the raised flap and the
    // plain front shows it closed over the key.
    hinged_flap(p, QRectF(63, 203, 43, 10), QRectF(59, 208, 51, 58), QRectF(59, 163, 51, 38), pressed);
}

void draw_key(QPainter& p, const Key& key, bool pressed) {
    // Every other key is drawn in exactly the rectangle write_front cuts out, which rubber_key
    // keeps its whole drawing inside.
    if (std::string_view(key.name) == "distress") return distress_key(p, key, pressed);
    const fulmar::Key& face = fulmar::key_named(key.name);
    rubber_key(p, key.picture, pressed, kGreyKey,
               [&](QPainter& q, const QRectF& f, const QColor& ink) { fulmar::key_face(q, face, f, ink); });
}

void lettering(QPainter& p) {
    text(p, QRectF(22, 13, 64, 32), QStringLiteral("QD7"), font(kSans, 26, true, true), QColor(232, 233, 236),
         Qt::AlignLeft | Qt::AlignVCenter);
    text(p, QRectF(84, 17, 190, 26), QStringLiteral("DSC-Controller"), font(kSans, 15, true, false, 0.8), kPrint,
         Qt::AlignLeft | Qt::AlignVCenter);
    // The printing at kTxBar lies under the transparent TX bar the program lays there.
    fulmar::tx_printing(p, kTxBar, kPrint);
    text(p, QRectF(118, 262, 144, 14), QStringLiteral("VHF DSC  CLASS D"), font(kNarrow, 10, true, false, 1), kPrint);
}

// Shallow fields the keys are set in: one for the keypad, a round one for the arrows.
void key_fields(QPainter& p) {
    // Spans x 287 to 405 and y 26 to 184, enclosing every keypad picture from "1" at x 293 down to
    // "a" ending at y 178.
    recess(p, QRectF(287, 26, 118, 158), 10, QColor(40, 42, 47));
    p.save();
    p.setPen(QPen(QColor(0, 0, 0, 170), 1.5));
    // The gradient runs from y 186 to 276, exactly the ellipse's top and bottom (centre y 231,
    // radius 45), so the dish is dark at the top and lighter at the bottom.
    QLinearGradient dish(0, 186, 0, 276);
    dish.setColorAt(0, QColor(30, 32, 36));
    dish.setColorAt(1, QColor(52, 55, 61));
    p.setBrush(dish);
    p.drawEllipse(QPointF(349, 231), 63, 45);
    p.setPen(QPen(QColor(255, 255, 255, 40), 1));
    p.setBrush(Qt::NoBrush);
    // This rectangle is the ellipse shrunk by half a pixel; Qt angles are in sixteenths of a
    // degree counter-clockwise from three o'clock, so 200 to 340 degrees covers the bottom.
    p.drawArc(QRectF(286.5, 186.5, 125, 89), 200 * 16, 140 * 16);  // lit lower rim
    // Restoring keeps this pen and brush off the keys drawn next.
    p.restore();
}

}  // namespace

// The span points into the static array, so the Key pointers handed back to panel() are the
// addresses it compares against.
std::span<const Key> keys() { return kKeys; }

QImage panel(const Key* pressed, bool backdrop) {
    return front_picture(kPanelSize, backdrop, [&](QPainter& p) {
        // Keys come last so they sit over the recesses and lettering.
        moulded_front(p, kBody, 16, 7, kSlate);
        display_window(p, kDisplay, 8);
        lettering(p);
        key_fields(p);
        // Pressed is matched by address: only a pointer taken from keys() shows a key held down,
        // and nullptr draws all keys up.
        for (const Key& key : kKeys) draw_key(p, key, &key == pressed);
    });
}

}  // namespace qd7

namespace qm88 {

namespace {

// Caption is the printed text for Face::Caption; the ScanTag key leaves it empty because its
// printing comes from fulmar::scan_tag_printing.
constexpr Key kKeys[] = {
    {"ch16", QRect(340, 62, 32, 31), QRect(337, 60, 41, 41), "16", Face::Caption},
    {"dimmer", QRect(336, 180, 41, 27), QRect(334, 180, 44, 32), "DIMMER", Face::Caption},
    {"call", QRect(336, 135, 41, 26), QRect(335, 134, 44, 32), "CALL", Face::Caption},
    {"dial", QRect(274, 135, 41, 26), QRect(272, 134, 47, 31), "DIAL", Face::Caption},
    {"scantag", QRect(212, 135, 42, 26), QRect(212, 135, 44, 32), "", Face::ScanTag},
    {"dual", QRect(151, 135, 42, 26), QRect(149, 136, 47, 30), "DUAL", Face::Caption},
    {"hilo", QRect(151, 180, 42, 28), QRect(151, 181, 43, 28), "HI/LO", Face::Caption},
    {"power", QRect(93, 190, 34, 20), QRect(91, 190, 36, 22), "POWER", Face::Power},
};

// Leaves 4 px free at the left, top and right of the 429 by 298 panel and 6 px below.
const QRectF kBody(4, 4, 421, 288);

void draw_key(QPainter& p, const Key& key, bool pressed) {
    rubber_key(p, key.picture, pressed, kGreyKey, [&](QPainter& q, const QRectF& face, const QColor& ink) {
        switch (key.face) {
        case Face::Caption:
            key_caption(q, face, ink, QString::fromLatin1(key.caption));
            break;
        case Face::ScanTag:
            fulmar::scan_tag_printing(q, face, ink);
            break;
        case Face::Power:
            // The standby symbol is always green whatever ink rubber_key passes, nudged half a
            // pixel down from the face centre.
            power_symbol(q, face.center() + QPointF(0, 0.5), 5, QColor(110, 220, 120));
            break;
        }
    });
}

void knobs(QPainter& p) {
    // The centre of the channel area is (268.5, 231); no knob gets a pointer, because the program
    // draws the position marks into these areas itself.
    ring_knob(p, QRectF(kChannelKnob).center(), 52, 47);
    for (const QRect& r : {kVolumeKnob, kSquelchKnob}) ranged_knob(p, QRectF(r).center(), 19.5, std::nullopt, kPrint);
}

void lettering(QPainter& p) {
    text(p, QRectF(150, 12, 80, 30), QStringLiteral("QM88"), font(kSans, 26, true, true), QColor(232, 233, 236),
         Qt::AlignLeft | Qt::AlignVCenter);
    text(p, QRectF(232, 18, 150, 22), QStringLiteral("VHF MARINE  DSC"), font(kSans, 12, true, false, 1.2), kPrint,
         Qt::AlignLeft | Qt::AlignVCenter);
    // Starts at x 152 and runs 153 px, the left edge and width of kDisplay, so the line sits flush
    // under the display.
    p.fillRect(QRectF(152, 42, 153, 1.5), QColor(196, 36, 30));  // red accent line

    const QFont small = font(kNarrow, 11, true, false, 0.6);
    const struct {
        QRectF box;
        const char* s;
    } labels[] = {
        {QRectF(kVolumeKnob.left(), 213, kVolumeKnob.width(), 14), "VOL"},
        {QRectF(kSquelchKnob.left(), 213, kSquelchKnob.width(), 14), "SQL"},
        {QRectF(81, 175, 56, 13), "POWER"},
        {QRectF(330, 102, 54, 13), "CH"},
    };
    // The captions sit at y 213 above the volume and squelch knobs, whose areas start at y 231.
    for (const auto& l : labels) text(p, l.box, QString::fromLatin1(l.s), small, kPrint);

    // A DSC badge and the microphone socket in the lower right corner.
    p.save();
    p.setPen(QPen(kPrint, 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(338, 226, 40, 18), 4, 4);
    p.restore();
    text(p, QRectF(338, 226, 40, 18), QStringLiteral("DSC"), font(kSans, 12, true, false, 1), kPrint);
    text(p, QRectF(330, 246, 56, 12), QStringLiteral("CLASS D"), font(kNarrow, 9, true), kPrint);
    // The radius is half the 26 px side, so the recess is round; the socket ellipse below shares
    // its centre (399, 259).
    recess(p, QRectF(386, 246, 26, 26), 13, QColor(18, 18, 20));
    p.save();
    p.setPen(QPen(QColor(120, 122, 128), 1.5));
    p.setBrush(QColor(8, 8, 10));
    p.drawEllipse(QPointF(399, 259), 6, 6);
    p.restore();
}

}  // namespace

std::span<const Key> keys() { return kKeys; }

QImage panel(const Key* pressed, bool backdrop) {
    return front_picture(kPanelSize, backdrop, [&](QPainter& p) {
        moulded_front(p, kBody, 20, 8, kDarkFront);
        grille(p, QRectF(18, 24, 118, 146), 9, 2.5);
        display_window(p, kDisplay, 8);
        lettering(p);
        knobs(p);
        // The same address match as in the QD7 panel: only a pointer from keys() presses a key.
        for (const Key& key : kKeys) draw_key(p, key, &key == pressed);
    });
}

}  // namespace qm88

namespace {

// A display as it looks switched on: amber glass, dark lines of text and,
// if given, a large channel number at the right.
void lit_display(QPainter& p, const QRect& glass, const QStringList& lines, const QString& channel) {
    QLinearGradient amber(glass.topLeft(), glass.bottomLeft());
    amber.setColorAt(0, QColor(222, 186, 20));
    amber.setColorAt(1, QColor(204, 164, 0));
    p.fillRect(glass, amber);
    const QColor ink(40, 30, 4);
    // Lines are at most 16 px high: the QM88 window is 58 px tall with three lines, 19.3 each, so
    // 16 is used and the font is 12.8 px.
    const double line_height = std::min(16.0, glass.height() / double(lines.size()));
    const QFont f = font(kMono, line_height * 0.8, true);
    for (int i = 0; i < lines.size(); ++i)
        text(p, QRectF(glass.left() + 6, glass.top() + 2 + i * line_height, glass.width() - 12, line_height), lines[i],
             f, ink, Qt::AlignLeft | Qt::AlignVCenter);
    // The QD7 passes no channel, so only the QM88 gets the large right-aligned number, 80 percent
    // of the glass height (46.4 px).
    if (!channel.isEmpty())
        text(p, QRectF(glass.left(), glass.top(), glass.width() - 6, glass.height()), channel,
             font(kSans, glass.height() * 0.8, true), ink, Qt::AlignRight | Qt::AlignVCenter);
}

// `front` (without its backdrop) switched on.
QImage lit(QImage front, const QRect& glass, const QStringList& lines, const QString& channel) {
    // The overlay has the front's size, so glass coordinates apply to it unchanged and it is drawn
    // over the front at the origin.
    Canvas overlay(front.size(), Qt::transparent);
    lit_display(overlay.painter(), glass, lines, channel);
    // The temporary painter is destroyed at the end of this statement, so drawing on front is
    // finished before front is returned.
    QPainter(&front).drawImage(0, 0, overlay.take());
    return front;
}

QImage lit_radio() {
    // No key pressed and no backdrop, so the corners stay transparent and the sea or icon
    // background shows through.
    return lit(qm88::panel(nullptr, false), qm88::kDisplay, {QStringLiteral("DSC"), QStringLiteral("25W"), QStringLiteral("INT")},
               QStringLiteral("16"));
}

QImage lit_controller() {
    return lit(qd7::panel(nullptr, false), qd7::kDisplay,
               {QStringLiteral("  DSC  READY"), QString(), QString::fromUtf8("POS 54°10'N"),
                QString::fromUtf8("    007°53'E"), QStringLiteral("UTC 12:00"), QString(), QStringLiteral("MMSI 211234560")},
               {});
}

// The radio with the controller in front of it, at sea. The program writes
// its red title over the free water at the top.
QImage splash() {
    Canvas canvas(QSize(480, 300), Qt::black);
    QPainter& p = canvas.painter();
    sea(p, QRectF(0, 0, 480, 300), 120);
    // Scaling 429 px to 262 gives 298 × 262 / 429 ≈ 182, the target height; the controller, drawn
    // second, overlaps the radio in front of it.
    p.drawImage(QRectF(10, 96, 262, 182), lit_radio().scaledToWidth(262, Qt::SmoothTransformation));
    p.drawImage(QRectF(228, 118, 242, 161), lit_controller().scaledToWidth(242, Qt::SmoothTransformation));
    return canvas.take();
}

QImage icon() {
    Canvas canvas(QSize(64, 64), Qt::transparent);
    QPainter& p = canvas.painter();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Both target heights keep the fronts' proportions (429 to 54 gives 37.5, 448 to 45 gives
    // about 30); the render hint smooths the reduction.
    p.drawImage(QRectF(0, 4, 54, 37.5), lit_radio());
    p.drawImage(QRectF(18, 32, 45, 30), lit_controller());
    return canvas.take();
}

// The photograph and, for every key, its pressed picture cut out of the
// front drawn with that key held down.
template <typename Key>
void write_front(AssetSink& sink, const QString& prefix, std::span<const Key> keys, QImage (*panel)(const Key*, bool)) {
    // Works for both Key types, using only name and picture; names come out as, for example,
    // QD7_distress_down.jpg.
    sink.picture(prefix + QStringLiteral("_panel.jpg"), panel(nullptr, true));
    for (const Key& key : keys)
        sink.picture(QStringLiteral("%1_%2_down.jpg").arg(prefix, QLatin1String(key.name)), panel(&key, true).copy(key.picture));
}

}  // namespace

void write_petrel_pictures(AssetSink& sink) {
    write_front(sink, QStringLiteral("QD7"), qd7::keys(), qd7::panel);
    write_front(sink, QStringLiteral("QM88"), qm88::keys(), qm88::panel);
    sink.picture(QStringLiteral("PET_splash.jpg"), splash());
    sink.picture(QStringLiteral("PET_icon.png"), icon());
    mike::write_pictures(sink);
}

}  // namespace navlo::asset_gen
