// The skua program's pictures from its program folder.
#pragma once

#include <QPixmap>

namespace navlo::skua {

QPixmap splash_picture();
QPixmap program_icon();

}  // namespace navlo::skua
