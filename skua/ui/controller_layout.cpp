/*
 * Maps device key codes and display positions to pixel rectangles in the controller window,
 * hit-tests mouse positions against the keys, and turns computer key presses into device key
 * actions through a fixed binding table.
 */
#include "controller_layout.h"

#include "device/skua_device.h"

namespace navlo::skua {

namespace {

struct KeyBinding {
    int qt_key;
    KeyAction action;
};

// The computer's keys and the device keys they work.
const KeyBinding kBindings[] = {
    {Qt::Key_1, {1}},          {Qt::Key_2, {2}},        {Qt::Key_3, {3}},      {Qt::Key_4, {4}},
    {Qt::Key_5, {5}},          {Qt::Key_6, {6}},        {Qt::Key_7, {7}},      {Qt::Key_8, {8}},
    {Qt::Key_9, {9}},          {Qt::Key_0, {kDigit0}},  {Qt::Key_Return, {kEnt}}, {Qt::Key_Enter, {kEnt}},
    {Qt::Key_Plus, {kNext}},   {Qt::Key_Equal, {kNext}}, {Qt::Key_F5, {kNext}},
    {Qt::Key_F1, {kSos}},      {Qt::Key_F2, {kClr}},    {Qt::Key_Delete, {kClr}},
    {Qt::Key_F3, {kReset}},    {Qt::Key_F4, {kCall}},   {Qt::Key_F7, {0, true}},
};

}  // namespace

// Codes 1..12 form three columns 71 pixels apart from x 311 and rows 37 apart from y 17; code 5 is
// column 2, row 2, giving (382, 54). Codes from 13 lie in one row at y 128, code 13 at x 10. Any
// other code gives a null point.
QPoint key_origin(int code) {
    if (code >= 1 && code <= 12) return {71 * ((code - 1) % 3 + 1) + 240, 37 * ((code - 1) / 3 + 1) - 20};
    if (code >= 13 && code <= kKeyCount) return {71 * (code - 13) + 10, 128};
    return {};
}

// One pixel larger than the key size so the painted border lines on x+66 and y+33 fall inside.
QRect key_box(int code) { return QRect(key_origin(code), QSize(kKeyWidth + 1, kKeyHeight + 1)); }

std::vector<int> keys_at(QPoint pos) {
    std::vector<int> keys;
    for (int code = 1; code <= kKeyCount; ++code) {
        const QPoint o = key_origin(code);
        // The comparisons are strict: a point on a border line or in a gap hits no key and leaves
        // the vector empty.
        if (pos.x() > o.x() && pos.x() < o.x() + kKeyWidth && pos.y() > o.y() && pos.y() < o.y() + kKeyHeight)
            keys.push_back(code);
    }
    return keys;
}

// Rectangles built from two corner points include both corners, so the two bands share row y 70.
QRect display_band(int line) { return QRect(QPoint(10, line == 1 ? 40 : 70), QPoint(300, line == 1 ? 70 : 100)); }

QRect display_cell(int line, int column) { return QRect(14 * column - 1, line == 1 ? 45 : 70, 14, 25); }

QRect cursor_block(int line, int column) { return QRect(QPoint(14 * column + 1, 25 * line + 36), QPoint(14 * column + 13, 25 * line + 44)); }

std::optional<KeyAction> key_action(int qt_key, Qt::KeyboardModifiers modifiers) {
    // Shift, Ctrl or Alt blocks every binding; otherwise the first matching table entry wins.
    if (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) return std::nullopt;
    for (const KeyBinding& b : kBindings)
        if (b.qt_key == qt_key) return b.action;
    return std::nullopt;
}

// The low byte is red, then green, then blue, and the top byte is ignored: 0x0000FF gives pure
// red.
QColor windows_colour(std::uint32_t bgr) { return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)); }

}  // namespace navlo::skua
