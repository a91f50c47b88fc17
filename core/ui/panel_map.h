// Click regions of a panel picture that is stretched over a window: a
// region's design rectangle (in picture pixels) mapped to the current size,
// x and y scaled apart, and the regions under a point.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <vector>

namespace navlo {

enum class PanelRounding { HalfAwayFromZero, HalfToEven };

struct PanelScale {
    QSize design;            // the picture's own size
    PanelRounding rounding;
};

// round(actual * v / design) with the panel's rounding.
int scale_panel_coord(int v, int actual, int design, PanelRounding rounding);
QRect map_rect(const QRect& design_rect, const QSize& size, const PanelScale& scale);

// Every entry of `table` (rows with `region` and `design`) whose mapped
// rectangle holds `point`, in table order; regions may overlap.
template <class Table>
auto regions_at(const Table& table, const QPoint& point, const QSize& size, const PanelScale& scale) {
    std::vector<decltype(std::begin(table)->region)> hits;
    for (const auto& row : table)
        if (map_rect(row.design, size, scale).contains(point)) hits.push_back(row.region);
    return hits;
}

}  // namespace navlo
