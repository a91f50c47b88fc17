/*
 * Both pictures are loaded by program_picture from a file name, a pixel size and the colour
 * QColor(255, 255, 0).
 */
#include "pictures.h"

#include "ui/program_picture.h"

namespace navlo::skua {

QPixmap splash_picture() { return program_picture(QStringLiteral("SKUA_splash.jpg"), {342, 291}, QColor(255, 255, 0)); }
QPixmap program_icon() { return program_picture(QStringLiteral("SKUA_icon.png"), {64, 64}, QColor(255, 255, 0)); }

}  // namespace navlo::skua
