// Paints the HZ9's display model: the 8 x 21 character grid, blinking
// lines, the edit cursor, underlines, the pointer arrow and the large
// two-digit channel number, into an image of the display's design size.
#pragma once

#include "device/hz9_device.h"
#include "ui/cell_painter.h"

#include <QFont>
#include <QImage>
#include <QRect>

namespace navlo::gannet {

class Hz9DisplayRenderer {
public:
    static constexpr int kWidth = 321, kHeight = 177;
    static constexpr int kLines = 8, kColumns = 21;

    // The fonts are looked up by family; where a family is missing the
    // system's fallback is measured and made smaller until the grid fits.
    explicit Hz9DisplayRenderer(bool small_font = false,
                                const QString& text_family = QStringLiteral("Liberation Sans"),
                                const QString& number_family = QStringLiteral("Liberation Sans Narrow"));

    QImage render(const Hz9Device& device) const;
    int cell_width() const { return cells_.grid().width; }
    int cell_height() const { return cells_.grid().height; }
    // Where the big channel number is drawn: right of the main screen's
    // texts (column 16 on) and between line 1 and line 8.
    QRect number_box() const { return number_box_; }
    static QColor background_colour(Hz9Device::Background b);

private:
    CellPainter cells_;
    QFont number_font_;
    QRect number_box_;
    QPoint number_origin_;   // baseline start of the first digit
    int number_advance_ = 0;
};

}  // namespace navlo::gannet
