/*
 * Turns an Hz9Device's state into the display image. The constructor fits the bold text font to
 * the 21 x 8 grid within 321 x 177. It then looks for the largest pixel size of the number font at
 * which two digits fit a box right of the text columns, and keeps that box, the baseline origin
 * and the digit advance. render fills the background, and only when the device is on does it paint
 * the cell grid and then the two-digit channel number.
 */
#include "hz9_display_renderer.h"

#include <QFontMetrics>
#include <QPainter>

namespace navlo::gannet {

namespace {
// The last column of the main screen's texts left of the channel number
// ("PRI-SCAN 16" ends there); the number starts half a cell after it.
constexpr int kLastTextColumn = 15;

// The text font at the largest of its sizes at which the grid fits.
CellPainter make_cells(bool small_font, const QString& family) {
    // The pointer arrow is 6 or 12 high depending on the font choice and drops by 2.
    CellPainter::Style style{.font = QFont(family), .pointer_size = small_font ? 6 : 12, .pointer_drop = 2};
    style.font.setBold(true);
    // Fitting starts from 11 or 16 points. A cell is as wide as the widest of W, H and # and as
    // high as the sample string's box plus 2 pixels.
    const CellPainter::Grid grid = CellPainter::fit(
        style.font, small_font ? 11 : 16, QSize(Hz9DisplayRenderer::kWidth, Hz9DisplayRenderer::kHeight),
        Hz9DisplayRenderer::kColumns, Hz9DisplayRenderer::kLines, [](const QFontMetrics& fm) {
            return QSize(std::max({fm.horizontalAdvance('W'), fm.horizontalAdvance('H'), fm.horizontalAdvance('#')}),
                         fm.boundingRect(QStringLiteral("A!#Wg")).height() + 2);
        });
    return CellPainter(grid, style);
}
}  // namespace

Hz9DisplayRenderer::Hz9DisplayRenderer(bool small_font, const QString& text_family, const QString& number_family)
    : cells_(make_cells(small_font, text_family)) {
    const int w = cell_width(), h = cell_height();
    // Corners are inclusive. With a cell of 15 x 22, for example, the box runs from x 15*15+7 =
    // 232 and y 24 to x 318 and y 7*22-4 = 150.
    number_box_ = QRect(QPoint(kLastTextColumn * w + w / 2, h + 2), QPoint(kWidth - 3, (kLines - 1) * h - 4));
    number_font_ = QFont(number_family);
    // The largest size at which two digits fit the box.
    for (int px = number_box_.height() * 3 / 2; px >= 8; --px) {
        number_font_.setPixelSize(px);
        const QFontMetrics fm(number_font_);
        const QRect ink = fm.tightBoundingRect(QStringLiteral("88"));
        number_advance_ = fm.horizontalAdvance('0');
        // Width of two digits drawn one advance apart: the first digit's advance plus the ink
        // width of the second 8.
        const int width = number_advance_ + fm.tightBoundingRect(QStringLiteral("8")).right() + 1;
        if (ink.height() <= number_box_.height() && width <= number_box_.width()) {
            const int left = number_box_.left() + (number_box_.width() - width) / 2;
            // Centred across the box, with the baseline set so the ink's lowest row meets the box
            // bottom.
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
    // Amber leaves the switch and takes the final colour, as any value not handled above would.
    case Hz9Device::Background::Amber: break;
    }
    return QColor(213, 177, 0);
}

QImage Hz9DisplayRenderer::render(const Hz9Device& device) const {
    QImage img(kWidth, kHeight, QImage::Format_RGB32);
    const QColor bg = background_colour(device.background());
    img.fill(bg);
    // When the device is off, only the background is shown.
    if (!device.device_on()) return img;

    QPainter p(&img);
    // The third argument is true in the second half of the blink cycle.
    cells_.paint(p, device.display(), !device.blink_first_half());
    const int number = device.shown_channel_number();
    // A negative number means no channel number is shown.
    if (number >= 0) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setClipRect(number_box_);
        p.setFont(number_font_);
        // A one-digit number is padded, so 6 becomes "06". Each digit is drawn at a fixed place,
        // so narrow glyphs do not shift the other digit.
        const QString digits = QString::number(number).rightJustified(2, '0');
        p.drawText(number_origin_, QString(digits[0]));
        p.drawText(number_origin_ + QPoint(number_advance_, 0), QString(digits[1]));
    }
    return img;
}

}  // namespace navlo::gannet
