#include "seven_segment.h"

#include <QPainter>

namespace navlo::fulmar {

namespace {
constexpr int kDigitCodes[] = {95, 12, 118, 124, 45, 121, 251, 28, 255, 61};

// One line of a bar, from the base point: (x1, y1) to (x2, y2).
struct Line {
    int x1, y1, x2, y2;
};

// The five lines of a bar; k = 1..5 is the line within it.
Line bar_line(int bit, int k) {
    switch (bit) {
    case kUpperLeft: return {16 + k, 4 + k - 1, 16 + k, 24 - k + 1};
    case kLowerLeft: return {16 + k, 28 + k - 1, 16 + k, 48 - k + 1};
    case kUpperRight: return {41 + k, 9 - k, 41 + k, 18 + k};
    case kLowerRight: return {41 + k, 33 - k, 41 + k, 42 + k};
    case kTop: return {18 + k, k - 1, 46 - k, k - 1};
    case kMiddle: {
        // Two widening lines, then three narrowing ones.
        constexpr int kInset[] = {1, 0, 1, 2, 3};
        return {21 + kInset[k - 1], 22 + k, 43 - kInset[k - 1], 22 + k};
    }
    case kBottom: return {24 - k, 45 + k, 40 + k, 45 + k};
    }
    return {};
}
}  // namespace

int segment_code(int digit) { return digit >= 0 && digit <= 9 ? kDigitCodes[digit] : 0; }

QPoint segment_middle(int bit) {
    const Line l = bar_line(bit, 3);
    return {(l.x1 + l.x2) / 2, (l.y1 + l.y2) / 2};
}

void zeige_lcd_zahl(QPainter& p, QPoint base, int digit, const QColor& background) {
    const int code = segment_code(digit);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    for (const int bit : kSegmentBits) {
        p.setPen(QPen((code & bit) ? QColor(Qt::black) : background, 1));
        for (int k = 1; k <= 5; ++k) {
            const Line l = bar_line(bit, k);
            p.drawLine(base + QPoint(l.x1, l.y1), base + QPoint(l.x2, l.y2));
        }
    }
    p.restore();
}

}  // namespace navlo::fulmar
