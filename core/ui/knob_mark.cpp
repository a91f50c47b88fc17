/*
 * Places a knob's mark at its angle on a circle sized to the area and draws it as a small
 * antialiased rounded square.
 */
#include "knob_mark.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace navlo::knob {

QPointF panel_mark_centre(const QRect& area, double angle) {
    const QRect face = area.adjusted(2, 2, -2, -2);
    const double side = std::min(face.width(), face.height());
    // Example: a 44 x 44 area gives a 40 pixel face and a radius of 1.2 x (20 - 6.67) = 16.
    const double radius = 1.2 * (side / 2.0 - side / 6.0);
    // Screen y grows downwards, so the cosine is subtracted: angle 0 puts the mark straight above
    // the centre.
    return QRectF(face).center() + QPointF(radius * std::sin(angle), -radius * std::cos(angle));
}

void draw_panel_mark(QPainter& p, const QRect& area, double angle) { draw_mark_at(p, panel_mark_centre(area, angle)); }

void draw_mark_at(QPainter& p, QPointF c) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(200, 200, 205), 1));
    p.setBrush(QColor(128, 128, 130));
    p.drawRoundedRect(QRectF(c.x() - kMarkSize / 2, c.y() - kMarkSize / 2, kMarkSize, kMarkSize), 2, 2);
    p.restore();
}

}  // namespace navlo::knob
