/*
 * Describes the QM88 radio's photograph: its keys and its three knobs in the reference frame,
 * lookups by key or input, and hit tests on reference points. to_frame brings a window point into
 * the frame, and to_window carries frame rectangles back onto the window. Knob dragging turns the
 * pointer's angle about the knob's centre in the window into a position, clamped unless the knob
 * is endless.
 */
#include "qm88_panel.h"

#include "ui/tm_knob.h"

#include <cmath>

namespace navlo::petrel {

using fulmar::RadioInput;
using fulmar::RadioKey;

namespace {
// From and below, as the photograph's regions are measured.
constexpr QRect span(int x_from, int x_below, int y_from, int y_below) {
    // For example, span(340, 372, 62, 93) gives x 340 with width 32, so it holds x 340..371 and y
    // 62..92.
    return QRect(x_from, y_from, x_below - x_from, y_below - y_from);
}
}  // namespace

const std::array<Qm88Key, fulmar::kRadioKeys>& qm88_keys() {
    static const std::array<Qm88Key, fulmar::kRadioKeys> keys{{
        {RadioKey::Ch16, span(340, 372, 62, 93), {337, 60, 41, 41}, "ch16", "16", false},
        {RadioKey::Dimmer, span(336, 377, 180, 207), {334, 180, 44, 32}, "dimmer", "DIMMER", false},
        {RadioKey::Call, span(336, 377, 135, 161), {335, 134, 44, 32}, "call", "CALL", false},
        {RadioKey::Dial, span(274, 315, 135, 161), {272, 134, 47, 31}, "dial", "DIAL", true},
        {RadioKey::ScanTag, span(212, 254, 135, 161), {212, 135, 44, 32}, "scantag", "SCAN/TAG", false},
        {RadioKey::Dual, span(151, 193, 135, 161), {149, 136, 47, 30}, "dual", "DUAL", false},
        {RadioKey::HiLo, span(151, 193, 180, 208), {151, 181, 43, 28}, "hilo", "HI/LO", true},
        {RadioKey::Power, span(93, 127, 190, 210), {91, 190, 36, 22}, "power", "POWER", false},
    }};
    return keys;
}

// An unknown key falls back to the first entry (Ch16), so callers always get a reference.
const Qm88Key& qm88_key(RadioKey k) {
    for (const Qm88Key& key : qm88_keys())
        if (key.key == k) return key;
    return qm88_keys().front();
}

// For example, Ch16 gives "QM88_ch16_down.jpg".
QString pressed_picture_name(const Qm88Key& k) {
    return QStringLiteral("QM88_") + QString::fromLatin1(k.name) + QStringLiteral("_down.jpg");
}

// The channel knob runs 1..36 and is endless; volume and squelch run 0..30 and are clamped.
const std::array<Qm88Knob, 3>& qm88_knobs() {
    static const std::array<Qm88Knob, 3> knobs{{
        {RadioInput::ChannelKnob, {216, 176, 105, 110}, 1, 36, true},
        {RadioInput::Volume, {51, 231, 43, 44}, 0, 30, false},
        {RadioInput::Squelch, {133, 231, 43, 44}, 0, 30, false},
    }};
    return knobs;
}

// An unmatched input falls back to the channel knob.
const Qm88Knob& qm88_knob(RadioInput::Kind input) {
    for (const Qm88Knob& k : qm88_knobs())
        if (k.input == input) return k;
    return qm88_knobs().front();
}

// This is the inverse of to_window, and lround rounds halves away from zero. In a window twice the
// frame's width, x = 681 gives 340.5, which becomes 341.
QPoint to_frame(QPoint p, QSize window) {
    const double fx = double(window.width()) / kQm88Frame.width(), fy = double(window.height()) / kQm88Frame.height();
    return {int(std::lround(p.x() / fx)), int(std::lround(p.y() / fy))};
}

// Origin and size are scaled and rounded separately.
QRect to_window(const QRect& r, QSize window) {
    const double fx = double(window.width()) / kQm88Frame.width(), fy = double(window.height()) / kQm88Frame.height();
    return QRect(int(std::lround(r.x() * fx)), int(std::lround(r.y() * fy)), int(std::lround(r.width() * fx)),
                 int(std::lround(r.height() * fy)));
}

// The first key in table order whose region holds the point wins; no match gives nullptr.
const Qm88Key* key_at(QPoint p) {
    for (const Qm88Key& k : qm88_keys())
        if (k.region.contains(p)) return &k;
    return nullptr;
}

// The first knob in table order whose area holds the point; no match gives nullptr.
const Qm88Knob* knob_at(QPoint p) {
    for (const Qm88Knob& k : qm88_knobs())
        if (k.area.contains(p)) return &k;
    return nullptr;
}

// p is in window coordinates, so the knob's centre is taken from its area placed on the window.
// Only a knob that is not endless is clamped to its min..max.
int knob_position_at(const Qm88Knob& k, QPointF p, QSize window) {
    const double angle = knob::pointer_angle(p, QRectF(to_window(k.area, window)).center());
    const int position = knob::position_at(angle, k.min, k.max, kQm88KnobRange);
    return k.endless ? position : std::clamp(position, k.min, k.max);
}

// The inverse direction: the angle of the knob's mark for a given position, over the same range.
double knob_mark_angle(const Qm88Knob& k, int position) {
    return knob::mark_angle(position, k.min, k.max, kQm88KnobRange);
}

}  // namespace navlo::petrel
