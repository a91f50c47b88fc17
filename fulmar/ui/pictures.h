// Fulmar's splash picture and program icon, from the picture files beside
// the program.
#pragma once

#include <QPixmap>

namespace navlo::fulmar {

QPixmap splash_picture();  // 480 x 300
QPixmap program_icon();    // 64 x 64

}  // namespace navlo::fulmar
