// The QD7 controller as petrel shows it: one photograph stretched over the
// whole window, the display drawn into its window, the pressed keys' pictures
// laid over it, and the mouse and keyboard into the shared engine.
#pragma once

#include "ui/controller_display_renderer.h"
#include "ui/controller_keyboard.h"
#include "ui/device_window_parts.h"

namespace navlo::fulmar {
class VhfEngine;
}

namespace navlo::petrel {

class Qd7Window : public fulmar::DeviceSubWindow {
    Q_OBJECT
public:
    explicit Qd7Window(fulmar::VhfEngine& engine);

    QImage display_image() const override;
    void redraw() override;
    void apply_releases(bool all = false) override;

private:
    friend class Qd7Front;
    fulmar::VhfEngine& engine_;
    fulmar::ControllerDisplayRenderer renderer_;
    fulmar::ControllerKeyboard keyboard_;
};

}  // namespace navlo::petrel
