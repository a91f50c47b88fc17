// The controller's front at its design size (client area 448 x 298 on
// black): where each key, the display and the TX bar lie, the pictures they
// carry, and which computer keys stand for them.
#pragma once

#include "device/controller_keys.h"

#include <QRect>
#include <QSize>
#include <optional>
#include <span>

namespace navlo::fulmar {

inline constexpr QSize kControllerClient{448, 298};
inline constexpr QRect kControllerDisplayRect{24, 56, 251, 129};
inline constexpr QRect kTxBarRect{160, 192, 105, 25};
// The reduced layout draws everything at 80 %.
inline constexpr double kReducedScale = 0.8;

struct ControllerKeyPlace {
    ControllerKey key;
    QRect rect;
    const char* picture;   // "FUL_key_<picture>.png", pressed "FUL_key_<picture>_down.png"
    const char* caption;   // drawn when the picture file is missing
};
std::span<const ControllerKeyPlace> controller_key_places();

// What a key of the computer keyboard does on the controller.
struct KeyboardBinding {
    std::optional<ControllerKey> key;   // the controller key it presses
    bool call_ent = false;              // F9: CALL and ENT together
    bool swallowed = false;             // Escape: taken so that it neither beeps nor travels on
};
KeyboardBinding keyboard_binding(int qt_key);

// The reduced layout: forced by SCALE ("JA" on, "NEIN" off), otherwise
// chosen for narrow screens (below 900 pixels) and large fonts (120 dpi and more).
bool reduced_layout(const QString& scale_setting, int screen_width, double logical_dpi);

}  // namespace navlo::fulmar
