#include "tfrm_controller.h"

#include <QCloseEvent>
#include <QImage>
#include <QLabel>

namespace navlo::auklet {

Tfrm_controller::Tfrm_controller(QWidget* parent) : QMdiSubWindow(parent) {
    setWindowTitle(QStringLiteral("Controller"));
    setObjectName(QStringLiteral("Tfrm_controller"));
    face_ = new QLabel(this);
    face_->setAlignment(Qt::AlignCenter);
    face_->setAutoFillBackground(true);
    face_->setFrameStyle(QFrame::Box | QFrame::Plain);
    setWidget(face_);
    set_black_white(false);
}

void Tfrm_controller::set_black_white(bool on) {
    QPalette p = face_->palette();
    p.setColor(QPalette::Window, on ? Qt::white : QColor(255, 255, 0));
    p.setColor(QPalette::WindowText, Qt::black);
    face_->setPalette(p);
}

void Tfrm_controller::set_variant_text(const QString& text) { face_->setText(text); }

QImage Tfrm_controller::display_picture() const { return face_->grab().toImage(); }

void Tfrm_controller::closeEvent(QCloseEvent* event) {
    event->ignore();   // the device window stays for the program's life
    if (!isMinimized()) showMinimized();
}

}  // namespace navlo::auklet
