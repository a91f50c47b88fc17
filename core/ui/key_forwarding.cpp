/*
 * Filters every key event in the application and sends plain presses and releases meant for other
 * widgets of the frame to the device widget as copies, swallowing the originals. The device is
 * asked for on each event, so it may change or be absent.
 */
#include "key_forwarding.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>

namespace navlo {

KeyForwarding::KeyForwarding(QWidget& frame, std::function<QWidget*()> device, std::function<bool(QWidget*)> keeps_keys)
    : QObject(&frame), frame_(frame), device_(std::move(device)), keeps_keys_(std::move(keeps_keys)) {
    qApp->installEventFilter(this);
}

bool KeyForwarding::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    QWidget* device = device_();
    // Keys meant for the device or its children, for other windows, or for widgets the caller
    // keeps pass through untouched.
    if (!widget || !device || widget->window() != &frame_ || widget == device || device->isAncestorOf(widget) ||
        keeps_keys_(widget))
        return false;
    if (qobject_cast<QMenuBar*>(widget) || QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    // Alt opens the menus, Ctrl copies from the plain-text window.
    if (key->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier) || key->key() == Qt::Key_Alt)
        return false;
    // The copy passes this filter again but stops at the device check, so it is never forwarded
    // twice; returning true keeps the original from its widget.
    QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(), key->count());
    QCoreApplication::sendEvent(device, &copy);
    return true;
}

}  // namespace navlo
