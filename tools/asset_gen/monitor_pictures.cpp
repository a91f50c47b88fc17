/*
 * Draws the monitor icon on a 64-pixel square transparent canvas and hands it to the sink as a PNG
 * under one fixed name. The picture is a rounded dark-blue screen on a grey stand, crossed by
 * three faint horizontal lanes; two white lines each join a pair of dots on different lanes, one
 * pair blue and one pair red.
 */
#include "monitor_pictures.h"

#include "asset_sink.h"
#include "paint_kit.h"

namespace navlo::asset_gen {

namespace {

using namespace paint;

// A dark-blue screen on a foot; three lanes with marks joined as call and
// answer, one of them a red distress mark.
QImage icon() {
    Canvas canvas(QSize(64, 64), Qt::transparent);
    QPainter& p = canvas.painter();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRectF(26, 50, 12, 6), QColor(90, 90, 90));
    p.fillRect(QRectF(16, 55, 32, 4), QColor(70, 70, 70));
    p.setPen(QPen(QColor(30, 30, 30), 1.5));
    p.setBrush(QColor(20, 40, 90));
    p.drawRoundedRect(QRectF(3, 8, 58, 42), 4, 4);
    // The lane heights are shared by the lane lines, the joining lines and the dots, so every dot
    // sits exactly on a lane and on a line's end.
    const double lanes[] = {17, 29, 41};
    p.setPen(QPen(QColor(70, 95, 150), 1));
    for (double y : lanes) p.drawLine(QPointF(8, y), QPointF(56, y));
    p.setPen(QPen(Qt::white, 1.5));
    p.drawLine(QPointF(16, lanes[0]), QPointF(28, lanes[1]));
    p.drawLine(QPointF(38, lanes[2]), QPointF(50, lanes[0]));
    const struct {
        double x, y;
        QColor colour;
    } marks[] = {{16, lanes[0], QColor(60, 140, 230)}, {28, lanes[1], QColor(60, 140, 230)},
                 {38, lanes[2], QColor(230, 30, 30)}, {50, lanes[0], QColor(230, 30, 30)}};
    // The dots come after the joining lines and have no pen, so each 4-pixel disc covers the end
    // of its line.
    p.setPen(Qt::NoPen);
    for (const auto& m : marks) {
        p.setBrush(m.colour);
        p.drawEllipse(QPointF(m.x, m.y), 4, 4);
    }
    return canvas.take();
}

}  // namespace

void write_monitor_pictures(AssetSink& sink) { sink.picture(QStringLiteral("MONITOR_icon.png"), icon()); }

}  // namespace navlo::asset_gen
