#include "seven_segment.h"

#include <QPainter>

#include <cmath>

namespace navlo::fulmar {

namespace {
constexpr int kDigitCodes[] = {95, 12, 118, 124, 45, 121, 251, 28, 255, 61};

// One line of a bar, from the base point: (x1, y1) to (x2, y2).
struct Line {
    int x1, y1, x2, y2;
};

// A bar at full size: line k (1..5) lies at `across` + k and runs from
// `from` + k * `narrow` to `to` - k * `narrow` (narrow -1: the line widens).
// The middle bar has its own insets.
struct Bar {
    bool vertical;
    int across, from, to, narrow;
};
Bar bar(int bit) {
    switch (bit) {
    case kUpperLeft: return {true, 16, 3, 25, 1};
    case kLowerLeft: return {true, 16, 27, 49, 1};
    case kUpperRight: return {true, 41, 9, 18, -1};
    case kLowerRight: return {true, 41, 33, 42, -1};
    case kTop: return {false, -1, 18, 46, 1};
    case kMiddle: return {false, 22, 21, 43, 0};
    case kBottom: return {false, 45, 24, 40, -1};
    }
    return {};
}

int scaled(int v, double scale) { return int(std::lround(v * scale)); }

Line bar_line(int bit, int k, const DigitStyle& style) {
    const Bar b = bar(bit);
    const int across = scaled(b.across, style.scale) + k;
    int from = scaled(b.from, style.scale) + k * b.narrow, to = scaled(b.to, style.scale) - k * b.narrow;
    if (bit == kMiddle) {
        // Two widening lines, then narrowing ones.
        constexpr int kInset[] = {1, 0, 1, 2, 3};
        from += kInset[k - 1];
        to -= kInset[k - 1];
    }
    return b.vertical ? Line{across, from, across, to} : Line{from, across, to, across};
}
}  // namespace

int segment_code(int digit) { return digit >= 0 && digit <= 9 ? kDigitCodes[digit] : 0; }

QPoint segment_middle(int bit, const DigitStyle& style) {
    const Line l = bar_line(bit, (style.lines + 1) / 2, style);
    return {(l.x1 + l.x2) / 2, (l.y1 + l.y2) / 2};
}

QRect segment_bounds(int bit, const DigitStyle& style) {
    QRect r;
    for (int k = 1; k <= style.lines; ++k) {
        const Line l = bar_line(bit, k, style);
        r |= QRect(QPoint(l.x1, l.y1), QPoint(l.x2, l.y2));
    }
    return r;
}

void zeige_lcd_zahl(QPainter& p, QPoint base, int digit, const QColor& background, const DigitStyle& style) {
    const int code = segment_code(digit);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    for (const int bit : kSegmentBits) {
        p.setPen(QPen((code & bit) ? QColor(Qt::black) : background, 1));
        for (int k = 1; k <= style.lines; ++k) {
            const Line l = bar_line(bit, k, style);
            p.drawLine(base + QPoint(l.x1, l.y1), base + QPoint(l.x2, l.y2));
        }
    }
    p.restore();
}

}  // namespace navlo::fulmar
