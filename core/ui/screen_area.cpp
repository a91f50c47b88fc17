/*
 * Works out the space desktop panels take from the primary screen by comparing its full and
 * available geometry, and picks a spot where a window leaves another window's rectangle uncovered.
 */
#include "screen_area.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace navlo {

TaskbarArea taskbar_from_geometry(const QRect& screen, const QRect& available) {
    const int top = available.top() - screen.top();
    const int bottom = screen.bottom() - available.bottom();
    const int left = available.left() - screen.left();
    const int right = screen.right() - available.right();
    TaskbarArea a;
    // Only one bar is reported, and a top or bottom margin wins over a side one. Example: a
    // 1920x1080 screen with 1040 available from y 0 gives bottom 40, so height 40 and top
    // 1080-40=1040.
    if (top > 0 || bottom > 0) {
        a.height = top > 0 ? top : bottom;
        a.top = top > 0 ? 0 : screen.height() - bottom;
    } else if (left > 0 || right > 0) {
        a.width = left > 0 ? left : right;
        a.left = left > 0 ? 0 : screen.width() - right;
    }
    return a;
}

QPoint place_beside(const QRect& keep, const QSize& size, const QRect& available) {
    // QRect's bottom() is top+height-1, so bottom()+1-height is the last top at which the window
    // still fits. The max keeps clamp's upper bound at or above its lower bound when the window is
    // larger than the area.
    const int top = std::clamp(keep.top(), available.top(), std::max(available.top(), available.bottom() + 1 - size.height()));
    const int left = std::clamp(keep.left(), available.left(), std::max(available.left(), available.right() + 1 - size.width()));
    const QPoint candidates[] = {
        {keep.right() + 1, top},
        {keep.left() - size.width(), top},
        {left, keep.bottom() + 1},
        {left, keep.top() - size.height()},
    };
    for (const QPoint& p : candidates)
        if (available.contains(QRect(p, size))) return p;
    return {std::clamp(keep.right() + 1, available.left(), std::max(available.left(), available.right() + 1 - size.width())),
            top};
}

TaskbarArea taskbar_area() {
    const QScreen* s = QGuiApplication::primaryScreen();
    if (!s) return {};
    return taskbar_from_geometry(s->geometry(), s->availableGeometry());
}

}  // namespace navlo
