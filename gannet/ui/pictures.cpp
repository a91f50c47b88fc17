/*
 * Loads the splash picture and the program icon by file name, passing each a size and a colour.
 */
#include "pictures.h"

#include "ui/program_picture.h"

namespace navlo::gannet {

QPixmap splash_picture() { return program_picture(QStringLiteral("HZ9_splash.jpg"), {480, 300}, QColor(18, 48, 92)); }
QPixmap program_icon() { return program_picture(QStringLiteral("HZ9_icon.png"), {64, 64}, QColor(40, 42, 46)); }

}  // namespace navlo::gannet
