#include "radio_display_renderer.h"

#include "device/vhf_radio.h"
#include "seven_segment.h"

#include <QPainter>

namespace navlo::fulmar {

RadioDisplayRenderer::RadioDisplayRenderer(const QString& family) : controller_(false, family) {}

QImage RadioDisplayRenderer::render(const VhfRadio& radio, Look look) const {
    QImage img(kDesignSize, QImage::Format_RGB32);
    const QColor background = ControllerDisplayRenderer::background(look);
    img.fill(background);
    if (look == Look::Off) return img;
    QPainter p(&img);
    controller_.cells().paint(p, radio.display(), true);
    if (radio.digits_shown()) {
        const int n = radio.shown_number();
        zeige_lcd_zahl(p, kTensDigit, n / 10 % 10, background);
        zeige_lcd_zahl(p, kUnitsDigit, n % 10, background);
    }
    return img;
}

}  // namespace navlo::fulmar
