/*
 * Maps knob positions to angles and back, paints the knob, and turns it with the mouse. paintEvent
 * places the mark with mark_angle and mark_point. turn_to feeds the pointer through pointer_angle
 * and position_at, then clamps the result. Only turn_to emits positionChanged; the setters change
 * the position silently.
 */
#include "tm_knob.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace navlo {

namespace knob {

// The middle of min..max sits at 12 o'clock: with 0..100 and 5 radians, position 75 gives
// (75-50)/100*5 = 1.25. Equal bounds give 0 instead of dividing by zero.
double mark_angle(int position, int min, int max, double range) {
    if (max == min) return 0;
    return (position - (min + max) / 2.0) / (max - min) * range;
}

// Minus cosine turns a clockwise angle into screen y, which grows downward: a 60x60 knob at angle
// 0 with divisor 6 gives (30, 10).
QPointF mark_point(QSizeF size, double angle, double inset_divisor) {
    const double cx = size.width() / 2, cy = size.height() / 2;
    return {cx + (cx - size.width() / inset_divisor) * std::sin(angle),
            cy - (cy - size.height() / inset_divisor) * std::cos(angle)};
}

double pointer_angle(QPointF p, QPointF centre) {
    double r = std::hypot(p.x() - centre.x(), p.y() - centre.y());
    // A pointer on the centre would otherwise divide by zero.
    if (r == 0) r = 0.0001;
    if (p.y() <= centre.y()) return std::asin(std::clamp((p.x() - centre.x()) / r, -1.0, 1.0));
    // Below the centre the arcsine is mirrored into the lower half-turns.
    const double mirrored = std::asin(std::clamp((centre.x() - p.x()) / r, -1.0, 1.0));
    // Right of the centre gives pi/2..pi and left gives -pi..-pi/2, so the jump between pi and -pi
    // lies straight below the centre.
    return p.x() > centre.x() ? mirrored + std::numbers::pi : mirrored - std::numbers::pi;
}

// This is the inverse of mark_angle: angle 1.25 with 0..100 gives 1.25*100/5 + 50 = 75.
int position_at(double angle, int min, int max, double range) {
    return int(std::lround(angle * (max - min) / range + (min + max) / 2.0));
}

}  // namespace knob

TmKnob::TmKnob(QWidget* parent) : QWidget(parent) {
    resize(60, 60);
    setFocusPolicy(Qt::NoFocus);
}

int TmKnob::clamped(int position) const { return endless() ? position : std::clamp(position, min_, max_); }

void TmKnob::set_position(int position) {
    const int p = clamped(position);
    if (p == position_) return;
    position_ = p;
    update();
}

void TmKnob::set_range(int min, int max) {
    min_ = min;
    // Raising max to min keeps the clamp interval non-empty; the position is then pulled into the
    // new range.
    max_ = std::max(min, max);
    position_ = clamped(position_);
    update();
}

void TmKnob::set_tag(int tag) {
    tag_ = tag;
    // Setting tag 0 makes the knob bounded again, so an endless position is clamped here.
    position_ = clamped(position_);
    update();
}

void TmKnob::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QSizeF size(width(), height());
    const QRectF square(QPointF(0, 0), size);
    p.fillRect(rect(), Qt::black);

    // The shadow first, so that the face covers all of it but its lower right crescent.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(face_color_.darker(250), 2));
    p.drawEllipse(square.adjusted(3, 3, -1, -1));
    p.setPen(QPen(palette().color(QPalette::Button), 1));
    p.drawRoundedRect(square.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    p.setBrush(face_color_);
    p.setPen(QPen(face_color_.lighter(135), 2));
    p.drawEllipse(square.adjusted(2, 2, -2, -2));   // inset 1, the 2-pixel edge inside it

    const double a = knob::mark_angle(position_, min_, max_, range());
    const QPointF mark = knob::mark_point(size, a, 6);
    if (mark_style_ == MarkStyle::Line) {
        p.setPen(QPen(tick_color_, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(mark, knob::mark_point(size, a, 32));
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(tick_color_);
        p.drawEllipse(mark, 3, 3);
    }
}

void TmKnob::turn_to(QPointF pt) {
    const QPointF centre(width() / 2.0, height() / 2.0);
    const int p = clamped(knob::position_at(knob::pointer_angle(pt, centre), min_, max_, range()));
    if (p == position_) return;
    position_ = p;
    update();
    emit positionChanged(p);
}

void TmKnob::mousePressEvent(QMouseEvent* e) {
    if (!allow_user_drag_ || e->button() != Qt::LeftButton) return;
    dragging_ = true;
    turn_to(e->position());
}

void TmKnob::mouseMoveEvent(QMouseEvent* e) {
    if (dragging_) turn_to(e->position());
}

void TmKnob::mouseReleaseEvent(QMouseEvent*) { dragging_ = false; }

}  // namespace navlo
