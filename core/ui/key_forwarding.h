// Keys typed anywhere in a trainer's frame reach its device: after a click
// into the plain-text window or the frame's background the keyboard still
// works the radio, as a student expects. Menus (Alt), copying (Ctrl),
// dialogs and popups keep their keys.
#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace navlo {

class KeyForwarding : public QObject {
public:
    // `device` receives the keys; widgets for which `keeps_keys` says true
    // (the device itself, another device window) get their own keys.
    KeyForwarding(QWidget& frame, std::function<QWidget*()> device, std::function<bool(QWidget*)> keeps_keys);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& frame_;
    std::function<QWidget*()> device_;
    std::function<bool(QWidget*)> keeps_keys_;
};

}  // namespace navlo
