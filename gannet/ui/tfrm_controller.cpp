#include "tfrm_controller.h"

#include "device/station_settings.h"

#include <QCloseEvent>
#include <QPainter>

namespace navlo::gannet {

namespace {
// Paints the panel: the body of the radio with the display window at its
// place in the 729 x 526 design frame, scaled to the widget.
class PanelView : public QWidget {
public:
    explicit PanelView(Tfrm_controller& owner) : owner_(owner) { setMinimumSize(100, 80); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(width() / 729.0, height() / 526.0);
        p.fillRect(QRect(0, 0, 729, 526), QColor(40, 42, 46));
        p.setPen(QPen(QColor(90, 92, 98), 4));
        p.drawRoundedRect(QRect(20, 30, 689, 470), 30, 30);
        p.drawImage(QRect(240, 96, 321, 177), owner_.display_image());
        p.setBrush(QColor(25, 25, 28));
        p.drawEllipse(QRect(367, 346, 148, 162));
        p.drawEllipse(QRect(234, 450, 46, 48));
        p.drawEllipse(QRect(90, 450, 46, 48));
    }

private:
    Tfrm_controller& owner_;
};
}  // namespace

Tfrm_controller::Tfrm_controller(Settings& settings, QWidget* parent)
    : QMdiSubWindow(parent), settings_(settings), device_on_(settings.flag("OPTIONS", "POWERON")) {
    setObjectName(QStringLiteral("Tfrm_controller"));
    setWindowTitle(QStringLiteral("Controller"));
    setWidget(new PanelView(*this));
    setMinimumSize(420, 360);
}

int Tfrm_controller::channel_mode() const { return gannet::channel_mode(settings_); }

QImage Tfrm_controller::display_image() const {
    QImage img(kDisplayWidth, kDisplayHeight, QImage::Format_RGB32);
    img.fill(!device_on_ ? QColor(70, 62, 30) : black_white_ ? QColor(Qt::white) : kAmber);
    if (device_on_) {
        QPainter p(&img);
        p.setPen(Qt::black);
        p.setFont(QFont(QStringLiteral("Liberation Sans"), 12, QFont::Bold));
        p.drawText(img.rect(), Qt::AlignCenter, QStringLiteral("HZ9"));
    }
    return img;
}

void Tfrm_controller::set_black_white(bool on) {
    black_white_ = on;
    if (widget()) widget()->update();
}

void Tfrm_controller::closeEvent(QCloseEvent* event) {
    // The device window lives as long as the program; it can only be minimised.
    event->ignore();
    showMinimized();
}

}  // namespace navlo::gannet
