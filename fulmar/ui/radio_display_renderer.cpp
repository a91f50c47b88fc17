/*
 * Draws the radio display: the background fill, then, only while lit, the radio's text through the
 * shared cell painter and the channel number as two seven-segment digits at the layout's points.
 */
#include "radio_display_renderer.h"

#include "device/vhf_radio.h"

#include <QPainter>

namespace navlo::fulmar {

RadioDisplayRenderer::RadioDisplayRenderer(const RadioDisplayLayout& layout, const QString& family)
    : layout_(layout),
      cells_(ControllerDisplayRenderer::cells_in(layout.text_area, layout.font_pixels, layout.area_columns,
                                                 layout.area_lines, family)) {}

QImage RadioDisplayRenderer::render(const VhfRadio& radio, Look look) const {
    QImage img(layout_.image, QImage::Format_RGB32);
    img.fill(look.background);
    // Unlit: the fill alone, with no text and no digits.
    if (!look.lit) return img;
    QPainter p(&img);
    cells_.paint(p, radio.display(), true);
    if (radio.digits_shown()) {
        const int n = radio.shown_number();
        // Tens and units of the shown number: 16 gives 1 and 6, 116 gives 1 and 6 as well.
        zeige_lcd_zahl(p, layout_.tens, n / 10 % 10, look.background, layout_.digits);
        zeige_lcd_zahl(p, layout_.units, n % 10, look.background, layout_.digits);
    }
    return img;
}

}  // namespace navlo::fulmar
