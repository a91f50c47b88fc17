// Paints the radio's display at its design size: four lines of twelve
// characters in the controller's font and cell style, and the channel as two
// seven-segment digits, on the LCD colour (white in black-and-white mode),
// silver and empty while the device is off. Fulmar's radio (233 x 65, the
// controller's own cells) is the default layout; another radio gives its
// size, font and digits. A window shows the picture scaled to its region.
#pragma once

#include "controller_display_renderer.h"
#include "seven_segment.h"

#include <QImage>

namespace navlo::fulmar {

class VhfRadio;

struct RadioDisplayLayout {
    QSize image;
    int font_pixels;          // the largest font the text may take
    QSize text_area;          // where the cells must fit, from the top left corner
    int area_columns, area_lines;
    QPoint tens, units;       // the digits' base points
    DigitStyle digits;
};

// Fulmar's radio: the controller's cells (21 x 8 in 251 x 129 at 12 pixels).
inline constexpr RadioDisplayLayout kFulmarRadioDisplay{
    {233, 65}, 12, {251, 129}, 21, 8, kTensDigit, kUnitsDigit, {}};

class RadioDisplayRenderer {
public:
    static constexpr QSize kDesignSize = kFulmarRadioDisplay.image;
    using Look = ControllerDisplayRenderer::Look;

    explicit RadioDisplayRenderer(const RadioDisplayLayout& layout = kFulmarRadioDisplay,
                                  const QString& family = QStringLiteral("Liberation Sans"));

    QImage render(const VhfRadio& radio, Look look) const;
    const RadioDisplayLayout& layout() const { return layout_; }
    const CellPainter& cells() const { return cells_; }

private:
    RadioDisplayLayout layout_;
    CellPainter cells_;
};

}  // namespace navlo::fulmar
