/*
 * Places the panel's elements in the client area by scaling their design rectangles, finds the
 * operable element under a point, and maps Qt key codes to panel roles.
 */
#include "kv_panel.h"

namespace navlo::auklet {

QRect panel_rect(Element e, const QSize& client) { return map_rect(design_rect(e), client, kPanelScale); }

std::optional<Element> element_at(const QPoint& point, const QSize& client) {
    // The display and cover are skipped rather than blocking, so an operable region found under
    // them is still returned.
    for (Element e : regions_at(kPanelRegions, point, client, kPanelScale))
        if (e != Element::Display && e != Element::Cover) return e;
    return std::nullopt;
}

bool has_pressed_look(Element e) { return e != Element::Display && e != Element::Cover && e != Element::Knob; }

KeyBinding key_binding(int key, Qt::KeyboardModifiers modifiers) {
    // Any combination with Ctrl or Alt maps to KeyRole::None.
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier)) return {};
    // All ten digits share one role; the digit itself is read from the event text.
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
    // Keys not in the table fall through to the empty binding with role None.
    for (const auto& k : kKeys)
        if (k.key == key) return k.binding;
    return {};
}

}  // namespace navlo::auklet
