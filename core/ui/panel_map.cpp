/*
 * Scales design coordinates to the window size with the chosen rounding, x by width and y by
 * height.
 */
#include "panel_map.h"

#include "device/basetools.h"

#include <cmath>

namespace navlo {

int scale_panel_coord(int v, int actual, int design, PanelRounding rounding) {
    const double x = double(actual) * v / design;   // exact for whole-number products, so halves are seen as halves
    // Example: v 3, actual 300, design 200 gives 4.5, which HalfToEven rounds to 4 and lround to
    // 5.
    return rounding == PanelRounding::HalfToEven ? int(round_half_even(x)) : int(std::lround(x));
}

QRect map_rect(const QRect& d, const QSize& size, const PanelScale& scale) {
    const auto sx = [&](int v) { return scale_panel_coord(v, size.width(), scale.design.width(), scale.rounding); };
    const auto sy = [&](int v) { return scale_panel_coord(v, size.height(), scale.design.height(), scale.rounding); };
    // Width and height are scaled on their own rather than derived from scaled edges, so a
    // region's size does not depend on where it sits.
    return QRect(sx(d.left()), sy(d.top()), sx(d.width()), sy(d.height()));
}

}  // namespace navlo
