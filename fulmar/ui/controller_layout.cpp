/*
 * Holds the controller front's fixed tables: each key's rectangle at design size with its picture
 * and caption, and the computer keys that stand for controller keys. keyboard_binding looks a Qt
 * key up in that table. reduced_layout decides from the SCALE setting, screen width and dpi
 * whether the 80 % layout is used.
 */
#include "controller_layout.h"

#include <QString>
#include <Qt>

namespace navlo::fulmar {

namespace {
using K = ControllerKey;
// Rectangles are x, y, width, height. The digit pad steps 48 px across (296, 344, 392) and 40 px
// down (40 to 160).
constexpr ControllerKeyPlace kPlaces[] = {
    {K::K1, {296, 40, 33, 33}, "1", "1"},
    {K::K2, {344, 40, 33, 33}, "2", "2"},
    {K::K3, {392, 40, 33, 33}, "3", "3"},
    {K::K4, {296, 80, 33, 33}, "4", "4"},
    {K::K5, {344, 80, 33, 33}, "5", "5"},
    {K::K6, {392, 80, 33, 33}, "6", "6"},
    {K::K7, {296, 120, 33, 33}, "7", "7"},
    {K::K8, {344, 120, 33, 33}, "8", "8"},
    {K::K9, {392, 120, 33, 33}, "9", "9"},
    {K::A, {296, 160, 33, 33}, "a", "A/a"},
    {K::K0, {344, 160, 33, 33}, "0", "0"},
    {K::Backspace, {392, 160, 33, 33}, "bs", "BS"},
    {K::Up, {344, 208, 35, 27}, "up", "^"},
    {K::Down, {344, 248, 35, 27}, "down", "v"},
    {K::Left, {304, 216, 24, 50}, "left", "<"},
    {K::Right, {392, 216, 24, 50}, "right", ">"},
    {K::Distress, {32, 232, 40, 45}, "distress", "DIST"},
    {K::Clr, {96, 224, 44, 54}, "clr", "CLR"},
    {K::Call, {160, 224, 44, 54}, "call", "CALL"},
    {K::Ent, {224, 224, 44, 54}, "ent", "ENT"},
};

struct KeyRow {
    int qt_key;
    KeyboardBinding binding;
};
// Return and Enter both press ENT. F9 has no single key but sets call_ent, and Escape is only
// swallowed.
const KeyRow kKeyboard[] = {
    {Qt::Key_1, {K::K1}}, {Qt::Key_2, {K::K2}}, {Qt::Key_3, {K::K3}}, {Qt::Key_4, {K::K4}},
    {Qt::Key_5, {K::K5}}, {Qt::Key_6, {K::K6}}, {Qt::Key_7, {K::K7}}, {Qt::Key_8, {K::K8}},
    {Qt::Key_9, {K::K9}}, {Qt::Key_0, {K::K0}},
    {Qt::Key_A, {K::A}}, {Qt::Key_Backspace, {K::Backspace}},
    {Qt::Key_D, {K::Distress}}, {Qt::Key_Delete, {K::Clr}}, {Qt::Key_C, {K::Call}},
    {Qt::Key_Return, {K::Ent}}, {Qt::Key_Enter, {K::Ent}},
    {Qt::Key_Up, {K::Up}}, {Qt::Key_Down, {K::Down}}, {Qt::Key_Left, {K::Left}}, {Qt::Key_Right, {K::Right}},
    {Qt::Key_F9, {std::nullopt, true}},
    {Qt::Key_Escape, {std::nullopt, false, true}},
};
}  // namespace

std::span<const ControllerKeyPlace> controller_key_places() { return kPlaces; }

KeyboardBinding keyboard_binding(int qt_key) {
    for (const KeyRow& r : kKeyboard)
        if (r.qt_key == qt_key) return r.binding;
    // An unmapped key gives an empty binding, which the keyboard treats as not the controller's.
    return {};
}

bool reduced_layout(const QString& scale_setting, int screen_width, double logical_dpi) {
    // Trimming and upper-casing make " ja " count as "JA".
    const QString s = scale_setting.trimmed().toUpper();
    if (s == QLatin1String("JA")) return true;
    if (s == QLatin1String("NEIN")) return false;
    // Any other value, empty included, chooses automatically: 800 px wide gives reduced, 1920 px
    // at 96 dpi full, and 1920 px at 120 dpi reduced.
    return screen_width < 900 || logical_dpi >= 120;
}

}  // namespace navlo::fulmar
