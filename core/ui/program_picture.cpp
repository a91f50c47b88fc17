/*
 * Loads a picture from the program folder, or gives a pixmap of the given size filled with one
 * colour instead.
 */
#include "program_picture.h"

#include "device/files.h"

namespace navlo {

QPixmap program_picture(const QString& name, QSize size, const QColor& fill) {
    QPixmap pm(find_file_nocase(program_folder(), name));
    if (pm.isNull()) {
        pm = QPixmap(size);
        pm.fill(fill);
    }
    return pm;
}

}  // namespace navlo
