// Paints the controller's display model: 8 lines of 21 characters in bold
// Liberation Sans on the LCD colour (white in black-and-white mode), silver
// and empty while the device is off.
//
// The reduced layout draws an image of 80 % of the design size with the
// smaller font, instead of drawing at the design size and scaling down: the
// window shows that image 1:1 in its 80 % display region, so the text stays
// as sharp as at full size.
#pragma once

#include "ui/cell_painter.h"

#include <QImage>
#include <cstdint>

namespace navlo::fulmar {

class ControllerDisplayRenderer {
public:
    static constexpr QSize kDesignSize{251, 129};
    static constexpr int kLines = 8, kColumns = 21;

    // Silver and empty while the device is off, else lit on its colour.
    struct Look {
        bool lit;
        QColor background;
        static Look off() { return {false, QColor(192, 192, 192)}; }
        static Look of(std::uint32_t rgb) { return {true, QColor::fromRgb(QRgb(rgb))}; }
        static Look yellow() { return of(0xFFFF00); }
        static Look white() { return of(0xFFFFFF); }
    };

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
    // Cells in the same font and style for another display: the largest font
    // up to `font_pixels` with which `columns` x `lines` fit into `area`.
    static CellPainter cells_in(QSize area, int font_pixels, int columns, int lines, const QString& family);
    // Off while the device is off, else white in black-and-white mode, else the LCD colour.
    static Look look(bool power_on, bool black_white, std::uint32_t lcd_rgb) {
        return !power_on ? Look::off() : black_white ? Look::white() : Look::of(lcd_rgb);
    }

private:
    QSize size_;
    CellPainter cells_;
};

}  // namespace navlo::fulmar
