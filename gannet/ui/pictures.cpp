#include "pictures.h"

#include <QLinearGradient>
#include <QPainter>

namespace navlo::gannet {

namespace {
// A small VHF radio: dark body, amber display, a large channel knob.
void draw_radio(QPainter& p, const QRectF& r) {
    const double u = r.width() / 100;
    QLinearGradient body(r.topLeft(), r.bottomLeft());
    body.setColorAt(0, QColor(70, 72, 78));
    body.setColorAt(1, QColor(28, 29, 32));
    p.setPen(QPen(QColor(110, 112, 120), u));
    p.setBrush(body);
    p.drawRoundedRect(r, 8 * u, 8 * u);
    const QRectF display(r.left() + 30 * u, r.top() + 10 * u, 45 * u, 25 * u);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(213, 177, 0));
    p.drawRect(display);
    p.setBrush(QColor(20, 20, 22));
    p.drawEllipse(QPointF(r.left() + 52 * u, r.top() + 48 * u), 10 * u, 10 * u);
    p.setBrush(QColor(200, 30, 30));
    p.drawRect(QRectF(r.left() + 8 * u, r.top() + 10 * u, 14 * u, 10 * u));
}
}  // namespace

QPixmap splash_picture() {
    QPixmap pm(480, 300);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sea(0, 0, 0, 300);
    sea.setColorAt(0, QColor(18, 48, 92));
    sea.setColorAt(1, QColor(6, 22, 48));
    p.fillRect(pm.rect(), sea);
    draw_radio(p, QRectF(250, 70, 200, 120));
    p.setPen(Qt::white);
    p.setFont(QFont(QStringLiteral("Liberation Sans"), 30, QFont::Bold));
    p.drawText(QRect(24, 60, 220, 50), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Navlo"));
    p.setFont(QFont(QStringLiteral("Liberation Sans"), 16, QFont::Bold));
    p.drawText(QRect(24, 110, 220, 30), Qt::AlignLeft, QStringLiteral("HZ9  DSC-Trainer"));
    p.setFont(QFont(QStringLiteral("Liberation Sans"), 10));
    p.setPen(QColor(190, 205, 225));
    p.drawText(QRect(24, 240, 430, 40), Qt::AlignLeft | Qt::AlignBottom,
               QStringLiteral("Digital Selective Calling – Ausbildung für den Seefunk\nProgramm wird gestartet …"));
    return pm;
}

QPixmap program_icon() {
    QPixmap pm(64, 64);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    draw_radio(p, QRectF(2, 12, 60, 40));
    return pm;
}

}  // namespace navlo::gannet
