// The radio's front: its operable elements, numbered as the panel numbers
// them, and where each lies in the 552 x 260 panel picture. One table for
// the program's click regions and the generator that draws the picture.
#pragma once

#include <QRect>
#include <QSize>

#include <array>

namespace navlo::auklet {

enum class Element {
    Display = 0, Soft1 = 1, Soft2 = 2, Soft3 = 3, Soft4 = 4, Up = 5, Left = 6, Right = 7, Down = 8,
    Ent = 9, Menu = 10, Clear = 11, DistressKey = 12, Cover = 13, Channel16 = 16, Knob = 20,
};

inline constexpr QSize kPanelDesign{552, 260};

struct PanelRegion {
    Element region;
    QRect design;   // in the 552 x 260 picture
};

inline constexpr std::array<PanelRegion, 16> kPanelRegions = {{
    {Element::Display, {184, 57, 201, 105}},
    {Element::Soft1, {191, 183, 41, 30}},
    {Element::Soft2, {239, 186, 42, 27}},
    {Element::Soft3, {287, 186, 41, 28}},
    {Element::Soft4, {335, 185, 42, 28}},
    {Element::Up, {431, 30, 47, 23}},
    {Element::Left, {411, 55, 21, 36}},
    {Element::Right, {476, 55, 21, 37}},
    {Element::Down, {430, 93, 49, 24}},
    {Element::Ent, {438, 56, 32, 33}},
    {Element::Menu, {410, 123, 42, 24}},
    {Element::Clear, {458, 123, 40, 24}},
    {Element::DistressKey, {117, 177, 42, 33}},
    {Element::Cover, {112, 114, 49, 106}},
    {Element::Channel16, {400, 184, 29, 30}},
    {Element::Knob, {441, 160, 53, 58}},
}};

constexpr QRect design_rect(Element e) {
    for (const PanelRegion& r : kPanelRegions)
        if (r.region == e) return r.design;
    return {};
}

}  // namespace navlo::auklet
