// Pictures the trainers load from their program folder.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace navlo {

// The picture file `name` beside the program (name matched without regard to
// case). A missing or unreadable file gives a plain picture of `size` filled
// with `fill`, so a window still has its layout.
QPixmap program_picture(const QString& name, QSize size, const QColor& fill);

}  // namespace navlo
