/*
 * A device window that shows a coloured rectangle with a text label in place of a real display.
 * Its private view asks the window for the picture at each paint and centres it, with its aspect
 * ratio kept, inside an 8-pixel margin. The window builds that picture from the engine's power and
 * black-and-white state and the variant's colour and font size.
 */
#include "device_windows.h"

#include "device/vhf_engine.h"

#include <QCloseEvent>
#include <QPainter>

namespace navlo::fulmar {

namespace {
// Paints the display image scaled into the window.
class DisplayView : public QWidget {
public:
    explicit DisplayView(const DeviceWindow& owner) : owner_(owner) { setMinimumSize(120, 40); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(58, 62, 70));
        const QImage img = owner_.display_image();
        // The picture fits the view less 8 pixels per side: 233 x 65 in a 300 x 200 view becomes
        // 284 x 79, placed at (8, 60).
        const QSize fit = img.size().scaled(size() - QSize(16, 16), Qt::KeepAspectRatio);
        const QRect target(QPoint((width() - fit.width()) / 2, (height() - fit.height()) / 2), fit);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(target, img);
    }

private:
    const DeviceWindow& owner_;
};
}  // namespace

DeviceWindow::DeviceWindow(VhfEngine& engine, QString title, QSize display_size, QString label)
    : engine_(engine), display_size_(display_size), label_(std::move(label)) {
    setWindowTitle(title);
    setWidget(new DisplayView(*this));
    // Room around the display for the window frame and the view's margin.
    resize(display_size_ + QSize(60, 80));
}

QImage DeviceWindow::display_image() const {
    QImage img(display_size_, QImage::Format_RGB32);
    const VhfState& s = engine_.state();
    // Power off gives a fixed dull colour; with power on, black-and-white mode wins over the
    // variant's display colour.
    const QColor background = !s.power_on ? QColor(70, 74, 66)
                              : s.black_white ? QColor(Qt::white)
                                              : QColor::fromRgb(QRgb(engine_.variant().display_rgb));
    img.fill(background);
    if (s.power_on) {
        QPainter p(&img);
        QFont font(QStringLiteral("Liberation Sans"), engine_.variant().font_points, QFont::Bold);
        p.setFont(font);
        p.setPen(Qt::black);
        // Text only with power on, 4 pixels inside the edges, wrapped and centred.
        p.drawText(img.rect().adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWordWrap, label_);
    }
    return img;
}

void DeviceWindow::redraw() {
    // Only schedules a paint; the picture is rebuilt from the engine when the view paints.
    if (widget()) widget()->update();
}

void DeviceWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    showMinimized();
}

}  // namespace navlo::fulmar
