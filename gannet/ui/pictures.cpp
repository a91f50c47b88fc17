#include "pictures.h"

#include "device/files.h"

namespace navlo::gannet {

namespace {
// A missing file gives a plain picture of the right size rather than none.
QPixmap picture(const char* name, QSize size, QColor fill) {
    QPixmap pm(find_file_nocase(program_folder(), QString::fromLatin1(name)));
    if (pm.isNull()) {
        pm = QPixmap(size);
        pm.fill(fill);
    }
    return pm;
}
}  // namespace

QPixmap splash_picture() { return picture("HZ9_splash.jpg", {480, 300}, QColor(18, 48, 92)); }
QPixmap program_icon() { return picture("HZ9_icon.png", {64, 64}, QColor(40, 42, 46)); }

}  // namespace navlo::gannet
