// The QM88 radio's front as data: its photograph's reference frame, the key
// regions with their pressed pictures, the knob areas and the display. A
// window of any size maps a mouse point into the frame by the inverse of its
// scale factors, and the frame's rectangles onto itself by the factors.
#pragma once

#include "device/vhf_radio.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <array>

namespace navlo::petrel {

inline constexpr QSize kQm88Frame{429, 298};
inline constexpr QRect kQm88Display{152, 51, 153, 58};

struct Qm88Key {
    fulmar::RadioKey key;
    QRect region;      // half-open: from x, y; below x + width, y + height
    QRect picture;     // where the pressed picture lies
    const char* name;  // the picture's file is "QM88_" + name + "_down.jpg"
    const char* label; // printed on the plain front drawn when the photograph is missing
    bool latches;      // the right button latches it
};
const std::array<Qm88Key, fulmar::kRadioKeys>& qm88_keys();
const Qm88Key& qm88_key(fulmar::RadioKey k);
QString pressed_picture_name(const Qm88Key& k);

// The knobs turn over 5 radians from their minimum to their maximum.
inline constexpr double kQm88KnobRange = 5.0;
struct Qm88Knob {
    fulmar::RadioInput::Kind input;   // Volume, Squelch or ChannelKnob
    QRect area;
    int min, max;
    bool endless;
};
const std::array<Qm88Knob, 3>& qm88_knobs();
const Qm88Knob& qm88_knob(fulmar::RadioInput::Kind input);

// A window point in the frame: x' = round(x / (width / 429)), y' likewise.
QPoint to_frame(QPoint window_point, QSize window);
// A frame rectangle in a window of `window` size.
QRect to_window(const QRect& frame, QSize window);

const Qm88Key* key_at(QPoint frame_point);
const Qm88Knob* knob_at(QPoint frame_point);

// The knob position a pointer at `window_point` turns to (not clamped).
int knob_position_at(const Qm88Knob& knob, QPointF window_point, QSize window);
// The angle of the mark of a knob at `position`.
double knob_mark_angle(const Qm88Knob& knob, int position);

}  // namespace navlo::petrel
