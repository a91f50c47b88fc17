#include "pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace navlo::fulmar {

namespace {
// A hand-held VHF set with its display, as on the icon and the splash.
void draw_radio(QPainter& p, const QRectF& r) {
    p.setPen(QPen(QColor(20, 22, 26), r.width() / 40));
    p.setBrush(QColor(46, 50, 58));
    p.drawRoundedRect(r, r.width() / 8, r.width() / 8);
    const QRectF display(r.left() + r.width() * 0.15, r.top() + r.height() * 0.18, r.width() * 0.7, r.height() * 0.28);
    p.setBrush(QColor(236, 214, 64));
    p.drawRect(display);
    p.setBrush(QColor(200, 40, 30));
    p.drawEllipse(QRectF(r.left() + r.width() * 0.62, r.top() + r.height() * 0.6, r.width() * 0.22, r.width() * 0.22));
    p.setBrush(QColor(150, 156, 166));
    for (int i = 0; i < 3; ++i)
        p.drawRect(QRectF(r.left() + r.width() * (0.15 + 0.14 * i), r.top() + r.height() * 0.62, r.width() * 0.1,
                          r.height() * 0.08));
}
}  // namespace

QPixmap splash_picture() {
    QPixmap pm(480, 300);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sea(0, 0, 0, 300);
    sea.setColorAt(0, QColor(22, 60, 110));
    sea.setColorAt(1, QColor(8, 28, 56));
    p.fillRect(pm.rect(), sea);
    p.setPen(QPen(QColor(90, 140, 190), 2));
    for (int y = 230; y < 300; y += 14) {
        QPainterPath wave;
        wave.moveTo(0, y);
        for (int x = 0; x <= 480; x += 40) wave.quadTo(x + 10, y - 6, x + 20, y), wave.quadTo(x + 30, y + 6, x + 40, y);
        p.drawPath(wave);
    }
    draw_radio(p, QRectF(40, 50, 110, 170));
    p.setPen(Qt::white);
    QFont title(QStringLiteral("Liberation Sans"), 30, QFont::Bold);
    p.setFont(title);
    p.drawText(QRectF(170, 70, 300, 50), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Navlo Fulmar"));
    p.setFont(QFont(QStringLiteral("Liberation Sans"), 13));
    p.drawText(QRectF(172, 125, 300, 60), Qt::AlignLeft | Qt::TextWordWrap,
               QString::fromUtf8("DSC-Controller und UKW-Funkgerät\nTrainer für den Seefunk"));
    return pm;
}

QPixmap program_icon() {
    QPixmap pm(64, 64);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    draw_radio(p, QRectF(14, 4, 36, 56));
    return pm;
}

}  // namespace navlo::fulmar
