/*
 * Shows the QD7 controller as a photograph widget (Qd7Front) inside Qd7Window. The front paints
 * the scaled photo, then the pictures of keys the engine shows as down, then the rendered display.
 * Mouse clicks are mapped into the reference frame to press keys and the TX bar. Keyboard input
 * goes through the window's ControllerKeyboard, whose redraw callback repaints the front.
 */
#include "qd7_window.h"

#include "device/vhf_engine.h"
#include "qd7_layout.h"
#include "ui/program_picture.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <map>

namespace navlo::petrel {

using fulmar::ControllerKey;

class Qd7Front : public fulmar::KeyboardFront {
public:
    // The panel and every key's pressed picture are loaded once, at their reference sizes, and are
    // scaled only when drawn.
    explicit Qd7Front(Qd7Window& owner)
        : KeyboardFront(QStringLiteral("controller_front"), owner.keyboard_, [&owner] { owner.redraw(); }),
          owner_(owner),
          photo_(program_picture(QStringLiteral("QD7_panel.jpg"), kQd7Frame, QColor(52, 54, 58)).toImage()) {
        // The photo covers the whole widget, so no background needs erasing.
        setAttribute(Qt::WA_OpaquePaintEvent);
        for (const Qd7Key& k : qd7_keys())
            pressed_[k.key] =
                program_picture(QStringLiteral("QD7_%1_down.jpg").arg(QLatin1String(k.name)), k.picture.size(), QColor(24, 24, 26))
                    .toImage();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // The scaled photo is cached and rebuilt only when the widget's size changes.
        if (scaled_.size() != size()) scaled_ = photo_.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        p.drawImage(0, 0, scaled_);
        const fulmar::VhfEngine& e = owner_.engine_;
        for (const Qd7Key& k : qd7_keys())
            if (e.shown_down(k.key)) p.drawImage(qd7_placed(k.picture, size()), pressed_[k.key]);
        // Drawn last, so the display lies over the photo.
        p.drawImage(qd7_placed(kQd7Display, size()), owner_.display_image());
    }
    void mousePressEvent(QMouseEvent* e) override {
        KeyboardFront::mousePressEvent(e);
        const QPoint at = qd7_reference(e->position().toPoint(), size());
        const bool left = e->button() == Qt::LeftButton;
        // Each key under the point is pressed, with the button passed as left or not.
        for (ControllerKey k : qd7_hits(at)) owner_.engine_.panel_press(k, left);
        // The TX bar is tested apart from the keys; tx_down_ ensures a release ends only a bar
        // this widget pressed.
        if (kQd7TxBar.contains(at)) {
            tx_down_ = true;
            owner_.engine_.tx_bar(true);
        }
        owner_.redraw();
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // Release gives only the button, not a key; the engine is told which keys were pressed
        // only at press time.
        owner_.engine_.panel_release(e->button() == Qt::LeftButton);
        if (tx_down_) owner_.engine_.tx_bar(false);
        tx_down_ = false;
        owner_.redraw();
    }

private:
    Qd7Window& owner_;
    QImage photo_, scaled_;
    std::map<ControllerKey, QImage> pressed_;
    bool tx_down_ = false;
};

// keyboard_ must exist before Qd7Front is made, since the front takes a reference to it.
Qd7Window::Qd7Window(fulmar::VhfEngine& engine) : engine_(engine), renderer_(true), keyboard_(engine) {
    setObjectName(QStringLiteral("Tfrm_controller"));
    setWindowTitle(QStringLiteral("Controller"));
    auto* front = new Qd7Front(*this);
    setWidget(front);
    // Keyboard focus given to the window goes on to the front, where the KeyboardFront handles
    // keys.
    setFocusProxy(front);
    setMinimumSize(200, 140);
    const bool narrow = QGuiApplication::primaryScreen()->geometry().width() < 900;
    // Screens narrower than 900 pixels start with a smaller window.
    resize(narrow ? QSize(360, 260) : QSize(456, 325));
}

// Rendered afresh on each call from the current display, the power and colour state, and the blink
// half.
QImage Qd7Window::display_image() const {
    const fulmar::VhfState& st = engine_.state();
    return renderer_.render(engine_.display(), fulmar::ControllerDisplayRenderer::look(st.power_on, st.black_white, st.lcd_rgb),
                            engine_.blink_second_half());
}

void Qd7Window::redraw() {
    if (QWidget* w = widget()) w->update();   // the display is painted by the front itself
}

// Repaints only when the keyboard reports that a release changed something.
void Qd7Window::apply_releases(bool all) {
    if (keyboard_.apply_releases(all)) redraw();
}

}  // namespace navlo::petrel
