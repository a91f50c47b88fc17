/*
 * Holds the QD7 photograph's key table and maps positions between the window and the fixed 448 x
 * 298 reference frame. A click goes through qd7_reference into reference coordinates, and qd7_hits
 * then finds the keys under it. For drawing, qd7_placed carries each reference rectangle, such as
 * a pressed-key picture, onto the current window size.
 */
#include "qd7_layout.h"

#include <QtGlobal>

namespace navlo::petrel {

namespace {
using K = fulmar::ControllerKey;
// Keypad columns and rows of the photograph.
constexpr int kCol[3][2] = {{298, 324}, {334, 361}, {371, 398}};
// Each pair is a half-open range [from, below) in reference pixels; pad picks a column pair and a
// row pair by index.
constexpr int kRow[4][2] = {{35, 60}, {74, 99}, {112, 139}, {152, 177}};

Qd7Key pad(K key, int col, int row, QRect picture, const char* name) {
    return {key, kCol[col][0], kCol[col][1], kRow[row][0], kRow[row][1], picture, name};
}
}  // namespace

// Built once, on first use, and shared by hit tests and painting.
const std::vector<Qd7Key>& qd7_keys() {
    static const std::vector<Qd7Key> keys = {
        pad(K::K1, 0, 0, {293, 32, 32, 32}, "1"),     pad(K::K2, 1, 0, {331, 32, 31, 31}, "2"),
        pad(K::K3, 2, 0, {366, 34, 32, 30}, "3"),     pad(K::K4, 0, 1, {295, 73, 30, 28}, "4"),
        pad(K::K5, 1, 1, {333, 73, 29, 28}, "5"),     pad(K::K6, 2, 1, {369, 73, 30, 29}, "6"),
        pad(K::K7, 0, 2, {294, 111, 32, 29}, "7"),    pad(K::K8, 1, 2, {332, 111, 30, 29}, "8"),
        pad(K::K9, 2, 2, {368, 111, 32, 28}, "9"),    pad(K::A, 0, 3, {296, 150, 30, 28}, "a"),
        pad(K::K0, 1, 3, {333, 150, 31, 27}, "0"),    pad(K::Backspace, 2, 3, {370, 150, 29, 27}, "bs"),
        {K::Distress, 62, 102, 222, 263, {56, 157, 57, 114}, "distress"},
        {K::Clr, 125, 156, 213, 254, {122, 210, 37, 47}, "clr"},
        {K::Call, 172, 204, 213, 254, {170, 210, 37, 47}, "call"},
        {K::Ent, 219, 252, 213, 254, {219, 210, 37, 47}, "ent"},
        {K::Left, 292, 320, 205, 258, {292, 204, 32, 56}, "left"},
        {K::Right, 378, 403, 205, 258, {376, 203, 30, 56}, "right"},
        {K::Up, 331, 369, 193, 233, {331, 195, 37, 28}, "up"},
        {K::Down, 331, 369, 233, 263, {332, 239, 36, 29}, "down"},
    };
    return keys;
}

// Divides by the scale. In a 896 x 596 window (scale 2), the point (600, 100) maps to (300, 50),
// which lies in K1's column [298, 324) and row [35, 60).
QPoint qd7_reference(QPoint p, QSize size) {
    const double fx = size.width() / double(kQd7Frame.width()), fy = size.height() / double(kQd7Frame.height());
    return {qRound(p.x() / fx), qRound(p.y() / fy)};
}

// The far edges are scaled as exclusive edges, so neighbouring pictures meet exactly. At scale 2,
// {293, 32, 32, 32} gives corners (586, 64) and exclusive (650, 128), so it spans 586..649 by
// 64..127.
QRect qd7_placed(const QRect& r, QSize size) {
    const double fx = size.width() / double(kQd7Frame.width()), fy = size.height() / double(kQd7Frame.height());
    const QPoint tl(qRound(r.left() * fx), qRound(r.top() * fy));
    const QPoint br(qRound((r.right() + 1) * fx), qRound((r.bottom() + 1) * fy));
    return QRect(tl, br - QPoint(1, 1));
}

// Returns every key whose half-open region holds the point, possibly none. Because the ranges are
// half-open, y = 233 falls in Down and not in Up.
std::vector<fulmar::ControllerKey> qd7_hits(QPoint p) {
    std::vector<fulmar::ControllerKey> hits;
    for (const Qd7Key& k : qd7_keys())
        if (p.x() >= k.x_from && p.x() < k.x_below && p.y() >= k.y_from && p.y() < k.y_below) hits.push_back(k.key);
    return hits;
}

}  // namespace navlo::petrel
