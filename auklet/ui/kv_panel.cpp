#include "kv_panel.h"

namespace navlo::auklet {

const std::array<PanelRegion, 16> kPanelRegions = {{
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

QRect design_rect(Element e) {
    for (const PanelRegion& r : kPanelRegions)
        if (r.region == e) return r.design;
    return {};
}

QRect panel_rect(Element e, const QSize& client) { return map_rect(design_rect(e), client, kPanelScale); }

std::optional<Element> element_at(const QPoint& point, const QSize& client) {
    for (Element e : regions_at(kPanelRegions, point, client, kPanelScale))
        if (e != Element::Display && e != Element::Cover) return e;
    return std::nullopt;
}

bool has_pressed_look(Element e) { return e != Element::Display && e != Element::Cover && e != Element::Knob; }

KeyBinding key_binding(int key, Qt::KeyboardModifiers modifiers) {
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier)) return {};
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return {KeyRole::Digit};
    static const struct {
        int key;
        KeyBinding binding;
    } kKeys[] = {
        {Qt::Key_Return, {KeyRole::Key, Element::Ent}},   {Qt::Key_Enter, {KeyRole::Key, Element::Ent}},
        {Qt::Key_M, {KeyRole::Key, Element::Menu}},       {Qt::Key_C, {KeyRole::Key, Element::Clear}},
        {Qt::Key_F1, {KeyRole::SoftKey, Element::Soft1}}, {Qt::Key_F2, {KeyRole::SoftKey, Element::Soft2}},
        {Qt::Key_F3, {KeyRole::SoftKey, Element::Soft3}}, {Qt::Key_F4, {KeyRole::SoftKey, Element::Soft4}},
        {Qt::Key_Left, {KeyRole::Key, Element::Left}},    {Qt::Key_Right, {KeyRole::Key, Element::Right}},
        {Qt::Key_Up, {KeyRole::Key, Element::Up}},        {Qt::Key_Down, {KeyRole::Key, Element::Down}},
        {Qt::Key_F12, {KeyRole::Escape}},
    };
    for (const auto& k : kKeys)
        if (k.key == key) return k.binding;
    return {};
}

}  // namespace navlo::auklet
