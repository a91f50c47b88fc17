// The controller and the radio as child windows of the frame. Each shows its
// display, drawn at its design size and scaled into the window; the panels
// with their keys come with the controller's and the radio's own logic.
// Like every child of the frame they can be minimised but not closed.
#pragma once

#include "ui/controller_display_renderer.h"

#include <QImage>
#include <QMdiSubWindow>

namespace navlo::fulmar {

class VhfEngine;

class DeviceWindow : public QMdiSubWindow {
    Q_OBJECT
public:
    // `display_size` is the display's design size, `label` what it shows until the device logic is there.
    DeviceWindow(VhfEngine& engine, QString title, QSize display_size, QString label);

    // The display at its design size, in the engine's colours.
    QImage display_image() const;
    // Clears and repaints the display (after "S/W").
    void redraw();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    VhfEngine& engine_;
    QSize display_size_;
    QString label_;
};

// Design sizes of the two displays.
inline constexpr QSize kControllerDisplay = ControllerDisplayRenderer::kDesignSize;
inline constexpr QSize kRadioDisplay{233, 65};

}  // namespace navlo::fulmar
