// Petrel's radio window "VHF": the QM88's photograph, stretched over the
// whole client area, with the display, the pressed-key pictures and the
// knob marks drawn over it. Mouse and keyboard only queue the radio's input
// in the shared engine; what is drawn follows the engine's radio model and
// its LCD colour. Cursor up and down step the channel.
#pragma once

#include "ui/device_window_parts.h"
#include "ui/radio_display_renderer.h"

#include <QImage>

namespace navlo::fulmar {
class VhfEngine;
}

namespace navlo::petrel {

class Qm88Window : public fulmar::DeviceSubWindow {
    Q_OBJECT
public:
    // The client area at the start; narrow screens get 80 % of it.
    static constexpr QSize kClient{429, 298};

    explicit Qm88Window(fulmar::VhfEngine& engine, bool narrow_screen = false);

    // The display at its design size (153 x 58), in the engine's state.
    QImage display_image() const override;
    // Repaints the photograph with the display, the pictures and the marks.
    void redraw() override;
    QWidget* front() const { return widget(); }

    // The display's text and digits; the digits sit higher on narrow screens.
    static fulmar::RadioDisplayLayout display_layout(bool narrow_screen);

private:
    fulmar::VhfEngine& engine_;
    fulmar::RadioDisplayRenderer renderer_;
};

}  // namespace navlo::petrel
