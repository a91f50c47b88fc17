/*
 * Draws the lesson log as a timeline, both on screen and into an exported image, through the same
 * paint routine. The window ends five seconds after the newest row and reaches back span_minutes_,
 * or to five seconds before the first row. Each station gets a lane in the log's station order.
 * Calls are drawn as circles and answers as squares, coloured by category, over lines that join
 * each answer to its call. Rows without a decoded call, or seen before the window, are skipped.
 */
#include "timeline_widget.h"

#include <QPainter>
#include <QPainterPath>

namespace navlo::monitor {

namespace {

constexpr int kLabelWidth = 170;
constexpr int kLaneHeight = 26;
constexpr int kAxisHeight = 24;
constexpr int kMarkRadius = 5;

}  // namespace

// Codes 1 to 4 pick their own colour; any other code falls back to grey at index 0.
QColor category_colour(int category_code) {
    static const QColor kColours[] = {QColor(120, 120, 120), QColor(40, 110, 200), QColor(230, 170, 0),
                                      QColor(240, 110, 0), QColor(210, 20, 20)};
    return kColours[category_code >= 1 && category_code <= 4 ? category_code : 0];
}

TimelineWidget::TimelineWidget(const LessonLog& log, QWidget* parent) : QWidget(parent), log_(log) {
    setMinimumSize(400, 200);
}

void TimelineWidget::set_span_minutes(int minutes) {
    span_minutes_ = minutes;
    update();
}

QImage TimelineWidget::render_image(QSize size) const {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    paint(p, size);
    return image;
}

void TimelineWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    paint(p, size());
}

void TimelineWidget::paint(QPainter& p, QSize size) const {
    p.setRenderHint(QPainter::Antialiasing);
    const auto& rows = log_.rows();
    const auto& stations = log_.stations();
    // With no rows or no stations, only a placeholder text is drawn.
    if (rows.empty() || stations.empty()) {
        p.setPen(Qt::darkGray);
        p.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, QStringLiteral("Noch keine Rufe gehört."));
        return;
    }
    // The span ends at the newest call.
    const QDateTime end = rows.back().seen.addSecs(5);
    // A 15-minute span starts 900 seconds before the end; span 0 covers the whole lesson with a
    // 5-second margin.
    QDateTime start = span_minutes_ > 0 ? end.addSecs(-60 * qint64(span_minutes_)) : rows.front().seen.addSecs(-5);
    // Keeps the divisor in x_of positive.
    if (start >= end) start = end.addSecs(-60);
    // Plot width to the right of the label column, at least one pixel.
    const double width = std::max(1, size.width() - kLabelWidth - 10);
    // Despite its name, `seconds` holds milliseconds, like the msecsTo in x_of.
    const double seconds = double(start.msecsTo(end));
    const auto x_of = [&](const QDateTime& t) { return kLabelWidth + width * double(start.msecsTo(t)) / seconds; };
    // Lane centres: lane 2 sits at 24 + 2·26 + 13 = 89.
    const auto y_of = [&](int lane) { return kAxisHeight + lane * kLaneHeight + kLaneHeight / 2.0; };

    // Lanes with the station's MMSI and name.
    QFont small = p.font();
    small.setPixelSize(11);
    p.setFont(small);
    for (int lane = 0; lane < int(stations.size()); ++lane) {
        const StationInfo& s = stations[std::size_t(lane)];
        // Odd lanes get a pale band.
        if (lane % 2) p.fillRect(QRectF(0, y_of(lane) - kLaneHeight / 2.0, size.width(), kLaneHeight), QColor(244, 246, 250));
        const QString name = log_.name_of(s.mmsi);
        p.setPen(Qt::black);
        p.drawText(QRectF(6, y_of(lane) - kLaneHeight / 2.0, kLabelWidth - 10, kLaneHeight), Qt::AlignVCenter,
                   name.isEmpty() ? s.mmsi : s.mmsi + "  " + name);
    }
    // Time axis, a tick each minute (each 5 minutes over longer spans).
    p.setPen(Qt::gray);
    // Milliseconds are compared: spans over 20 minutes tick every 300 seconds, shorter ones every
    // 60, so 15 minutes ticks each minute and 60 minutes each fifth.
    const qint64 step = seconds > 20 * 60 * 1000 ? 300 : 60;
    // The next whole multiple of step seconds since the epoch after start: at second 1000 with
    // step 300 this is (3 + 1) × 300 = 1200.
    QDateTime tick = QDateTime::fromSecsSinceEpoch((start.toSecsSinceEpoch() / step + 1) * step);
    for (; tick < end; tick = tick.addSecs(step)) {
        const double x = x_of(tick);
        p.drawLine(QPointF(x, kAxisHeight - 4), QPointF(x, size.height()));
        p.drawText(QPointF(x + 2, 14), tick.toString(QStringLiteral("HH:mm")));
    }
    // Lines from a call to its answer first, then the marks over them.
    for (const LogRow& r : rows) {
        // answers is the index of the answered row, negative when none; only answers inside the
        // window get a line.
        if (!r.call || r.answers < 0 || r.seen < start) continue;
        const LogRow& call = rows[std::size_t(r.answers)];
        const int from = log_.station_index(call.call->sender), to = log_.station_index(r.call->sender);
        // A sender missing from the station list has no lane.
        if (from < 0 || to < 0) continue;
        p.setPen(QPen(QColor(60, 60, 60), 1.2));
        // A call seen before the window starts its line at the left edge.
        p.drawLine(QPointF(x_of(std::max(call.seen, start)), y_of(from)), QPointF(x_of(r.seen), y_of(to)));
    }
    for (const LogRow& r : rows) {
        if (!r.call || r.seen < start) continue;
        const int lane = log_.station_index(r.call->sender);
        if (lane < 0) continue;
        const QPointF at(x_of(r.seen), y_of(lane));
        // Open distress marks get a thicker black outline.
        p.setPen(QPen(r.distress_open ? Qt::black : Qt::white, r.distress_open ? 2 : 1));
        p.setBrush(category_colour(r.call->category_code));
        if (r.call->role == Role::Answer || r.call->role == Role::DistressAnswer)
            p.drawRect(QRectF(at.x() - kMarkRadius, at.y() - kMarkRadius, 2 * kMarkRadius, 2 * kMarkRadius));
        else
            p.drawEllipse(at, kMarkRadius, kMarkRadius);
    }
}

}  // namespace navlo::monitor
