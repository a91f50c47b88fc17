// Paints the controller's display model: 8 lines of 21 characters in bold
// Liberation Sans on yellow (white in black-and-white mode), silver and
// empty while the device is off.
//
// The reduced layout draws an image of 80 % of the design size with the
// smaller font, instead of drawing at the design size and scaling down: the
// window shows that image 1:1 in its 80 % display region, so the text stays
// as sharp as at full size.
#pragma once

#include "ui/cell_painter.h"

#include <QImage>

namespace navlo::fulmar {

class ControllerDisplayRenderer {
public:
    static constexpr QSize kDesignSize{251, 129};
    static constexpr int kLines = 8, kColumns = 21;

    enum class Look { Off, Yellow, White };

    // Where the family is missing, the system's fallback is measured and
    // made smaller until the grid fits.
    explicit ControllerDisplayRenderer(bool reduced = false,
                                       const QString& family = QStringLiteral("Liberation Sans"));

    // `second_half`: milliseconds 500..999 of the clock's second (blinking
    // lines shown, the cursor a solid block).
    QImage render(const TextDisplay& d, Look look, bool second_half) const;

    int cell_width() const { return cells_.grid().width; }
    int cell_height() const { return cells_.grid().height; }
    QSize image_size() const { return size_; }
    const QFont& font() const { return cells_.style().font; }
    // The cells and font, which the radio's display shares.
    const CellPainter& cells() const { return cells_; }
    static QColor background(Look look);
    // Off while the device is off, else white in black-and-white mode, else yellow.
    static Look look(bool power_on, bool black_white) {
        return !power_on ? Look::Off : black_white ? Look::White : Look::Yellow;
    }

private:
    QSize size_;
    CellPainter cells_;
};

}  // namespace navlo::fulmar
