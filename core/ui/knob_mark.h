// The mark of a knob that is part of a panel photograph: the program draws
// only a small grey rounded square with a silver edge over the knob's face.
// It sits at the knob's angle on a circle of 1.2 x (half the area less a
// sixth of it) around the centre of the area, measured on the area less 2
// pixels on every side.
#pragma once

#include <QPointF>
#include <QRect>

class QPainter;

namespace navlo::knob {

inline constexpr double kMarkSize = 8.0;

// The centre of the mark for a knob area (in window pixels) at `angle`
// radians clockwise from 12 o'clock.
QPointF panel_mark_centre(const QRect& area, double angle);
void draw_panel_mark(QPainter& p, const QRect& area, double angle);
// The mark itself, centred on `centre`.
void draw_mark_at(QPainter& p, QPointF centre);

}  // namespace navlo::knob
