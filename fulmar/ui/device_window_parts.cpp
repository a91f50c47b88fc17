/*
 * Shared parts of the device windows: a sub-window whose close only minimises it, a view that
 * stretches whatever picture its callback returns over its whole area, a black front that takes
 * focus on a click, and rectangle scaling.
 */
#include "device_window_parts.h"

#include <QCloseEvent>
#include <QPainter>

namespace navlo::fulmar {

void DeviceSubWindow::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the window and its widgets alive; minimising is the only way it
    // leaves view.
    event->ignore();
    showMinimized();
}

DisplayView::DisplayView(QWidget* parent, std::function<QImage()> image) : QWidget(parent), image_(std::move(image)) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void DisplayView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QImage img = image_();
    // Smooth filtering only when the picture must be stretched; at equal size it is drawn as it
    // is.
    if (img.size() != size()) p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(rect(), img);
}

FrontPanel::FrontPanel(const QString& name) {
    setObjectName(name);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
}

void FrontPanel::mousePressEvent(QMouseEvent* e) {
    // Focus first, so keys typed after the click reach this front.
    setFocus();
    QWidget::mousePressEvent(e);
}

QRect scaled(const QRect& r, double s) {
    // Each value is rounded on its own: {10, 10, 15, 15} at 0.5 gives {5, 5, 8, 8}.
    return QRect(qRound(r.x() * s), qRound(r.y() * s), qRound(r.width() * s), qRound(r.height() * s));
}

void FrontPanel::repaint_all() {
    update();
    for (QWidget* child : findChildren<QWidget*>()) child->update();
}

}  // namespace navlo::fulmar
