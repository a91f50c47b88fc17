// Where a rendered image has ink: pixels that differ from the background.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

namespace navlo {

// The smallest rectangle holding every pixel of `img` within `area` that
// differs from the background colour (empty when there is none).
inline QRect ink(const QImage& img, const QRect& area, const QColor& bg) {
    QRect r;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (img.pixelColor(x, y) != bg) r |= QRect(x, y, 1, 1);
    return r;
}

// How many pixels of `img` within `area` have exactly colour `c`.
inline int count_colour(const QImage& img, const QRect& area, const QColor& c) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) n += img.pixelColor(x, y) == c;
    return n;
}

}  // namespace navlo
