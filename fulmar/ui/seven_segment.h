// The radio's channel digits: seven bars, each five one-pixel lines that
// narrow towards the bar's ends, drawn at a base point of the design-size
// display. Lit bars are black, unlit bars take the background colour. A
// smaller radio draws them scaled, with fewer lines per bar.
#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>

class QPainter;

namespace navlo::fulmar {

// The bars' bits: upper left 1, lower left 2, upper right 4, lower right 8,
// top 16, middle 32, bottom 64 (128 draws nothing).
enum SegmentBit { kUpperLeft = 1, kLowerLeft = 2, kUpperRight = 4, kLowerRight = 8, kTop = 16, kMiddle = 32, kBottom = 64 };
inline constexpr int kSegmentBits[] = {kUpperLeft, kLowerLeft, kUpperRight, kLowerRight, kTop, kMiddle, kBottom};

// The size of the digits (the bars' places scaled) and the lines per bar.
struct DigitStyle {
    double scale = 1.0;
    int lines = 5;
};

// The bars lit for a digit 0..9 (the nine has no bottom bar).
int segment_code(int digit);
// The middle pixel of a bar, from the base point.
QPoint segment_middle(int bit, const DigitStyle& style = {});
// The pixels a bar covers, from the base point.
QRect segment_bounds(int bit, const DigitStyle& style = {});

void zeige_lcd_zahl(QPainter& p, QPoint base, int digit, const QColor& background, const DigitStyle& style = {});

// Base points of the tens and units digits on the design-size display.
inline constexpr QPoint kTensDigit{135, 6}, kUnitsDigit{175, 6};

}  // namespace navlo::fulmar
