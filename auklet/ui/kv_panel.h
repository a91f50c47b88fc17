// The radio's front as data: the picture's design size, the regions of
// its operable elements and the keyboard map.
#pragma once

#include "device/kv_device.h"
#include "ui/panel_map.h"

#include <array>
#include <optional>

namespace navlo::auklet {

inline constexpr PanelScale kPanelScale{kPanelDesign, PanelRounding::HalfToEven};
// The client area stays larger than the picture.
inline constexpr QSize kMinimumClient{553, 261};

QRect panel_rect(Element e, const QSize& client);
// The operable element under `point` (the display and the cover picture are not operable).
std::optional<Element> element_at(const QPoint& point, const QSize& client);
// Keys that look pressed while held.
bool has_pressed_look(Element e);

// The keyboard: what a key does.
enum class KeyRole { None, Key, SoftKey, Digit, Escape };
struct KeyBinding {
    KeyRole role = KeyRole::None;
    Element element = Element::Display;   // for Key and SoftKey
};
// `qt_key` is a Qt::Key; keys with Ctrl or Alt held do nothing here.
KeyBinding key_binding(int qt_key, Qt::KeyboardModifiers modifiers = {});

}  // namespace navlo::auklet
