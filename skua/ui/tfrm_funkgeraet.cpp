#include "tfrm_funkgeraet.h"

#include "device/settings.h"
#include "device/skua_settings.h"
#include "skua_menus.h"

#include <QCloseEvent>
#include <QLabel>

namespace navlo::skua {

namespace {
constexpr QSize kClientSize(442, 201);
}

Tfrm_funkgeraet::Tfrm_funkgeraet(Settings& settings, bool english, QWidget* parent)
    : QMdiSubWindow(parent), settings_(settings) {
    setObjectName(QStringLiteral("Tfrm_funkgeraet"));
    setWindowTitle(caption::kRadioWindow.text(english));
    label_ = new QLabel(this);
    label_->setFixedSize(kClientSize);
    label_->setAlignment(Qt::AlignCenter);
    label_->setAutoFillBackground(true);
    label_->setStyleSheet(QStringLiteral("background: rgb(128, 128, 0); color: black; font: bold 20px 'Liberation Sans';"));
    setWidget(label_);
    volume_ = stored_number(settings, key::kGeneral, QStringLiteral("VOL")).value_or(15) > 0 ? 15 : 0;
    squelch_ = stored_number(settings, key::kGeneral, QStringLiteral("SQ")).value_or(0) > 0 ? 15 : 0;
    three_d_ = settings.flag(key::kOptions, QStringLiteral("KEYS"));
    show_state();
}

void Tfrm_funkgeraet::show_channel(int channel) {
    channel_ = channel;
    show_state();
}

void Tfrm_funkgeraet::set_transmit_lamp(bool on) {
    transmitting_ = on;
    show_state();
}

void Tfrm_funkgeraet::show_state() {
    label_->setText(QStringLiteral("CH %1%2").arg(channel_, 2, 10, QChar('0')).arg(transmitting_ ? "   Tx" : ""));
}

void Tfrm_funkgeraet::save_placement() {
    settings_.set_text(key::kWindows, QStringLiteral("FUNKG"),
                       isMinimized() ? QStringLiteral("WSMINIMIZED") : QStringLiteral("WSNORMAL"));
    if (isMinimized()) showNormal();
    settings_.set_text(key::kWindows, QStringLiteral("FUNKGT"), QString::number(y()));
    settings_.set_text(key::kWindows, QStringLiteral("FUNKGL"), QString::number(x()));
    settings_.set_text(key::kGeneral, QStringLiteral("VOL"), QString::number(volume_));
    settings_.set_text(key::kGeneral, QStringLiteral("SQ"), QString::number(squelch_));
}

void Tfrm_funkgeraet::closeEvent(QCloseEvent* event) {
    event->ignore();
    showMinimized();
}

}  // namespace navlo::skua
