/*
 * Keeps the front panel's click regions in the 729 x 526 design picture, looks them up by role or
 * by point, and scales them to the shown picture size. key_binding maps Qt keys to panel actions.
 * The two knob functions convert between a pointer angle and a knob value.
 */
#include "hz9_panel.h"

#include "ui/tm_knob.h"

#include <QPoint>
#include <cmath>

namespace navlo::gannet {

const std::vector<RegionInfo>& panel_regions() {
    // Built once on first use. Every Region value has exactly one entry, and regions may overlap:
    // the Display and ChannelPicture rectangles share, for example, the design point (500, 200).
    static const std::vector<RegionInfo> regions = {
        {Region::Display, {240, 96, 321, 177}, {}, nullptr},
        {Region::ChannelKnob, {367, 346, 148, 162}, {}, nullptr},
        {Region::SquelchKnob, {234, 450, 46, 48}, {}, nullptr},
        {Region::VolumeKnob, {90, 450, 46, 48}, {}, nullptr},
        {Region::Menu, {604, 143, 60, 37}, PanelKey::Menu, "HZ9_menu_down.jpg"},
        {Region::Clr, {605, 198, 58, 36}, PanelKey::Clr, "HZ9_clr_down.jpg"},
        {Region::H, {605, 258, 61, 47}, PanelKey::H, "HZ9_h_down.jpg"},
        {Region::L, {133, 335, 60, 51}, PanelKey::L, "HZ9_l_down.jpg"},
        {Region::S, {208, 338, 59, 49}, PanelKey::S, "HZ9_s_down.jpg"},
        {Region::Distress, {600, 11, 78, 108}, PanelKey::Distress, "HZ9_distress_down.jpg"},
        {Region::Power, {58, 329, 61, 44}, PanelKey::Power, "HZ9_power_down.jpg"},
        {Region::C, {527, 331, 66, 71}, PanelKey::C, "HZ9_c_down.jpg"},
        {Region::A, {283, 341, 59, 47}, PanelKey::A, "HZ9_a_down.jpg"},
        {Region::ChannelPicture, {440, 136, 110, 105}, {}, nullptr},
    };
    return regions;
}

const RegionInfo& region_info(Region r) {
    for (const RegionInfo& i : panel_regions())
        if (i.region == r) return i;
    // Since every Region has an entry, the fallback to the first entry (Display) is only reached
    // with a value outside the enum.
    return panel_regions().front();
}

// x and y are scaled separately against the design width and height, with halves rounded away from
// zero.
int ibx(int x, int width) { return scale_panel_coord(x, width, kPanelDesign.width(), kPanelScale.rounding); }
int iby(int y, int height) { return scale_panel_coord(y, height, kPanelDesign.height(), kPanelScale.rounding); }

std::vector<Region> regions_at(const QPoint& point, const QSize& size) {
    return navlo::regions_at(panel_regions(), point, size, kPanelScale);
}

KeyBinding key_binding(int key, bool shift) {
    // Qt::Key_1 to Key_9 are consecutive, so subtracting Key_0 gives the digits 1 to 9; 0 has its
    // own code, kDigit0.
    if (key >= Qt::Key_1 && key <= Qt::Key_9) return {KeyAction::PutCode, key - Qt::Key_0, {}};
    switch (key) {
    case Qt::Key_0: return {KeyAction::PutCode, kDigit0, {}};
    case Qt::Key_F6: return {KeyAction::ModeSwitch, 0, {}};
    case Qt::Key_L: return {KeyAction::PutCodeOnce, kKeyL, PanelKey::L};
    // With Shift, S and C do nothing, and Shift+A queues the letter A code instead of acting as
    // the A key.
    case Qt::Key_S: return shift ? KeyBinding{} : KeyBinding{KeyAction::HoldS, 0, PanelKey::S};
    case Qt::Key_C: return shift ? KeyBinding{} : KeyBinding{KeyAction::HoldC, 0, PanelKey::C};
    case Qt::Key_A: return shift ? KeyBinding{KeyAction::PutCode, kLetterA, {}} : KeyBinding{KeyAction::KeyA, 0, PanelKey::A};
    case Qt::Key_F9: return {KeyAction::PutCode, kF9, {}};
    case Qt::Key_Backspace: return {KeyAction::PutCode, kBackspace, {}};
    case Qt::Key_D: return {KeyAction::Distress, kDistressKey, PanelKey::Distress};
    // Return and Enter both hold ENT.
    case Qt::Key_Return:
    case Qt::Key_Enter: return {KeyAction::HoldEnt, 0, {}};
    case Qt::Key_Right: return {KeyAction::PutCode, kRight, {}};
    case Qt::Key_Left: return {KeyAction::PutCode, kLeft, {}};
    case Qt::Key_Up: return {KeyAction::Up, 0, {}};
    case Qt::Key_Down: return {KeyAction::Down, 0, {}};
    case Qt::Key_P: return {KeyAction::Power, 0, PanelKey::Power};
    case Qt::Key_M: return {KeyAction::PutCode, kMenu, PanelKey::Menu};
    case Qt::Key_Delete: return {KeyAction::HoldClr, 0, PanelKey::Clr};
    case Qt::Key_H: return {KeyAction::PutCode, kKeyH, PanelKey::H};
    // Unmapped keys give an empty binding whose action is None, the first enumerator.
    default: return {};
    }
}

// Turning uses the endless range, while the drawn marker uses the clamped range.
int knob_value(double angle, int lo, int hi) { return knob::position_at(angle, lo, hi, knob::kEndlessRange); }

double knob_angle(int value, int lo, int hi) { return knob::mark_angle(value, lo, hi, knob::kClampedRange); }

}  // namespace navlo::gannet
