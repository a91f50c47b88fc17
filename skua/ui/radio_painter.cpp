/*
 * Draws the VHF radio from a RadioFace, a snapshot that RadioFace::of copies from a RadioModel.
 * Each digit of the channel display is a bit pattern of seven wedges, lit or black, and three text
 * lamps below it light only while the volume is up. paint_radio lays down the panel, grille and
 * display, then the digits, knobs and keys in that order. radio_key_rect and radio_key_at give the
 * key geometry used for painting and for mouse hit-testing.
 */
#include "radio_painter.h"

#include <QPainter>
#include <QPolygon>
#include <array>
#include <cmath>

namespace navlo::skua {

namespace {

const QColor kGray(128, 128, 128), kYellow(255, 255, 0), kRed(255, 0, 0);
// Inclusive corners: the display spans x 222..302 and y 20..100.
const QRect kDisplay(QPoint(222, 20), QPoint(302, 100));
// The two digit origins are 36 pixels apart, and each digit is 30 pixels wide.
constexpr QPoint kTensAt(229, 25), kUnitsAt(265, 25);
// Key columns are 45 pixels apart and rows 43 apart, leaving 4-pixel gaps between the 41 x 39
// keys.
constexpr int kKeyColumns[] = {308, 353, 398};
constexpr int kKeyRows[] = {21, 64, 107, 150};
constexpr QSize kKeySize(41, 39);
constexpr int kKnobStepDegrees = 6;

// Indexed by the digit itself; each entry is a set of segment bits.
constexpr std::array<int, 10> kDigitPatterns = {95, 12, 118, 124, 45, 121, 123, 28, 127, 125};

// The seven wedges of a digit 30 x 46 pixels, five pixels wide, in bit order.
const std::array<QPolygon, 7>& segments() {
    // Built once on first use; entry i is the wedge lit by bit 1 << i.
    static const std::array<QPolygon, 7> s = {
        QPolygon({QPoint(0, 1), QPoint(5, 6), QPoint(5, 20), QPoint(0, 22)}),        // 1 upper-left
        QPolygon({QPoint(0, 24), QPoint(5, 26), QPoint(5, 40), QPoint(0, 45)}),      // 2 lower-left
        QPolygon({QPoint(30, 1), QPoint(25, 6), QPoint(25, 20), QPoint(30, 22)}),    // 4 upper-right
        QPolygon({QPoint(30, 24), QPoint(25, 26), QPoint(25, 40), QPoint(30, 45)}),  // 8 lower-right
        QPolygon({QPoint(1, 0), QPoint(29, 0), QPoint(24, 5), QPoint(6, 5)}),        // 16 top
        QPolygon({QPoint(2, 23), QPoint(6, 21), QPoint(24, 21), QPoint(28, 23), QPoint(24, 25),
                  QPoint(6, 25)}),                                                   // 32 middle
        QPolygon({QPoint(1, 46), QPoint(29, 46), QPoint(24, 41), QPoint(6, 41)}),    // 64 bottom
    };
    return s;
}

struct KeyText {
    const char* large;
    const char* small1;
    const char* small2;
};
// Indexed by key number minus one; an empty string draws nothing.
constexpr std::array<KeyText, kRadioKeyCount> kKeyTexts = {{
    {"1", "SCAN", "ADD"}, {"2", "SCAN", "DELETE"}, {"3", "SCAN", "T/R"}, {"4", "SELCALL", "TIME"},
    {"5", "SCAN", ""},    {"6", "D.W.", ""},       {"7", "DIM", ""},     {"8", "U.S.", ""},
    {"9", "1W", ""},      {"0", "P", ""},          {"SHIFT", "", ""},    {"16", "", ""},
}};

QFont radio_font(int pixels, bool bold) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}
// 13 and 5 points at 96 dpi; "SHIFT" is a word and takes the size that fits the key.
constexpr int kLargePixels = 17, kSmallPixels = 7, kWordPixels = 10, kLampPixels = 10;

void text_at(QPainter& p, int x, int top, const QString& s) { p.drawText(x, top + p.fontMetrics().ascent(), s); }

// A dot on a circle around `centre`, turned clockwise by `value` steps from lower left.
QPointF knob_point(QPointF centre, double radius, int value) {
    // Value 0 sits at 225 degrees, and each step turns 6 degrees clockwise. The y term is negated
    // because screen y grows downward: value 15 gives 135 degrees (upper left), and value 45 gives
    // -45 degrees (lower right).
    const double degrees = 225.0 - kKnobStepDegrees * value;
    const double r = degrees * M_PI / 180.0;
    return centre + QPointF(radius * std::cos(r), -radius * std::sin(r));
}

}  // namespace

// Only the model's state is copied; pressed, three_d and wide_screen keep their defaults and must
// be set by the caller.
RadioFace RadioFace::of(const RadioModel& m) {
    RadioFace f;
    f.channel = m.channel();
    f.shift_pending = m.shift_pending();
    // A volume of zero darkens the whole display.
    f.volume_up = m.volume() > 0;
    f.volume_knob = m.volume();
    f.squelch_knob = m.squelch();
    f.low_power = m.low_power();
    f.transmitting = m.transmitting();
    f.us_mode = m.us_mode();
    return f;
}

// Any value outside 0..9 gives 0, a dark digit.
int segment_pattern(int digit) { return digit >= 0 && digit <= 9 ? kDigitPatterns[std::size_t(digit)] : 0; }

// With the volume down both digits are dark, and a pending shift shows kShiftPattern twice.
// Otherwise a leading zero is blanked and anything above the tens is dropped: channel 6 gives {0,
// pattern of 6}, channel 16 gives {pattern of 1, pattern of 6}.
std::pair<int, int> channel_patterns(const RadioFace& face) {
    if (!face.volume_up) return {0, 0};
    if (face.shift_pending) return {kShiftPattern, kShiftPattern};
    const int tens = face.channel / 10 % 10;
    return {tens == 0 ? 0 : segment_pattern(tens), segment_pattern(face.channel % 10)};
}

QRect radio_key_rect(int key) {
    // Key 5 gives column 1 and row 1, so its corner is (353, 64).
    return {QPoint(kKeyColumns[(key - 1) % 3], kKeyRows[(key - 1) / 3]), kKeySize};
}

int radio_key_at(QPoint at) {
    for (int k = 1; k <= kRadioKeyCount; ++k) {
        const QRect r = radio_key_rect(k);
        // QRect::right() is left + width - 1, so the hit area is x+1..x+39; points on the edge
        // return 0, and the first matching key wins.
        if (at.x() > r.left() && at.x() < r.right() && at.y() > r.top() && at.y() < r.bottom()) return k;
    }
    return 0;
}

void show_segment(QPainter& p, int x, int y, int pattern) {
    // save and restore keep the translation and brush from leaking into later drawing.
    p.save();
    p.translate(x, y);
    p.setPen(Qt::NoPen);
    for (std::size_t bit = 0; bit < segments().size(); ++bit) {
        // Unlit wedges are painted black rather than skipped, so a digit fully overwrites the one
        // drawn before it.
        p.setBrush(pattern & (1 << bit) ? kLitSegment : QColor(Qt::black));
        p.drawPolygon(segments()[bit]);
    }
    p.restore();
}

void show_led(QPainter& p, const RadioFace& face) {
    const auto [tens, units] = channel_patterns(face);
    show_segment(p, kTensAt.x(), kTensAt.y(), tens);
    show_segment(p, kUnitsAt.x(), kUnitsAt.y(), units);
    p.setFont(radio_font(kLampPixels, true));
    const struct {
        int x;
        const char* text;
        bool on;
    } lamps[] = {{226, "1W", face.low_power}, {258, "Tx", face.transmitting}, {286, "US", face.us_mode}};
    for (const auto& lamp : lamps) {
        // An unlit lamp is drawn black on the black display, so it is invisible.
        p.setPen(lamp.on && face.volume_up ? kLitSegment : QColor(Qt::black));
        text_at(p, lamp.x, 82, QString::fromLatin1(lamp.text));
    }
}

void zeige_taste(QPainter& p, int key, bool pressed, const RadioFace& face) {
    const QRect r = radio_key_rect(key);
    const int x = r.x(), y = r.y();
    // A raised key is black with a white and gray bevel that disappears while pressed; a flat key
    // gets a white frame one pixel outside its rectangle.
    if (face.three_d) {
        p.fillRect(r, Qt::black);
        if (!pressed) {
            p.setPen(Qt::white);
            p.drawPolyline(QPolygon({QPoint(x + 1, y + 37), QPoint(x + 1, y + 1), QPoint(x + 39, y + 1)}));
            p.setPen(kGray);
            p.drawPolyline(QPolygon({QPoint(x + 1, y + 37), QPoint(x + 39, y + 37), QPoint(x + 39, y + 1)}));
        }
    } else {
        // A flat key is printed once; pressing it changes nothing that shows.
        p.fillRect(r.adjusted(-1, -1, 1, 1), Qt::white);
        p.fillRect(r.adjusted(1, 1, -1, -1), Qt::black);
        // Forcing pressed off keeps the label offset at zero, so a flat key looks the same pressed
        // or not.
        pressed = false;
    }
    const int shift = pressed ? 1 : 0;
    const KeyText& t = kKeyTexts[std::size_t(key - 1)];
    // The small labels are bold only when wide_screen is set.
    p.setFont(radio_font(kSmallPixels, face.wide_screen));
    p.setPen(kYellow);
    text_at(p, x + 4 + shift, y + 3 + shift, QString::fromLatin1(t.small1));
    text_at(p, x + 4 + shift, y + 11 + shift, QString::fromLatin1(t.small2));
    const QString large = QString::fromLatin1(t.large);
    const bool word = key == kRadioShift;
    p.setFont(radio_font(word ? kWordPixels : kLargePixels, true));
    // The label of key kRadio16 is red, every other large label white.
    p.setPen(key == kRadio16 ? kRed : QColor(Qt::white));
    const int width = p.fontMetrics().horizontalAdvance(large);
    // Most large labels end at x+35, right-aligned; the SHIFT word is centred across the 41-pixel
    // key width, in a smaller font and placed higher.
    const int left = word ? x + (kKeySize.width() - width) / 2 : x + 35 - width;
    text_at(p, left + shift, (word ? y + 14 : y + 17) + shift, large);
}

void zeichne_volume(QPainter& p, int value) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(kVolumeKnob);
    const QPointF centre = QRectF(kVolumeKnob).center();
    p.setPen(QPen(kGray, 2));
    // Four gray ticks at 45, 135, 225 and 315 degrees, running from radius 26 to 31 around the
    // knob's centre.
    for (int tick = 0; tick < 4; ++tick) {
        const double r = tick * M_PI / 2 + M_PI / 4;
        const QPointF dir(std::cos(r), -std::sin(r));
        p.drawLine(centre + dir * 26, centre + dir * 31);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(kGray);
    // The position dot sits at radius 18 and turns with the value through knob_point.
    p.drawEllipse(knob_point(centre, 18, value), 4, 4);
    p.restore();
}

void zeichne_sq(QPainter& p, int value) {
    p.save();
    p.fillRect(kSquelchKnob, Qt::black);
    p.setRenderHint(QPainter::Antialiasing);
    // The dial is raised 3 pixels to leave room for the SQ label near the bottom of the black
    // square.
    const QPointF centre = QRectF(kSquelchKnob).center() - QPointF(0, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(centre, 11, 11);
    p.setBrush(kGray);
    p.drawEllipse(knob_point(centre, 7, value), 2.5, 2.5);
    p.setFont(radio_font(kSmallPixels, true));
    p.setPen(Qt::white);
    const QString label = QStringLiteral("SQ");
    text_at(p, int(centre.x()) - p.fontMetrics().horizontalAdvance(label) / 2, kSquelchKnob.bottom() - 8, label);
    p.restore();
}

void paint_radio(QPainter& p, const RadioFace& face) {
    p.fillRect(QRect(QPoint(0, 0), kRadioSize), kRadioOlive);
    // Ten grille bars, each 9 pixels tall because of the inclusive corners, spaced 16 pixels
    // apart.
    for (int i = 0; i < 10; ++i) p.fillRect(QRect(QPoint(20, 24 + 16 * i), QPoint(180, 32 + 16 * i)), Qt::black);
    // The display is blacked out before show_led, whose lit and black segments then overwrite it.
    p.fillRect(kDisplay, Qt::black);
    show_led(p, face);
    zeichne_sq(p, face.squelch_knob);
    zeichne_volume(p, face.volume_knob);
    for (int k = 1; k <= kRadioKeyCount; ++k) zeige_taste(p, k, face.pressed[std::size_t(k)], face);
}

}  // namespace navlo::skua
