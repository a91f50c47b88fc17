// Paints the VHF radio: speaker grille, channel display with its three
// lamps, squelch and volume knobs and the twelve keys, in three-dimensional
// or flat style. The window calls it from its paint event; tests render it.
#pragma once

#include "device/radio_model.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QSize>
#include <bitset>

class QPainter;

namespace navlo::skua {

inline constexpr QSize kRadioSize(442, 201);
inline const QRect kSquelchKnob(QPoint(184, 20), QPoint(217, 53));
inline const QRect kVolumeKnob(QPoint(230, 120), QPoint(295, 185));
inline const QColor kRadioOlive(128, 128, 0);
inline const QColor kLitSegment(128, 0, 0);

// What the radio shows at one moment.
struct RadioFace {
    int channel = 16;
    bool shift_pending = false;
    bool volume_up = true;
    int volume_knob = kKnobUp;   // the knobs' drawn positions (they turn in steps)
    int squelch_knob = 0;
    bool low_power = false, transmitting = false, us_mode = false;
    std::bitset<kRadioKeyCount + 1> pressed;
    bool three_d = true;
    bool wide_screen = true;     // small labels bold from 700 pixels on

    static RadioFace of(const RadioModel& model);
};

// Segment bits: 1 upper-left, 2 lower-left, 4 upper-right, 8 lower-right, 16 top, 32 middle, 64 bottom.
int segment_pattern(int digit);
inline constexpr int kShiftPattern = 17;
// The two digits shown for a face: {tens, units}, 0 meaning dark.
std::pair<int, int> channel_patterns(const RadioFace& face);

// Key k (1..12): 41 x 39 pixels, three columns, four rows.
QRect radio_key_rect(int key);
// The key strictly inside whose rectangle `at` lies; 0 when none.
int radio_key_at(QPoint at);

void paint_radio(QPainter& p, const RadioFace& face);
void show_segment(QPainter& p, int x, int y, int pattern);
void zeige_taste(QPainter& p, int key, bool pressed, const RadioFace& face);
void zeichne_volume(QPainter& p, int value);
void zeichne_sq(QPainter& p, int value);
void show_led(QPainter& p, const RadioFace& face);

}  // namespace navlo::skua
