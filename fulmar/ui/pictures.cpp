#include "pictures.h"

#include "ui/program_picture.h"

namespace navlo::fulmar {

QPixmap splash_picture() { return program_picture(QStringLiteral("FUL_splash.jpg"), {480, 300}, QColor(22, 60, 110)); }
QPixmap program_icon() { return program_picture(QStringLiteral("FUL_icon.png"), {64, 64}, QColor(46, 50, 58)); }

}  // namespace navlo::fulmar
