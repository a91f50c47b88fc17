// Paints the skua controller: the panel, the two display lines as the engine
// last drew them (plain bands in the dark blink phase), the edit cursor and
// the sixteen keys in three-dimensional or flat foil style. The window calls
// it from its paint event only, for the region that changed.
#pragma once

#include "device/skua_device.h"

#include <QColor>
#include <QFont>
#include <QRegion>
#include <QString>
#include <array>
#include <bitset>

class QPainter;

namespace navlo::skua {

// What the window shows of the engine at one moment.
struct ControllerFace {
    std::array<QString, kDisplayLines> lines;   // as last drawn
    std::bitset<kKeyCount + 1> pressed;
    bool dark = false;
    bool cursor = false;
    int cursor_line = 1, cursor_column = 1;

    static ControllerFace of(const SkuaDevice& device);
    bool operator==(const ControllerFace&) const = default;
};

struct ControllerLook {
    QColor panel = QColor(255, 255, 0);
    QColor display = QColor(0, 128, 0);
    bool three_d = true;
};

// Labels and display characters: Arial 12 bold at 96 dpi, set in pixels so that the 14-pixel grid holds.
QFont controller_font();

void paint_controller(QPainter& p, const ControllerLook& look, const ControllerFace& face);
void paint_key(QPainter& p, int code, bool pressed, bool three_d);

// The parts of the window that differ between two faces.
QRegion changed_region(const ControllerFace& before, const ControllerFace& after);

}  // namespace navlo::skua
