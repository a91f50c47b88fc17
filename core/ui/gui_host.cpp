#include "gui_host.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace navlo {

GuiHost::GuiHost(QObject* parent)
    : QObject(parent), rng_(quint32(QDateTime::currentMSecsSinceEpoch())), tones_(this) {
    clock_.start();
    wake_.setSingleShot(true);
    wake_.setTimerType(Qt::PreciseTimer);
    connect(&tick_timer_, &QTimer::timeout, this, [this] {
        if (tick_) tick_();
    });
}

void GuiHost::pump(int max_wait_ms) {
    if (max_wait_ms <= 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        return;
    }
    // processEvents(flags, ms) would ignore WaitForMoreEvents and spin; a
    // timer bounds the sleep instead, so an idle device costs no CPU.
    wake_.start(max_wait_ms);
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    wake_.stop();
}

void GuiHost::set_tick(int interval_ms, std::function<void()> tick) {
    tick_ = std::move(tick);
    tick_timer_.setTimerType(Qt::PreciseTimer);
    tick_timer_.start(interval_ms);
}

}  // namespace navlo
