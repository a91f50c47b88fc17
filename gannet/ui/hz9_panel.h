// The HZ9 front panel as data: the design size of the picture, the click
// regions with their roles, and the keyboard map.
#pragma once

#include "device/hz9_device.h"
#include "ui/panel_map.h"

#include <QRect>
#include <QSize>
#include <optional>
#include <vector>

namespace navlo::gannet {

inline constexpr QSize kPanelDesign{729, 526};
inline constexpr PanelScale kPanelScale{kPanelDesign, PanelRounding::HalfAwayFromZero};

enum class Region {
    Display, ChannelKnob, SquelchKnob, VolumeKnob, Menu, Clr, H, L, S, Distress, Power, C, A, ChannelPicture,
};

struct RegionInfo {
    Region region;
    QRect design;                         // in the 729 x 526 picture
    std::optional<PanelKey> key;          // keys with a pressed picture
    const char* picture;                  // pressed-key picture file, or nullptr
};

const std::vector<RegionInfo>& panel_regions();
const RegionInfo& region_info(Region r);

// Design coordinates to the current picture size, x and y scaled apart.
int ibx(int x, int width);
int iby(int y, int height);
inline QRect map_rect(const QRect& design, const QSize& size) { return navlo::map_rect(design, size, kPanelScale); }
// Every region whose mapped rectangle holds `point` (regions may overlap).
std::vector<Region> regions_at(const QPoint& point, const QSize& size);

// The keyboard: what a key down does.
enum class KeyAction {
    None, ModeSwitch, PutCode, PutCodeOnce, HoldS, HoldC, KeyA, Distress, HoldEnt, Up, Down, Power, HoldClr,
};
struct KeyBinding {
    KeyAction action;
    int code = 0;                         // for PutCode
    std::optional<PanelKey> shows;        // pressed picture shown while down
};
// `qt_key` is a Qt::Key, `shift` whether Shift is held.
KeyBinding key_binding(int qt_key, bool shift);

// Knob geometry: the value a pointer angle (radians clockwise from straight
// up) selects, and the angle at which a value's marker is drawn.
int knob_value(double angle, int lo, int hi);
double knob_angle(int value, int lo, int hi);

}  // namespace navlo::gannet
