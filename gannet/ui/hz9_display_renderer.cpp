#include "hz9_display_renderer.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace navlo::gannet {

namespace {
// The last column of the main screen's texts left of the channel number
// ("PRI-SCAN 16" ends there); the number starts half a cell after it.
constexpr int kLastTextColumn = 15;
}  // namespace

Hz9DisplayRenderer::Hz9DisplayRenderer(bool small_font, const QString& text_family, const QString& number_family) {
    font_ = QFont(text_family);
    font_.setBold(true);
    pointer_size_ = small_font ? 6 : 12;
    // A fallback font can be wider or taller than the intended one: never
    // let the grid run out of the image (line 8 would be lost).
    for (int px = small_font ? 11 : 16; px >= 6; --px) {
        font_.setPixelSize(px);
        const QFontMetrics fm(font_);
        cell_h_ = fm.boundingRect(QStringLiteral("A!#Wg")).height() + 2;
        cell_w_ = std::max({fm.horizontalAdvance('W'), fm.horizontalAdvance('H'), fm.horizontalAdvance('#')});
        if (kColumns * cell_w_ <= kWidth && kLines * cell_h_ <= kHeight) break;
    }

    number_box_ = QRect(QPoint(kLastTextColumn * cell_w_ + cell_w_ / 2, cell_h_ + 2),
                        QPoint(kWidth - 3, (kLines - 1) * cell_h_ - 4));
    number_font_ = QFont(number_family);
    // The largest size at which two digits fit the box.
    for (int px = number_box_.height() * 3 / 2; px >= 8; --px) {
        number_font_.setPixelSize(px);
        const QFontMetrics fm(number_font_);
        const QRect ink = fm.tightBoundingRect(QStringLiteral("88"));
        number_advance_ = fm.horizontalAdvance('0');
        const int width = number_advance_ + fm.tightBoundingRect(QStringLiteral("8")).right() + 1;
        if (ink.height() <= number_box_.height() && width <= number_box_.width()) {
            const int left = number_box_.left() + (number_box_.width() - width) / 2;
            number_origin_ = QPoint(left, number_box_.bottom() - ink.bottom());
            break;
        }
    }
}

QColor Hz9DisplayRenderer::background_colour(Hz9Device::Background b) {
    switch (b) {
    case Hz9Device::Background::Off: return QColor(150, 152, 150);
    case Hz9Device::Background::Yellow: return QColor(255, 236, 40);
    case Hz9Device::Background::White: return QColor(Qt::white);
    case Hz9Device::Background::Amber: break;
    }
    return QColor(213, 177, 0);
}

void Hz9DisplayRenderer::draw_pointer(QPainter& p, const QRect& cell) const {
    // An arrow pointing right, a little below the text line.
    const double s = pointer_size_;
    const QPointF o(cell.left() + (cell.width() - s) / 2, cell.top() + (cell.height() - s) / 2 + 2);
    QPainterPath arrow;
    arrow.moveTo(o + QPointF(0, s * 0.35));
    arrow.lineTo(o + QPointF(s * 0.55, s * 0.35));
    arrow.lineTo(o + QPointF(s * 0.55, s * 0.1));
    arrow.lineTo(o + QPointF(s, s * 0.5));
    arrow.lineTo(o + QPointF(s * 0.55, s * 0.9));
    arrow.lineTo(o + QPointF(s * 0.55, s * 0.65));
    arrow.lineTo(o + QPointF(0, s * 0.65));
    arrow.closeSubpath();
    p.fillPath(arrow, Qt::black);
}

QImage Hz9DisplayRenderer::render(const Hz9Device& device) const {
    QImage img(kWidth, kHeight, QImage::Format_RGB32);
    const QColor bg = background_colour(device.background());
    img.fill(bg);
    if (!device.device_on()) return img;

    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font_);
    const TextDisplay& d = device.display();
    const bool second_half = !device.blink_first_half();
    for (int l = 1; l <= d.lines(); ++l) {
        if (d.blinks(l) && !second_half) continue;   // blinking lines are off in the first half
        const QString text = d.drawn(l);
        for (int c = 1; c <= d.columns() && c <= text.size(); ++c) {
            const QChar ch = text[c - 1];
            const QRect cell((c - 1) * cell_w_, (l - 1) * cell_h_, cell_w_, cell_h_);
            if (ch == QChar(167)) draw_pointer(p, cell);
            else if (ch != ' ' && ch != QChar(0)) p.drawText(cell, Qt::AlignHCenter | Qt::AlignVCenter, QString(ch));
        }
    }
    for (const TextDisplay::Underline& u : d.underlines()) {
        const int y = u.line * cell_h_ - 1;
        for (int i = 0; i < u.count; ++i) {
            const int x = (u.column + i) * cell_w_;
            p.fillRect(QRect(x, y, cell_w_ - std::max(1, cell_w_ / 10), 2), Qt::black);
        }
    }
    if (d.cursor_active() && second_half) {
        const QRect cell((d.cursor_column() - 1) * cell_w_, (d.cursor_line() - 1) * cell_h_, cell_w_, cell_h_);
        p.fillRect(cell, Qt::black);
    }
    const int number = device.shown_channel_number();
    if (number >= 0) {
        p.save();
        p.setClipRect(number_box_);
        p.setFont(number_font_);
        const QString digits = QString::number(number).rightJustified(2, '0');
        p.drawText(number_origin_, QString(digits[0]));
        p.drawText(number_origin_ + QPoint(number_advance_, 0), QString(digits[1]));
        p.restore();
    }
    return img;
}

}  // namespace navlo::gannet
