// The controller window: a black front with 20 keys, the display and the TX
// bar. Mouse and keyboard only tell the engine which key was pressed and
// how; the pictures follow the engine's shown-down states and display model.
#pragma once

#include "controller_display_renderer.h"
#include "controller_layout.h"
#include "device_window_parts.h"
#include "controller_keyboard.h"

#include <QImage>
#include <array>

namespace navlo::fulmar {

class VhfEngine;

class Tfrm_controller : public DeviceSubWindow {
    Q_OBJECT
public:
    Tfrm_controller(VhfEngine& engine, bool reduced);

    bool reduced() const { return reduced_; }
    double scale() const { return reduced_ ? kReducedScale : 1.0; }
    // The display at its drawn size, in the engine's state and blink phase.
    QImage display_image() const override;
    // Repaints the display and the keys.
    void redraw() override;
    // Keyboard releases whose auto-repeat grace has run out (all with `all`); from the fast timer.
    void apply_releases(bool all = false) override;
    // The client area (front) widget; tests send it events.
    QWidget* front() const { return widget(); }
    // The key widget of a controller key; tests click it.
    QWidget* key_widget(ControllerKey k) const { return keys_[int(k)]; }
    QWidget* tx_bar() const { return tx_bar_; }

private:
    VhfEngine& engine_;
    bool reduced_;
    ControllerDisplayRenderer renderer_;
    ControllerKeyboard keyboard_;
    std::array<QWidget*, kControllerKeys> keys_{};
    QWidget* tx_bar_ = nullptr;
    QWidget* display_ = nullptr;
};

}  // namespace navlo::fulmar
