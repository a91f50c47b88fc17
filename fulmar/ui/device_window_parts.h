// What the controller and the radio window have in common: a child of the
// frame that is minimised instead of closed, a black front that takes the
// keyboard, a view of a display picture and the scaling of design rectangles.
#pragma once

#include <QImage>
#include <QMdiSubWindow>
#include <QRect>
#include <functional>

namespace navlo::fulmar {

// A device window of the frame (controller or radio). It lives as long as
// the program: closing it minimises it. The frame asks it for its display
// picture, to repaint, and where the keyboard goes.
class DeviceSubWindow : public QMdiSubWindow {
    Q_OBJECT
public:
    // The display at its drawn size, in the engine's state and blink phase.
    virtual QImage display_image() const = 0;
    // Repaints the display and the keys after the engine changed them.
    virtual void redraw() = 0;
    // The widget that takes the device's keys.
    virtual QWidget* keyboard_target() const { return widget(); }
    // Keyboard releases whose auto-repeat grace has run out (all with `all`); from the fast timer.
    virtual void apply_releases(bool all = false) { (void)all; }

protected:
    void closeEvent(QCloseEvent* event) override;
};

// Paints the picture `image` gives, scaled into the view.
class DisplayView : public QWidget {
public:
    DisplayView(QWidget* parent, std::function<QImage()> image);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::function<QImage()> image_;
};

// A device's front: black, and the place that takes the keyboard (also
// after a click on it).
class FrontPanel : public QWidget {
public:
    explicit FrontPanel(const QString& name);
    // Repaints the front with its display and keys: an update of the front
    // alone does not reach its opaque children.
    void repaint_all();

protected:
    void mousePressEvent(QMouseEvent* e) override;
};

QRect scaled(const QRect& r, double s);

}  // namespace navlo::fulmar
