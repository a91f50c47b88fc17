// The rectangle the desktop's panels (taskbar) take from the screen.
#pragma once

#include <QRect>

namespace navlo {

struct TaskbarArea {
    int top = 0, left = 0, height = 0, width = 0;
};

// A bar along the top or bottom edge spans the screen's width and is
// reported with its height and width 0; one along the left or right edge
// with its width and height 0. No bar: all zero.
TaskbarArea taskbar_from_geometry(const QRect& screen, const QRect& available);
TaskbarArea taskbar_area();   // of the primary screen

// Where a window of `size` goes so that it leaves `keep` uncovered: to its
// right, else to its left, else below or above it, as the `available` area
// allows; where none fits, the right side, pushed back onto the area.
QPoint place_beside(const QRect& keep, const QSize& size, const QRect& available);

}  // namespace navlo
