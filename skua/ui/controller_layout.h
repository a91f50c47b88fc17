// Where the skua controller's parts lie in its window (530 x 176 pixels) and
// which computer keys work it: the sixteen keys, the two display bands and
// the cursor block, the mouse hit-test and the keyboard table.
#pragma once

#include <QColor>
#include <QRect>
#include <Qt>
#include <cstdint>
#include <optional>
#include <vector>

namespace navlo::skua {

inline constexpr QSize kControllerSize(530, 176);
inline constexpr int kKeyWidth = 66, kKeyHeight = 33;

// Top-left corner of key 1..16.
QPoint key_origin(int code);
// The key's whole box, border lines included: x..x+66, y..y+33.
QRect key_box(int code);
// The keys pressed by a mouse button at `pos`: strictly inside a key's border.
std::vector<int> keys_at(QPoint pos);

// Display line 1 or 2: the band x 10..300, y 40..70 or 70..100.
QRect display_band(int line);
// The cell of character `column` (1..20) of `line`: 14 pixels wide, centred on
// x = 14 * column + 6, its top at y 45 (line 1) or 70 (line 2).
QRect display_cell(int line, int column);
// The block of the edit cursor: x 14c+1..14c+13, y 25r+36..25r+44.
QRect cursor_block(int line, int column);

// What a computer key does: a device key, or the plain-text window's F7.
struct KeyAction {
    int device_key = 0;     // 1..16, 0 for none
    bool clear_text = false;
};
// No action while Shift, Ctrl or Alt is held; the keypad flag is no modifier.
std::optional<KeyAction> key_action(int qt_key, Qt::KeyboardModifiers modifiers);

// A Windows colour number (0x00BBGGRR) as a colour.
QColor windows_colour(std::uint32_t bgr);

}  // namespace navlo::skua
