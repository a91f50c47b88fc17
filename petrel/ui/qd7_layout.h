// The QD7 controller's photograph: where its keys are clicked and where
// their pressed pictures lie, in the 448 x 298 frame every position and
// picture is given in.
#pragma once

#include "device/controller_keys.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

namespace navlo::petrel {

inline constexpr QSize kQd7Frame{448, 298};
inline constexpr QRect kQd7Display{63, 54, 186, 105};
inline constexpr QRect kQd7TxBar{168, 177, 89, 21};

struct Qd7Key {
    fulmar::ControllerKey key;
    int x_from, x_below, y_from, y_below;   // the click region: at least "from", below "below"
    QRect picture;                          // where the pressed picture lies
    const char* name;                       // "QD7_<name>_down.jpg"
};
const std::vector<Qd7Key>& qd7_keys();

// A window point in the reference frame of a picture of `size`.
QPoint qd7_reference(QPoint window_point, QSize size);
// A reference rectangle placed on a picture of `size`.
QRect qd7_placed(const QRect& reference, QSize size);
// The keys whose regions hold the reference point.
std::vector<fulmar::ControllerKey> qd7_hits(QPoint reference);

}  // namespace navlo::petrel
