// Paints the radio's display at its design size (233 x 65): four lines of
// twelve characters in the controller's font and cells, and the channel as
// two seven-segment digits. Yellow (white in black-and-white mode), silver
// and empty while the device is off. The reduced layout shows this picture
// scaled to 80 %.
#pragma once

#include "controller_display_renderer.h"

#include <QImage>

namespace navlo::fulmar {

class VhfRadio;

class RadioDisplayRenderer {
public:
    static constexpr QSize kDesignSize{233, 65};
    using Look = ControllerDisplayRenderer::Look;

    explicit RadioDisplayRenderer(const QString& family = QStringLiteral("Liberation Sans"));

    QImage render(const VhfRadio& radio, Look look) const;

private:
    ControllerDisplayRenderer controller_;   // at full size: its cells and font
};

}  // namespace navlo::fulmar
