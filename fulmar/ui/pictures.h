// Fulmar's splash picture and program icon, drawn here at their design sizes.
#pragma once

#include <QPixmap>

namespace navlo::fulmar {

QPixmap splash_picture();
QPixmap program_icon();

}  // namespace navlo::fulmar
