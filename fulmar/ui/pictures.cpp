/*
 * Builds a trainer's splash picture and program icon, each through program_picture with a file
 * named by the variant's prefix, a size and a colour.
 */
#include "pictures.h"

#include "device/variant.h"
#include "ui/program_picture.h"

#include <QPainter>

namespace navlo::fulmar {

QPixmap splash_picture(const Variant& v) {
    QPixmap pm = program_picture(v.picture_prefix + QStringLiteral("_splash.jpg"), {480, 300}, QColor(22, 60, 110));
    // A variant without splash text returns the picture unchanged.
    if (!v.splash_text.isEmpty()) {
        QPainter p(&pm);
        p.setRenderHint(QPainter::TextAntialiasing);
        QFont f(QStringLiteral("Liberation Sans"));
        f.setPixelSize(34);
        f.setBold(true);
        p.setFont(f);
        p.setPen(QColor(220, 24, 24));
        // Bold red 34-pixel text, centred across the width, 18 pixels below the top.
        p.drawText(pm.rect().adjusted(0, 18, 0, 0), Qt::AlignHCenter | Qt::AlignTop, v.splash_text);
    }
    return pm;
}

QPixmap program_icon(const Variant& v) {
    return program_picture(v.picture_prefix + QStringLiteral("_icon.png"), {64, 64}, QColor(46, 50, 58));
}

}  // namespace navlo::fulmar
